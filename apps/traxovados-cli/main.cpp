// traxovados-cli: batch work on a TRAXOVADOS database without a display.
// The same core classes as the desktop program; messages of the core go to
// stderr, questions get their default answer (or Yes/OK with --yes).

#include "CliCommand.h"
#include "CliSession.h"
#include "CliUserInteraction.h"

#include "DBFileHelpers.h"
#include "Exceptions.h"
#include "ProgramFormats.h"
#include "TempFiles.h"
#include "VersionInfo.h"

#include <QCoreApplication>

namespace
{

// The program reads the global options, finds the command and runs it with the words meant for it.
// Run works in two stages with separate error handling: first the command line, then the command
// itself inside the installed user interaction and the version singleton. Commands report failure
// by exceptions or by their return value, and Run makes one exit code of both. What main sets up,
// the application object, the formats and the temporary folder, is in place before Run starts.
void PrintHelp(const std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    PrintOut(QStringLiteral("Usage: traxovados-cli [--database FILE.fdb] [--yes] COMMAND [ARGUMENTS]\n"));
    PrintOut(QStringLiteral("Commands:"));
    for (const auto &command : aCommands)
        PrintOut(QStringLiteral("  %1\n      %2").arg(command->Usage(), command->Summary()));
    PrintOut(
        QStringLiteral("\nOptions:\n"
                       "  --database FILE.fdb  the database every command but create-database works on\n"
                       "  --yes                answer questions Yes/OK instead of their default\n"
                       "  --help               this text\n"
                       "  --version            the program's version\n"
                       "The project is the last one the desktop program showed unless --project is given.\n"
                       "Exit codes: 0 done, 1 a run did not end cleanly, the data were refused, an archive is\n"
                       "incomplete or a wizard generated no run, "
                       "2 usage or database error."));
}

int Run(const QStringList &aArguments)
{
    const auto commands = CreateCliCommands();
    TCliArguments arguments(aArguments);
    // Help wins wherever it stands, so "move --help" prints this text and does not run the
    // command. A call without arguments prints it too, but returns ecUsage so that a script
    // notices.
    if (aArguments.isEmpty() || arguments.TakeFlag(QStringLiteral("--help")) ||
        arguments.TakeFlag(QStringLiteral("-h"))) {
        PrintHelp(commands);
        return aArguments.isEmpty() ? ecUsage : ecSuccess;
    }
    if (arguments.TakeFlag(QStringLiteral("--version"))) {
        PrintOut(QStringLiteral("traxovados-cli %1").arg(QCoreApplication::applicationVersion()));
        return ecSuccess;
    }
    TCliGlobalOptions options;
    QStringList rest;
    TCliCommand *command = nullptr;
    try {
        // The option values are taken from the argument object, while the command is looked for in
        // a fresh copy of the full list below.
        options.Database = arguments.TakeValue(QStringLiteral("--database"));
        options.Yes = arguments.TakeFlag(QStringLiteral("--yes"));
        // The command is the first word that is not an option's; everything after it is the command's.
        QStringList words = aArguments;
        // Removes --yes wherever it stands, so it may also follow the command. With "--database
        // a.fdb move 12 3 --yes" the words left are move, 12 and 3, and the command gets 12 and 3.
        words.removeAll(QStringLiteral("--yes"));
        const qsizetype database = words.indexOf(QStringLiteral("--database"));
        if (database >= 0)
            words.remove(database, 2);
        // Names must match exactly. The test for an empty list guards first(), which needs at
        // least one element.
        for (const auto &candidate : commands)
            if (!words.isEmpty() && candidate->Name() == words.first())
                command = candidate.get();
        if (!command)
            throw ECliUsage{words.isEmpty() ? QStringLiteral("no command given")
                                            : QStringLiteral("unknown command \"%1\"").arg(words.first())};
        rest = words.mid(1);
    } catch (const ECliUsage &usage) {
        PrintError(QStringLiteral("traxovados-cli: %1 (see --help)").arg(usage.Message));
        return ecUsage;
    }

    // Declared before the scope object that installs it, so it is destroyed after that one. Both
    // lie outside the try block and still exist while the handlers run.
    TCliUserInteraction interaction(options.Yes);
    TScopedUserInteraction installed(interaction);
    TVersionInfo::CreateSingleton();
    try {
        // A new argument object over the command's own words, so a count of the remaining words
        // does not meet global options.
        TCliArguments commandArguments(rest);
        const int code = command->Run(options, commandArguments);
        // The session of the command was local to its Run and is closed by now, so a failed
        // closing can be asked for below. Such a failure overrides even a successful code.
        TVersionInfo::DestroySingleton();
        // The database file may lack the command's work; the reason is on stderr already.
        return TCliSession::ClosingFailed() ? ecUsage : code;
    } catch (const ECliUsage &usage) {
        PrintError(QStringLiteral("traxovados-cli %1: %2\nUsage: traxovados-cli %3")
                       .arg(command->Name(), usage.Message, command->Usage()));
    } catch (const EAbort &) {
        // The core has shown its message on stderr already.
    } catch (const std::exception &error) {
        // Messages of the core break lines with carriage returns, which on a terminal would write
        // one line over the other.
        PrintError(ErrorMessageText(error).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    // Reached only after an exception, so the singleton is destroyed once on either way out.
    TVersionInfo::DestroySingleton();
    return ecUsage;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TRAXOVADOS"));
    // Run reads this back when it answers --version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAXO_VERSION_TEXT));
    ApplyProgramFormats();
    // Needs a name: an unnamed object would be destroyed at the end of its statement, before Run
    // starts. It is destroyed after Run has returned, and so after the command's session.
    const TProgramTmpDirScope temporaryFolder;
    return Run(QCoreApplication::arguments().mid(1));
}
