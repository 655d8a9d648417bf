/*
 * Brings an older database to the current schema version by running steps that each lead from one
 * version to the next. UpdateDB settles equal and newer versions first, then asks or informs the
 * user, makes the backup and only then runs scripts through the session. Each script is a list of
 * lines in the syntax of SingleVersionUpdate, either built here or converted from SQL text. The
 * version stored in the database decides at the end whether the update succeeded.
 */
#include "DBUpdate.h"

#include "DACDatabase.h"
#include "DBForms.h"
#include "SchemaSources.h"
#include "UserInteraction.h"

#include <QRegularExpression>

namespace
{

QStringList DropRunsChecksScript()
{
    QStringList script;
    // Ten constraints give twenty lines. The marker after each one makes SingleVersionUpdate
    // reconnect before every drop.
    for (int number : {12, 13, 14, 15, 16, 17, 18, 19, 21, 23}) {
        script << QStringLiteral("ALTER TABLE RUNS DROP CONSTRAINT RUNS_%1").arg(number);
        script << QStringLiteral("<COMMIT>");
    }
    return script;
}

} // namespace

QStringList UpdateScriptOfSQL(const QString &aSQL)
{
    QString text = aSQL;
    // Comments go before the split because they may span lines. The lazy match stops at the first
    // closing mark, so SQL between two comments survives.
    text.remove(
        QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QStringList script;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Only a semicolon at a line's end closes a statement. "CREATE TABLE A (" and "X
        // INTEGER);" become those two lines without the semicolon, then "<EXECUTE>".
        const bool ends = line.endsWith(QLatin1Char(';'));
        if (ends)
            line.chop(1);
        script << line;
        if (ends)
            script << QStringLiteral("<EXECUTE>");
    }
    return script;
}

const std::vector<TDBUpdateStep> &DBUpdateSteps()
{
    // UpdateDB walks this list once, so a step must stand after the one that reaches its
    // FromVersion.
    static const std::vector<TDBUpdateStep> steps = {
        {105, 106, QStringLiteral("Drop some check constraints on table RUNS"), DropRunsChecksScript()},
        {107, 108, QStringLiteral("Add the tables of run overrides"),
         UpdateScriptOfSQL(RunOverridesSchemaSQL())},
        {108, 109, QStringLiteral("Add the tables of ensembles"), UpdateScriptOfSQL(EnsemblesSchemaSQL())},
    };
    return steps;
}

TfrmDBUpdate::TfrmDBUpdate(const QString &aApplicationTitle, const QString &aDBPath)
    : FApplicationTitle(aApplicationTitle), FDBPath(aDBPath)
{
}

bool TfrmDBUpdate::AgreesToUpdate(int aCurrentDBVersion, bool aForceUpdates) const
{
    const QString text = QStringLiteral("The %1 database (%2) with version %3 needs updating to version %4.")
                             .arg(FApplicationTitle, FDBPath, QString::number(aCurrentDBVersion),
                                  QString::number(CurrentDBSchemaVersion));
    // Forced updates only inform the user; otherwise anything but OK declines.
    if (aForceUpdates) {
        UserInteraction().Information(text);
        return true;
    }
    return UserInteraction().ShowMessage(
               TMessageKind::mkConfirmation,
               text + QStringLiteral("\r\rDo you want to continue updating this database ?"), mbOK | mbCancel,
               mbOK) == mbOK;
}

bool TfrmDBUpdate::UpdateDB(TDACDatabase &aDB, int aCurrentDBVersion, bool aForceUpdates)
{
    if (aCurrentDBVersion == CurrentDBSchemaVersion)
        return true;
    if (aCurrentDBVersion > CurrentDBSchemaVersion) {
        UserInteraction().Error(
            QStringLiteral("The %1 database (%2) with version %3 is too high for this application, "
                           "try to use a newer version of this application and try again.")
                .arg(FApplicationTitle, FDBPath, QString::number(aCurrentDBVersion)));
        return false;
    }
    if (!AgreesToUpdate(aCurrentDBVersion, aForceUpdates))
        return false;

    const std::unique_ptr<IDBUpdateLog> log = CreateDBUpdateLog();
    log->SetApplicationTitle(FApplicationTitle);
    // Made before the first step, so the copy holds the file as it was at the old version.
    const QString backup = aDB.CreateDBBackupFile(aCurrentDBVersion);
    if (!backup.isEmpty())
        log->AddText(QStringLiteral("Created backup file \"%1\"").arg(backup));

    int version = aCurrentDBVersion;
    for (const TDBUpdateStep &step : DBUpdateSteps()) {
        // A file at 107 skips the first step, runs the second to reach 108, which then matches the
        // third and ends at 109.
        if (version != step.FromVersion)
            continue;
        log->AddLine(step.ToVersion, version, step.Caption, false);
        // The call raises the stored version by exactly one, so a step's ToVersion must be its
        // FromVersion plus one; the assertion below checks this.
        const int reached = aDB.SingleVersionUpdate(step.Script, true);
        TRAXO_ASSERT(reached == step.ToVersion,
                     QStringLiteral("TfrmDBUpdate.UpdateDB : the step to version %1 ended at version %2")
                         .arg(step.ToVersion)
                         .arg(reached));
        log->AddLine(step.ToVersion, reached, step.Caption, true);
        version = reached;
    }

    // Read from the database again instead of relying on the local counter.
    const bool complete = aDB.DBVersion() == CurrentDBSchemaVersion;
    log->AddText(complete ? QStringLiteral("The database upgrade is complete")
                          : QStringLiteral("INTERNAL ERROR: the database upgrade is not complete"));
    log->ShowModalAtEnd();
    return complete;
}
