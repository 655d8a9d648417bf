/*
 * Copies a run's files into an archive folder and keeps a marker file there for as long as the
 * copy is not whole. ArchiveRun gets the file list from the database, prepares the folder, then
 * copies file by file. The marker is written before anything is deleted or copied, and goes only
 * when no file is missing or failed. Trouble with the folder raises an exception, whereas a
 * refused copy is collected in TArchiveResult, from which ShowArchiveEnd chooses its messages.
 */
#include "RunArchive.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "FileUtils.h"
#include "RunFolders.h"
#include "UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The LEFT JOINs keep the run's row when it has no location or irrigation scheme; the columns
// concerned are then NULL and become empty strings. So only a run that does not exist leaves the
// query without a record.
TArchiveRunInfo ArchiveRunInfo(TdmVados &aDM, int aRunID)
{
    auto query = aDM.SelectQuery(
        QStringLiteral(
            "SELECT L.LBONAMECODE, L.METEOSTATIONCODE, R.IRRIGATIONSCHEMECODE, I.IRRIGATIONTYPECODE "
            "FROM RUNS R LEFT JOIN LOCATIONS L ON L.LOCATIONCODE = R.LOCATIONCODE "
            "LEFT JOIN IRRIGATIONSCHEMES I ON I.IRRIGATIONSCHEMECODE = R.IRRIGATIONSCHEMECODE "
            "WHERE R.RUNID = %1")
            .arg(aRunID));
    if (!query->Query().isValid())
        throw ETraxoError(QStringLiteral("TfrmArchiveDirectory.Archive : Run %1 not found.").arg(aRunID));
    // Filled by position: the SELECT list and the fields of TArchiveRunInfo must stay in the same
    // order.
    return {query->Query().value(0).toString(), query->Query().value(1).toString(),
            query->Query().value(2).toString(), query->Query().value(3).toString()};
}

// Builds names only and does not look at the disk. Run 12 with "GrwLev" and "Sprinkler" gives
// seven entries: the input file, 12.BOT, 12.sum, 12.out, 12.log, the station's .met and the
// scheme's .irr.
QList<TArchiveFile> RunArchiveFiles(int aRunID, const TArchiveRunInfo &aInfo)
{
    const QString run = QString::number(aRunID);
    QList<TArchiveFile> files{{InputFileName(aRunID), true}};
    // Compared exactly, unlike the irrigation types below, which match in any letter case.
    if (aInfo.LboNameCode == QLatin1String("GrwLev") || aInfo.LboNameCode == QLatin1String("Dirichlet"))
        files.append({run + QStringLiteral(".BOT"), true});
    files.append({{run + QStringLiteral(".sum"), true},
                  {run + QStringLiteral(".out"), false},
                  {run + QStringLiteral(".log"), false},
                  {aInfo.MeteoStationCode + QStringLiteral(".met"), true}});
    // An empty type, as for a run without irrigation scheme, matches neither, so no ".irr" file is
    // expected.
    if (aInfo.IrrigationTypeCode.compare(QLatin1String("Sprinkler"), Qt::CaseInsensitive) == 0 ||
        aInfo.IrrigationTypeCode.compare(QLatin1String("Surface"), Qt::CaseInsensitive) == 0)
        files.append({aInfo.IrrigationSchemeCode + QStringLiteral(".irr"), true});
    return files;
}

// For the folder "/data", a database file "Proj.db" and run 12 this gives "/data/Proj_Run12".
QString ArchiveDirPath(const QString &aChosenDir, const QString &aDBPath, int aRunID)
{
    return QDir(aChosenDir)
        .filePath(DatabaseBaseName(aDBPath) + QStringLiteral("_Run") + QString::number(aRunID));
}

namespace
{

// Written before the folder is emptied or the first file copied, removed when every file is in:
// a folder left by a kill or a failure says that it is not the run's whole archive.
void MarkIncomplete(const QString &aDir, int aRunID)
{
    // Truncate replaces the text of a marker left by an earlier attempt.
    QFile marker(QDir(aDir).filePath(ArchiveIncompleteMarker));
    const QByteArray text =
        QStringLiteral("The archive of run %1 in this folder is not complete: it was broken "
                       "off, or files were missing or could not be copied.\nArchive the run "
                       "again.\n")
            .arg(aRunID)
            .toUtf8();
    // The flush hands the buffered text to the system here, so a full disk is noticed while the
    // error can still be raised, before any old file is deleted.
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate) || marker.write(text) != text.size() ||
        !marker.flush())
        throw ETraxoError(
            QStringLiteral("Cannot write \"%1\": %2. Check that the folder is writable, or choose "
                           "another directory.")
                .arg(marker.fileName(), marker.errorString()));
}

