/*
 * Gathers log lines in memory, a blank one ahead of each title, until written together.
 */
#include "run_log.h"

#include "output_file.h"

namespace vados
{

void RunLog::section(const std::string &title)
{
    m_lines.push_back("");
    m_lines.push_back(title);
}

std::string RunLog::write(const std::string &path) const
{
    return writeTextFile(path, m_lines);
}

} // namespace vados
