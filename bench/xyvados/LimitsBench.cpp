// The graph program on hostile and on the largest accepted input: the tester's files (a 200,000-character
// title, 50,000 nested parentheses, a sum of 100,000 terms, stacked bars with 200,000 categories), which
// are refused, and files just inside each limit, which are drawn. Runs the staged xyvados with --png and
// sdwin32 on each and prints the wall time, the peak memory of the process and its exit code; asserts
// nothing.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace
{

void WriteFile(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
        qFatal("cannot write %s", qPrintable(aPath));
}

// Runs aArguments (the program first) in aFolder; prints its wall time, peak resident memory and exit code.
void Measure(const char *aCase, const QString &aFolder, const QStringList &aArguments)
{
    std::vector<QByteArray> bytes;
    for (const QString &argument : aArguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, aFolder.toLocal8Bit().constData());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", argv[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    std::printf("%-44s %-8s %8.2f s %8.1f MB  exit %d\n", aCase,
                aArguments[0].endsWith(QLatin1String("sdwin32")) ? "sdwin32" : "xyvados",
                clock.nsecsElapsed() / 1e9, usage.ru_maxrss / 1024.0,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

QByteArray Records(int aCount, int aSeries)
{
    QByteArray out;
    for (int i = 0; i < aCount; ++i) {
        out += QByteArray::number(1000 + i);
        for (int s = 0; s < aSeries; ++s)
            out += ' ' + QByteArray::number((i * 7 + s * 13) % 101 - 50);
        out += '\n';
    }
    return out;
}

QByteArray DataLines(const QByteArray &aFile, int aSeries)
{
    QByteArray lines;
    for (int s = 0; s < aSeries; ++s)
        lines += "data " + aFile + " $1 $" + QByteArray::number(2 + s % 4) + "\r\n";
    return lines;
}

} // namespace

int main()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    WriteFile(dir.filePath("years.out"), Records(200000, 4));
    WriteFile(dir.filePath("limit.out"), Records(10000, 4));
    WriteFile(dir.filePath("points.out"), Records(2000, 4));
    const QByteArray data = "data years.out $1 $2\r\n";
    struct TCase {
        const char *Name;
        QByteArray Text;
    };
    const TCase cases[] = {
        {"refused: a 200,000-character title", "title_1 " + QByteArray(200000, 'x') + "\r\n" + data},
        {"refused: 50,000 nested parentheses",
         "data years.out $1 " + QByteArray(50000, '(') + "$2" + QByteArray(50000, ')') + "\r\n"},
        {"refused: a sum of 100,000 terms", "data years.out $1 " + QByteArray("$2+").repeated(99999) + "$2\r\n"},
        {"refused: stacked bars, 200,000 categories", "chart stacked_bars\r\n" + DataLines("years.out", 4)},
        {"drawn: a 9,990-character title", "title_1 " + QByteArray(9990, 'x') + "\r\n" + data},
        {"drawn: stacked bars, 10,000 categories x 4", "chart stacked_bars\r\n" + DataLines("limit.out", 4)},
        {"drawn: lines, 1,000 series, 2,000,000 points", DataLines("points.out", 1000)},
    };
    const QString xyvados = QStringLiteral(TRAXO_STAGE_DIR "/XYVados/xyvados");
    const QString sdwin32 = QStringLiteral(TRAXO_STAGE_DIR "/bin/sdwin32");
    for (const TCase &c : cases) {
        WriteFile(dir.filePath("g.set"), c.Text);
        Measure(c.Name, dir.path(), {xyvados, "-c", "g.set", "--png", "g.png"});
        Measure(c.Name, dir.path(), {sdwin32, "g.set", "-o", "g.txt", "-xy"});
    }
    return 0;
}
