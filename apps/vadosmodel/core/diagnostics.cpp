/*
 * Collects input problems in the order they are added and turns each into one line of text on
 * request.
 */
#include "diagnostics.h"

namespace vados
{

void Diagnostics::add(std::string file, int line, std::string message)
{
    m_problems.push_back({std::move(file), line, std::move(message)});
}

std::vector<std::string> Diagnostics::lines() const
{
    std::vector<std::string> out;
    out.reserve(m_problems.size());
    for (const auto &p : m_problems)
        out.push_back(formatProblem(p));
    return out;
}

std::string formatProblem(const Problem &p)
{
    // Line numbers start at 1, so 0 drops the line part and leaves "file: message".
    if (p.line > 0)
        return p.file + ", line " + std::to_string(p.line) + ": " + p.message;
    return p.file + ": " + p.message;
}

} // namespace vados
