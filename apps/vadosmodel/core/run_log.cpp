#include "run_log.h"

#include "error_listing.h"

namespace vados
{

void RunLog::section(const std::string &title)
{
    m_lines.push_back("");
    m_lines.push_back(title);
}

bool RunLog::write(const std::string &path) const
{
    return writeTextLines(path, m_lines);
}

} // namespace vados
