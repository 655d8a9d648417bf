#pragma once
// What the main window decides without any widget: the predicates on the
// database and the current run, the caption texts, and the two consistency
// checks made when a project is shown (the runs' substances against the
// library, the runs' result columns against the files on disk). The window
// reads the predicates once per refresh and applies the rule table
// (ControlsAccessRules.h) to its controls.
//
//   TMainWindowState state(dm);
//   state.SetDB(&connection.DACDatabase());
//   state.SetWalkObserver([&](bool aWalking) { grid->setVisible(!aWalking); });
//   state.CheckSubstanceChecksums(kemo);
//   state.CheckAllRunResultFlags();

#include <QString>

#include <functional>

class TDACDatabase;
class TdmVados;
class TKEMOInterface;
class TTableDataset;

// The predicates the rule table reads, evaluated once.
struct TMainPredicates {
    bool Running = false;
    bool Connected = false;
    int RunCount = -1;
    bool SummaryResultsAvailable = false;
    bool DetailedResultsAvailable = false;
    bool ReportAvailable = false;
    bool LogFileExists = false;
    bool ErrorFileExists = false;
};

// The program's title, used in every caption and message.
inline const QString ApplicationTitle = QStringLiteral("TRAXOVADOS");

// "%s - %s (Last opened)" or "%s - %s" for a database just connected.
QString ConnectedCaption(const QString &aTitle, const QString &aDBPath, bool aLastOpened);
// "%s - (No database open)".
QString NoDatabaseCaption(const QString &aTitle);
// "%s %s - Database: %s, Project: %s".
QString MainTitle(const QString &aTitle, const QString &aVersion, const QString &aDBPath,
                  const QString &aProjectDescription);
// "No runs yet in project, create new runs by clicking the Wizard button."
QString NoRunsYetText();

class TMainWindowState
{
public:
    static constexpr const char *ClassName = "TMainWindowState";

    explicit TMainWindowState(TdmVados &aDM);

    // The database object of the connection (not owned); nullptr when there is none.
    void SetDB(TDACDatabase *aDB) { FDB = aDB; }
    TDACDatabase *DB() const { return FDB; }
    // Told true before a walk over all runs and false after it (the window
    // hides its grid meanwhile).
    void SetWalkObserver(std::function<void(bool aWalking)> aObserver)
    {
        FWalkObserver = std::move(aObserver);
    }

    bool DatabaseConnected() const;
    // Runs of the current project (one more while a new run is inserted); -1
    // without a database or with the runs closed.
    int RunCount() const;
    bool IsRestrictedRun() const;
    bool SummaryResultsAvailable() const;
    bool DetailedResultsAvailable() const;
    bool ReportAvailable() const;
    bool LogFileExists() const;
    bool ErrorFileExists() const;
    bool DetailedOutputRequested() const;
    bool IsGroundWaterExposure() const;
    TMainPredicates Evaluate(bool aRunning) const;

    // The caption of UpdateTitle (version "5.5.5"); empty without a database.
    QString TitleText(const QString &aVersion) const;

    // Resets the results of runs whose substance changed in the library or is
    // gone from it, and forgets a substance the library no longer knows.
    void CheckSubstanceChecksums(TKEMOInterface &aKEMO);
    // CheckRunResultFlags on every run of the current project.
    void CheckAllRunResultFlags();
    // Makes the current run's result columns agree with its files.
    void CheckRunResultFlags();

private:
    TTableDataset *OpenRuns() const;
    // aColumn says "Available" (any case) and the run's file is there.
    bool ResultsAvailable(const char *aColumn, bool (*aFileExists)(const QString &, int)) const;
    // Calls aStep on every run of the current project in RUNID order and
    // returns to the run that was current.
    void WalkRuns(const std::function<void()> &aStep);
    void ResetResultColumn(const char *aColumn, const QString &aResetValue);
    int CurrentRunID() const;
    QString DBPath() const;

    TdmVados &FDM;
    TDACDatabase *FDB = nullptr;
    std::function<void(bool)> FWalkObserver;
};
