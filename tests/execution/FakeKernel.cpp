// A stand-in for the model kernel, started like it with the input file's path.
// It reads what to do from "fake_kernel.cfg" beside the input file (key=value
// lines): "sleep_ms" to pause, "err_lines" to write an error file of that many
// lines ("empty" for an empty one, absent for none), "err_ext" for the error
// file's extension (default "ERR"), and "log" for a file shared by all runs of
// a test, to which it appends one line when it starts and one when it ends:
//   start <pid> <monotonic us> <input file name> cwd=<folder> nice=<n> window=<VADOS_WINDOW_TYPE>
//   end <pid> <monotonic us> <input file name>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

long long MonotonicMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One write per line, so lines of parallel runs never interleave.
void AppendLine(const std::string &aPath, const std::string &aLine)
{
    const int fd = ::open(aPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const std::string text = aLine + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

std::map<std::string, std::string> ReadSettings(const std::string &aPath)
{
    std::map<std::string, std::string> settings;
    std::ifstream file(aPath);
    std::string line;
    while (std::getline(file, line)) {
        const std::string::size_type equals = line.find('=');
        if (equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const std::string input = argv[1];
    const std::string::size_type slash = input.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : input.substr(0, slash);
    const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const std::string stem = name.substr(0, name.rfind('.'));
    std::map<std::string, std::string> settings = ReadSettings(folder + "/fake_kernel.cfg");
    if (settings.empty())
        return 3;

    char cwd[4096] = "";
    if (!::getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    const char *window = std::getenv("VADOS_WINDOW_TYPE");
    std::ostringstream start;
    start << "start " << ::getpid() << ' ' << MonotonicMicroseconds() << ' ' << name << " cwd=" << cwd
          << " nice=" << ::getpriority(PRIO_PROCESS, 0) << " window=" << (window ? window : "(none)");
    const std::string log = settings["log"];
    if (!log.empty())
        AppendLine(log, start.str());

    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(settings["sleep_ms"].c_str())));

    if (settings.count("err_lines")) {
        const std::string extension = settings.count("err_ext") ? settings["err_ext"] : "ERR";
        std::ofstream err(folder + "/" + stem + "." + extension, std::ios::binary);
        const int lines = settings["err_lines"] == "empty" ? 0 : std::atoi(settings["err_lines"].c_str());
        for (int i = 1; i <= lines; ++i)
            err << "Error line " << i << "\r\n";
    }
    if (!log.empty())
        AppendLine(log, "end " + std::to_string(::getpid()) + ' ' + std::to_string(MonotonicMicroseconds()) +
                            ' ' + name);
    return 0;
}
