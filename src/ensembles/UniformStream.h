#pragma once
// The random stream of an ensemble: std::mt19937_64, whose output sequence the C++ standard fixes for
// a seed, with uniform numbers and permutations derived from its bits here rather than through
// std::uniform_real_distribution, std::uniform_int_distribution or std::shuffle, whose algorithms
// differ between standard libraries. So one seed gives the same uniforms and permutations with every
// standard library, and the same members bit for bit on every run of a build.

#include <cstdint>
#include <random>
#include <vector>

class TUniformStream
{
public:
    explicit TUniformStream(std::uint64_t aSeed) : FEngine(aSeed) {}

    // A number strictly between 0 and 1: the top 53 bits of one draw k, as (k + 0.5) / 2^53, so
    // that 0 and 1 (whose quantiles are infinite for unbounded distributions) never occur.
    double Open01();
    // An integer from 0 to aCount - 1: floor(Open01() * aCount); the bias is below aCount / 2^53.
    std::size_t Below(std::size_t aCount);
    // A random permutation of 0 ... aCount - 1 (Fisher-Yates, drawing with Below).
    std::vector<std::size_t> Permutation(std::size_t aCount);

private:
    std::mt19937_64 FEngine;
};
