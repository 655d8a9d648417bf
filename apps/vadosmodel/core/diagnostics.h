// Problems found while reading the input: each one names the file, the line
// and what the user should do, and all problems of a file are collected
// before the run stops so the user can fix them in one go.
#pragma once
#include <string>
#include <vector>

namespace vados
{

struct Problem {
    std::string file; // file name as the user knows it (no folder)
    int line = 0;     // 1-based; 0 when the problem concerns the file as a whole
    std::string message;
};

class Diagnostics
{
public:
    void add(std::string file, int line, std::string message);
    bool empty() const { return m_problems.empty(); }
    size_t size() const { return m_problems.size(); }
    const std::vector<Problem> &problems() const { return m_problems; }
    // One text line per problem: "<file>, line <n>: <message>".
    std::vector<std::string> lines() const;

private:
    std::vector<Problem> m_problems;
};

std::string formatProblem(const Problem &p);

} // namespace vados
