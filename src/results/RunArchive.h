#pragma once
// Keeping a run outside the system: its input file, results and driving data files copied from the
// run folder into "<database name>_Run<RunID>" in a folder of the user's choice. Missing essential
// files do not stop the archive; they are logged and reported at the end, and so is every copy the
// system refuses (disk full, no access), so an incomplete archive never reads as finished.

#include <QString>
#include <QStringList>

#include <functional>

class TdmVados;

struct TArchiveFile {
    QString Name;
    bool Essential = true; // a missing file is an error; otherwise it is skipped silently
};

// The file that stays in an archive folder that does not hold the run's whole archive.
inline const QString ArchiveIncompleteMarker = QStringLiteral("ARCHIVE_INCOMPLETE.txt");

// What decides the file list, read from the run, its location and its irrigation scheme.
struct TArchiveRunInfo {
    QString LboNameCode;
    QString MeteoStationCode;
    QString IrrigationSchemeCode;
    QString IrrigationTypeCode;
};

TArchiveRunInfo ArchiveRunInfo(TdmVados &aDM, int aRunID);
// The files in copy order: ".qvd", ".BOT" for a "GrwLev" or "Dirichlet" lower boundary, ".sum",
// ".out" and ".log" when present, the station's ".met", the scheme's ".irr" for "Sprinkler" or
// "Surface" irrigation (any case).
QList<TArchiveFile> RunArchiveFiles(int aRunID, const TArchiveRunInfo &aInfo);

// "<aChosenDir>/<database file name without extension>_Run<aRunID>".
QString ArchiveDirPath(const QString &aChosenDir, const QString &aDBPath, int aRunID);

struct TArchiveResult {
    bool Done = false; // false when the user kept an existing archive folder
    QString Dir;
    QStringList Copied;
    QStringList Missing; // essential files not in the run folder
    QStringList Failed;  // files the system refused to copy
    bool HasErrors() const { return !Missing.isEmpty() || !Failed.isEmpty(); }
};

// The "&Archive" button: the archive folder made or, after the overwrite question (OK and Cancel),
// emptied of its files; the files copied over older ones; each step given to aLog as a line of the
// archive log, "FINISHED" last. Raises ETraxoError when the folder cannot be made or emptied.
TArchiveResult ArchiveRun(TdmVados &aDM, int aRunID, const QString &aChosenDir,
                          const std::function<void(const QString &)> &aLog);

// The closing messages: "Finished archiving.", or the errors and "Finished archiving with errors.".
void ShowArchiveEnd(const TArchiveResult &aResult);
