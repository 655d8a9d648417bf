/*
 * Writes text files through C stdio and remembers the first error. Each step passes its outcome to
 * check, and once an error is set the later writes are skipped. Callers can therefore write many
 * lines and ask for the result once, from close.
 */
#include "output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vados
{

OutputFile::OutputFile(const std::string &path) : m_path(path)
{
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        m_error = errno;
}

OutputFile::~OutputFile()
{
    // A writer that has not been closed is being abandoned on another error.
    if (m_file)
        std::fclose(m_file);
}

void OutputFile::check(bool ok)
{
    // EIO stands in when the system left no error number, because m_error 0 means success.
    if (!ok && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
}

void OutputFile::line(const std::string &text)
{
    if (!m_file || m_error)
        return;
    check(std::fputs(text.c_str(), m_file) >= 0 && std::fputs("\r\n", m_file) >= 0);
}

void OutputFile::flush()
{
    if (m_file && !m_error)
        check(std::fflush(m_file) == 0);
}

bool OutputFile::close()
{
    if (m_file) {
        flush();
        // Clearing the pointer after this keeps the destructor, or a second close, from closing
        // the file twice.
        check(std::fclose(m_file) == 0);
        m_file = nullptr;
    }
    return !failed();
}

std::string OutputFile::failureText() const
{
    const std::filesystem::path p(m_path);
    const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
    return p.filename().string() + ": the file cannot be written in " + folder + " (" +
           std::strerror(m_error) +
           "); free disk space or check that the run folder is writable, then run again";
}

std::string writeTextFile(const std::string &path, const std::vector<std::string> &lines)
{
    OutputFile file(path);
    for (const auto &l : lines)
        file.line(l);
    // Buffered text may fail only when it is flushed, so the result is taken from close and not
    // from the line calls.
    return file.close() ? std::string() : file.failureText();
}

} // namespace vados
