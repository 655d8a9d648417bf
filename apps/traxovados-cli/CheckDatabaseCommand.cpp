// "check-database": the engine's full validation of a database file, and the
// file's length against the pages its own inventory says are in use.

#include "CliCommand.h"
#include "CliCommands.h"

#include "BusyFile.h"
#include "BusyFileLock.h"
#include "DACErrors.h"
#include "DatabaseFileCheck.h"
#include "DatabaseValidation.h"
#include "EngineSettings.h"
#include "Exceptions.h"

#include <QFileInfo>

namespace
{

// Shares its value with ecRunsFailed and ecNothingGenerated, so a script has to know which command
// gave it. A missing or busy file leaves Run as an exception and does not reach this code.
constexpr int ecDamaged = 1;

class TCheckDatabaseCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("check-database"); }
    QString Usage() const override { return QStringLiteral("check-database [FILE.fdb]"); }
    QString Summary() const override
    {
        return QStringLiteral(
            "the database engine's full validation of FILE (else of --database); prints what "
            "it finds, exit 1 when the file is damaged");
    }
    // FILE may stand in for --database, so the option is not demanded up front; Run checks that
    // one of the two is there.
    bool NeedsDatabase() const override { return false; }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        const QStringList rest = aArguments.TakeRest();
        // TakeRest has already refused unknown options, so these are plain words. When both a FILE
        // and --database are given, FILE wins.
        if (rest.size() > 1 || (rest.isEmpty() && aOptions.Database.isEmpty()))
            throw ECliUsage{QStringLiteral("check-database needs one database file, or --database")};
        const QString path = QFileInfo(rest.isEmpty() ? aOptions.Database : rest.first()).absoluteFilePath();
        if (!QFileInfo(path).isFile())
            throw ETraxoError(QStringLiteral("The database \"%1\" does not exist").arg(path));
        // Has to come before the two reads below, because the validation needs the file to itself.
        RefuseWhileOpenElsewhere(path);

        QStringList findings;
        // Without a page use to compare, this check is skipped and the engine's validation decides
        // alone. For example, 100 pages in use of 8192 bytes are reported as needing 819200 bytes.
        if (const auto use = ReadDatabasePageUse(path); use && use->Truncated())
            findings << QStringLiteral(
                            "The file holds %1 bytes, but its %2 pages in use of %3 bytes need %4: it "
                            "is truncated.")
                            .arg(use->FileSize)
                            .arg(use->PagesInUse)
                            .arg(use->PageSize)
                            .arg(use->PagesInUse * use->PageSize);
        const TDatabaseValidation validation =
            ValidateDatabase(path, DefaultEngineUserName(), DefaultEnginePassword());
        findings << validation.Findings;
        for (const QString &line : findings)
            PrintOut(line);
        // Both conditions count: a file the engine calls clean is still damaged when the length
        // check found something, and an unclean validation is damaged even if it gave no lines to
        // print.
        if (validation.Clean && findings.isEmpty()) {
            PrintOut(QStringLiteral("%1: no errors found").arg(path));
            return ecSuccess;
        }
        PrintOut(QStringLiteral("%1: damaged; restore it from a backup").arg(path));
        return ecDamaged;
    }

private:
    // The engine needs the file to itself; a program that has it open says so by its busy file.
    static void RefuseWhileOpenElsewhere(const QString &aPath)
    {
        const QString busy = BusyFilePath(aPath);
        if (!QFileInfo::exists(busy))
            return;
        // The busy file's existence is not enough to refuse, since one may be left behind with no
        // program holding it. The attempt to lock it tells the two apart, and bsHeld alone stops
        // the command.
        TBusyFileLock lock;
        if (lock.LockExisting(busy) == TBusyFileState::bsHeld)
            throw ETraxoError(
                FileInUseMessage(aPath, QStringLiteral("its busy file \"%1\" is held by a running "
                                                       "program; close the database there first")
                                            .arg(busy)));
    }
};

} // namespace

std::unique_ptr<TCliCommand> CreateCheckDatabaseCommand()
{
    return std::make_unique<TCheckDatabaseCommand>();
}
