/*
 * Derives fractions, indexes and permutations from the engine's draws; each call advances the
 * shared engine, so call order matters.
 */
#include "UniformStream.h"

#include <numeric>
#include <utility>

double TUniformStream::Open01()
{
    return (static_cast<double>(FEngine() >> 11) + 0.5) * 0x1.0p-53;
}

std::size_t TUniformStream::Below(std::size_t aCount)
{
    const auto index = static_cast<std::size_t>(Open01() * static_cast<double>(aCount));
    // Caps a product that rounds up to aCount, which must be at least 1.
    return index < aCount ? index : aCount - 1;
}

std::vector<std::size_t> TUniformStream::Permutation(std::size_t aCount)
{
    std::vector<std::size_t> order(aCount);
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (std::size_t i = aCount; i > 1; --i)
        std::swap(order[i - 1], order[Below(i)]);
    return order;
}
