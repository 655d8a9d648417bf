#include "ChildProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

// NUL-terminated strings and the pointer array execve wants, built before the
// fork because the child may only make async-signal-safe calls.
class TCStringArray
{
public:
    void Add(QByteArray aText) { FTexts.push_back(std::move(aText)); }
    char *const *Pointers()
    {
        FPointers.clear();
        for (QByteArray &text : FTexts)
            FPointers.push_back(text.data());
        FPointers.push_back(nullptr);
        return FPointers.data();
    }

private:
    std::vector<QByteArray> FTexts;
    std::vector<char *> FPointers;
};

TCStringArray ArgumentVector(const TChildCommand &aCommand)
{
    TCStringArray argv;
    argv.Add(QFile::encodeName(aCommand.ExePath));
    for (const QString &argument : aCommand.Arguments)
        argv.Add(QFile::encodeName(argument));
    return argv;
}

// The caller's environment with the command's variables set over it.
TCStringArray EnvironmentVector(const TChildCommand &aCommand)
{
    TCStringArray envp;
    for (char **entry = environ; entry && *entry; ++entry) {
        const QByteArray text(*entry);
        bool replaced = false;
        for (const auto &variable : aCommand.Environment)
            replaced = replaced || text.startsWith(variable.first.toLocal8Bit() + '=');
        if (!replaced)
            envp.Add(text);
    }
    for (const auto &variable : aCommand.Environment)
        envp.Add(variable.first.toLocal8Bit() + '=' + variable.second.toLocal8Bit());
    return envp;
}

[[noreturn]] void ReportAndExit(int aReportFd, int aError)
{
    [[maybe_unused]] const ssize_t written = ::write(aReportFd, &aError, sizeof aError);
    ::_exit(127);
}

// Marks every descriptor above stderr close-on-exec, so the child inherits
// none of the files, sockets and pipes of the program.
void CloseInheritedOnExec(int aMaxFd)
{
#ifdef SYS_close_range
    constexpr unsigned KCloseRangeCloexec = 1u << 2; // CLOSE_RANGE_CLOEXEC
    if (::syscall(SYS_close_range, 3u, ~0u, KCloseRangeCloexec) == 0)
        return;
#endif
    for (int fd = 3; fd < aMaxFd; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecChild(const char *aWorkDir, char *const *aArgv, char *const *aEnvp, pid_t aParent,
                            int aReportFd, int aNice, int aMaxFd)
{
    // Die with the thread that started us; it may have gone before the request took effect.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != aParent)
        ::_exit(127);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &standard, nullptr);
    if (::chdir(aWorkDir) != 0)
        ReportAndExit(aReportFd, errno);
    ::setpriority(PRIO_PROCESS, 0, aNice); // only lowers the priority, which is always allowed
    CloseInheritedOnExec(aMaxFd);
    ::execve(aArgv[0], aArgv, aEnvp);
    ReportAndExit(aReportFd, errno);
}

int DescriptorLimit()
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > 65536)
        return 65536;
    return int(limit.rlim_cur);
}

pid_t WaitPid(pid_t aPid, int aOptions)
{
    int status = 0;
    pid_t result;
    do
        result = ::waitpid(aPid, &status, aOptions);
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

pid_t StartChild(const TChildCommand &aCommand, int *aError)
{
    TCStringArray argv = ArgumentVector(aCommand);
    TCStringArray envp = EnvironmentVector(aCommand);
    const QByteArray workDir = QFile::encodeName(aCommand.WorkDir);
    char *const *argvPointers = argv.Pointers();
    char *const *envpPointers = envp.Pointers();
    const int maxFd = DescriptorLimit();
    const pid_t parent = ::getpid();

    auto fail = [aError](int aCode) {
        if (aError)
            *aError = aCode;
        return pid_t(-1);
    };
    // The child writes its errno here when it cannot exec; a successful exec
    // closes the pipe without writing.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return fail(errno);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ExecChild(workDir.constData(), argvPointers, envpPointers, parent, report[1], aCommand.Nice, maxFd);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return fail(forkError);
    }
    int childError = 0;
    ssize_t count;
    do
        count = ::read(report[0], &childError, sizeof childError);
    while (count < 0 && errno == EINTR);
    ::close(report[0]);
    if (count == ssize_t(sizeof childError)) {
        WaitPid(pid, 0);
        return fail(childError);
    }
    return pid;
}

void WaitForChild(pid_t aPid, const std::function<void()> &aBetweenWaits)
{
    // A process descriptor wakes the wait as soon as the child ends; without
    // one the wait falls back to a plain pause.
#ifdef SYS_pidfd_open
    const int pidFd = int(::syscall(SYS_pidfd_open, aPid, 0));
#else
    const int pidFd = -1;
#endif
    for (;;) {
        const pid_t result = WaitPid(aPid, WNOHANG);
        if (result == aPid || result < 0)
            break;
        if (aBetweenWaits) {
            try {
                aBetweenWaits();
            } catch (...) {
                // Nobody would wait for the child any more.
                ::kill(aPid, SIGKILL);
                WaitPid(aPid, 0);
                if (pidFd >= 0)
                    ::close(pidFd);
                throw;
            }
        }
        if (pidFd >= 0) {
            pollfd ended = {pidFd, POLLIN, 0};
            ::poll(&ended, 1, 100);
        } else {
            ::usleep(100 * 1000);
        }
    }
    if (pidFd >= 0)
        ::close(pidFd);
}
