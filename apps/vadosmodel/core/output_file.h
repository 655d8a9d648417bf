// A file the kernel writes. Every write, the flush and the close are checked;
// the first failure is kept with the system's text, so a full disk can never
// end in a run reported as clean with a truncated output.
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vados
{

// Raised by the writers of a run when their file could not be written; the
// message is the error-listing line that names the file and the system's text.
class OutputWriteFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class OutputFile
{
public:
    // Opens path for writing, replacing what was there.
    explicit OutputFile(const std::string &path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // Writes text and a CR LF; nothing more is written after a failure.
    void line(const std::string &text);
    void flush();
    // Flushes and closes; false when this or any earlier step failed.
    bool close();
    bool failed() const { return m_error != 0; }
    // The error-listing line for the failure: "<file name>: ... (<system text>); ...".
    std::string failureText() const;

private:
    void check(bool ok);

    std::string m_path;
    std::FILE *m_file = nullptr;
    int m_error = 0;
};

// Writes the lines with CR LF ends; returns failureText() of the file, empty when all went well.
std::string writeTextFile(const std::string &path, const std::vector<std::string> &lines);

} // namespace vados