// Empties an existing archive folder of its files (subfolders stay); returns how many went.
int DeleteArchiveFiles(const QString &aDir)
{
    const QDir dir(aDir);
    int count = 0;
    // Hidden and system files are listed too, so that they don't stay behind among the new copies.
    // The list is complete before the first removal.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // ArchiveRun has just written the marker, and it must outlast the emptying. It is not
        // counted either.
        if (name == ArchiveIncompleteMarker)
            continue;
        QFile file(dir.filePath(name));
        // The first file that cannot be removed ends the archiving; files removed before it are
        // gone, and the marker stays to say so.
        if (!file.remove())
            throw ETraxoError(
                QStringLiteral("Cannot delete \"%1\" from the archive directory: %2. Check that "
                               "the folder is writable, or choose another directory.")
                    .arg(file.fileName(), file.errorString()));
        ++count;
    }
    return count;
}

} // namespace

TArchiveResult ArchiveRun(TdmVados &aDM, int aRunID, const QString &aChosenDir,
                          const std::function<void(const QString &)> &aLog)
{
    const QString dbPath = aDM.getdbDirFileNameExt();
    // Done before the folder is touched: an unknown run raises here and leaves no folder behind.
    const QList<TArchiveFile> files = RunArchiveFiles(aRunID, ArchiveRunInfo(aDM, aRunID));
    TArchiveResult result;
    result.Dir = ArchiveDirPath(aChosenDir, dbPath, aRunID);
    if (QFileInfo(result.Dir).isDir()) {
        const TMessageButton answer = UserInteraction().ShowMessage(
            TMessageKind::mkWarning,
            QStringLiteral("The archive directory '%1' already exists.\r\rOverwrite existing files ?")
                .arg(result.Dir),
            mbOK | mbCancel, mbCancel);
        // The result goes back with Done false and Dir filled in; nothing on disk has changed.
        if (answer != mbOK)
            return result;
        // The marker has to come before the deletion, or a break in between would leave a
        // half-emptied folder that looks like an archive.
        MarkIncomplete(result.Dir, aRunID);
        if (const int deleted = DeleteArchiveFiles(result.Dir); deleted > 0)
            aLog(QStringLiteral("Deleted %1 file(s)").arg(deleted));
    } else if (!QDir().mkpath(result.Dir)) {
        // mkpath also creates missing parent folders. A plain file bearing the folder's name ends
        // up here as well, since isDir is false for it.
        throw ETraxoError(QStringLiteral("Cannot create the archive directory \"%1\". Check that the chosen "
                                         "directory is writable, or choose another one.")
                              .arg(result.Dir));
    } else {
        MarkIncomplete(result.Dir, aRunID);
    }
    aLog(QStringLiteral("Archiving to ") + result.Dir);

    const QString runDir = RunDirPath(dbPath, aRunID);
    for (const TArchiveFile &file : files) {
        // An empty result means the run folder has no such file under any spelling of its letter
        // case.
        const QString source = FileNamedInAnyCase(runDir, file.Name);
        if (source.isEmpty()) {
            if (file.Essential) {
                result.Missing << file.Name;
                aLog(QStringLiteral("Could not copy ") + file.Name + QStringLiteral(" !!!"));
            }
            continue;
        }
        // The copy keeps the spelling found on disk: when the list asks for "12.BOT" and the
        // folder holds "12.bot", the archive gets "12.bot".
        const QString name = QFileInfo(source).fileName();
        // Caught per file, so one refused copy does not keep the remaining files out of the
        // archive. An exception of another type leaves the function with the marker still in
        // place.
        try {
            FileCopy(source, QDir(result.Dir).filePath(name));
            result.Copied << name;
            aLog(QStringLiteral("Copied ") + name);
        } catch (const ETraxoError &error) {
            // The system's short reason when it gave one, else the whole message.
            const auto *inOut = dynamic_cast<const EInOutError *>(&error);
            result.Failed << name;
            aLog(QStringLiteral("Could not copy %1: %2 !!!")
                     .arg(name, inOut ? inOut->systemText() : error.message()));
        }
    }
    // An archive with errors stays marked: it must not pass for the run's whole record.
    if (!result.HasErrors())
        QFile::remove(QDir(result.Dir).filePath(ArchiveIncompleteMarker));
    aLog(QStringLiteral("FINISHED"));
    // Means that the list was worked through, not that every file arrived; HasErrors tells that.
    result.Done = true;
    return result;
}

void ShowArchiveEnd(const TArchiveResult &aResult)
{
    // The user declined to overwrite, so there is nothing to report.
    if (!aResult.Done)
        return;
    if (!aResult.HasErrors()) {
        UserInteraction().Information(QStringLiteral("Finished archiving."));
        return;
    }
    // Missing and failed files are tested separately: a run with both gets two error boxes before
    // the closing message.
    if (!aResult.Missing.isEmpty())
        UserInteraction().Error(
            QStringLiteral("Archive of this run is missing one or more essential files."));
    if (!aResult.Failed.isEmpty())
        UserInteraction().Error(QStringLiteral("One or more files of this run could not be copied into the "
                                               "archive (see the archive log). Check the free space and the "
                                               "rights on the archive directory, then archive again."));
    UserInteraction().Information(QStringLiteral("Finished archiving with errors."));
}
