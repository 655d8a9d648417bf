/*
 * Answers questions about the connected database and the current run, builds the caption texts,
 * and corrects run rows that no longer agree with the substance library or the result files. The
 * run predicates start from OpenRuns, which gives nullptr without a connection or with RUNS
 * closed, so they have a defined answer in that state. Both checks over all runs go through
 * WalkRuns, which moves the RUNS dataset itself; each step therefore works on whatever row is
 * current. Corrections lift the table protection, change columns and post only when an edit is
 * open.
 */
#include "MainWindowState.h"

#include "DACDatabase.h"
#include "DataModule.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "RunResultFiles.h"

QString ConnectedCaption(const QString &aTitle, const QString &aDBPath, bool aLastOpened)
{
    return aLastOpened ? QStringLiteral("%1 - %2 (Last opened)").arg(aTitle, aDBPath)
                       : QStringLiteral("%1 - %2").arg(aTitle, aDBPath);
}

QString NoDatabaseCaption(const QString &aTitle)
{
    return QStringLiteral("%1 - (No database open)").arg(aTitle);
}

QString MainTitle(const QString &aTitle, const QString &aVersion, const QString &aDBPath,
                  const QString &aProjectDescription)
{
    // All four texts go in through one arg call, so a percent sign in a path or description is not
    // taken for a place to fill.
    return QStringLiteral("%1 %2 - Database: %3, Project: %4")
        .arg(aTitle, aVersion, aDBPath, aProjectDescription);
}

QString NoRunsYetText()
{
    return QStringLiteral("No runs yet in project, create new runs by clicking the Wizard button.");
}

TMainWindowState::TMainWindowState(TdmVados &aDM) : FDM(aDM) {}

bool TMainWindowState::DatabaseConnected() const
{
    // The pointer is tested first because nullptr is the normal state before SetDB is called.
    return FDB && FDB->Connected();
}

TTableDataset *TMainWindowState::OpenRuns() const
{
    if (!DatabaseConnected())
        return nullptr;
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    return runs.Active() ? &runs : nullptr;
}

int TMainWindowState::RunCount() const
{
    // -1 keeps "no open runs" apart from 0, an open project that has no runs.
    const TTableDataset *runs = OpenRuns();
    // The dataset counts a row being inserted among its rows.
    return runs ? runs->RecordCount() : -1;
}

int TMainWindowState::CurrentRunID() const
{
    // Does not test whether RUNS is open; the predicates that use it call OpenRuns first.
    return FDM.Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID"));
}

QString TMainWindowState::DBPath() const
{
    return FDM.getdbDirFileNameExt();
}

bool TMainWindowState::IsRestrictedRun() const
{
    const TTableDataset *runs = OpenRuns();
    // Without open runs the answer is true, whereas the other run predicates answer false.
    return !runs || IsYes(runs->Value(QStringLiteral("ISRESTRICTEDRUN")));
}

bool TMainWindowState::ResultsAvailable(const char *aColumn, bool (*aFileExists)(const QString &, int)) const
{
    const TTableDataset *runs = OpenRuns();
    // The column is compared first, so the disk is consulted only for a run that claims to have
    // results.
    return runs &&
           runs->AsString(QLatin1String(aColumn)).compare(QLatin1String("Available"), Qt::CaseInsensitive) ==
               0 &&
           aFileExists(DBPath(), CurrentRunID());
}

bool TMainWindowState::SummaryResultsAvailable() const
{
    return ResultsAvailable("RESULTSSUMMARY", &SumFileExists);
}

bool TMainWindowState::DetailedResultsAvailable() const
{
    return ResultsAvailable("RESULTSDETAILED", &OutFileExists);
}

bool TMainWindowState::ReportAvailable() const
{
    const TTableDataset *runs = OpenRuns();
    // The report is looked for in the run's summary file, not in a file of its own.
    return runs && IsYes(runs->Value(QStringLiteral("RESULTSREPORT"))) &&
           SummaryHasReport(SumFilePath(DBPath(), CurrentRunID()));
}

bool TMainWindowState::LogFileExists() const
{
    // The leading :: selects the free function; without it the name would find this method, which
    // takes no arguments.
    return OpenRuns() && ::LogFileExists(DBPath(), CurrentRunID());
}

bool TMainWindowState::ErrorFileExists() const
{
    return OpenRuns() && ErrFileExists(DBPath(), CurrentRunID());
}

bool TMainWindowState::DetailedOutputRequested() const
{
    const TTableDataset *runs = OpenRuns();
    return runs && IsYes(runs->Value(QStringLiteral("DETAILEDOUTPUT")));
}

bool TMainWindowState::IsGroundWaterExposure() const
{
    const TTableDataset *runs = OpenRuns();
    return runs && runs->AsString(QStringLiteral("OPTEXPOSURETYPECODE"))
                           .compare(QLatin1String("GROUNDWATER"), Qt::CaseInsensitive) == 0;
}

TMainPredicates TMainWindowState::Evaluate(bool aRunning) const
{
    // File predicates that are not evaluated below keep their default, so with a RunCount of 0 or
    // -1 they are all false.
    TMainPredicates p;
    p.Running = aRunning;
    p.Connected = DatabaseConnected();
    p.RunCount = RunCount();
    // The file tests only mean something on an existing run.
    if (p.RunCount > 0) {
        p.SummaryResultsAvailable = SummaryResultsAvailable();
        p.DetailedResultsAvailable = DetailedResultsAvailable();
        p.ReportAvailable = ReportAvailable();
        p.LogFileExists = LogFileExists();
        p.ErrorFileExists = ErrorFileExists();
    }
    return p;
}

QString TMainWindowState::TitleText(const QString &aVersion) const
{
    if (!DatabaseConnected())
        return {};
    const TTableDataset &projects = FDM.Table(QStringLiteral("PROJECTS"));
    // With PROJECTS closed the title is still built, with an empty project part.
    return MainTitle(ApplicationTitle, aVersion, FDB->DBPathOrig(),
                     projects.Active() ? projects.AsString(QStringLiteral("DESCRIPTION")) : QString());
}

void TMainWindowState::WalkRuns(const std::function<void()> &aStep)
{
    TTableDataset *runs = OpenRuns();
    if (!runs)
        return;
    // Reports the walk's start and end to the observer. The end comes from the destructor, so a
    // grid hidden for the walk is shown again even when aStep throws.
    struct TWalk {
        const std::function<void(bool)> &Observer;
        explicit TWalk(const std::function<void(bool)> &aObserver) : Observer(aObserver)
        {
            if (Observer)
                Observer(true);
        }
        ~TWalk()
        {
            if (Observer)
                Observer(false);
        }
    } walk(FWalkObserver);
    // The run is remembered by its ID, so that Locate can find it again after the steps have
    // edited and posted rows.
    const QVariant remembered = runs->Value(QStringLiteral("RUNID"));
    runs->First();
    while (!runs->Eof()) {
        aStep();
        runs->Next();
    }
    // This runs before the guard is destroyed, so the observer hears false only once the dataset
    // is back on its run.
    if (!remembered.isNull())
        runs->Locate(QStringLiteral("RUNID"), remembered);
}

void TMainWindowState::CheckSubstanceChecksums(TKEMOInterface &aKEMO)
{
    TKEMOChecksumCache library; // the library does not change during the walk
    WalkRuns([&]() {
        TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
        const TRunSubstanceVerdict verdict =
            KEMOCheckRunSubstance(aKEMO, runs.AsString(QStringLiteral("SUBSTANCEGUID")),
                                  runs.AsString(QStringLiteral("SUBSTANCECHECKSUM")), &library);
        // Ends the step for this run only; the walk goes on with the next one.
        if (verdict.Check == TRunSubstanceCheck::rcUnchanged)
            return;
        ClearRunResults(FDM, false);
        // Only values that differ are written: a run without a substance would
        // otherwise be posted, and its modification date overwritten, at every start.
        FDM.UnProtectTables();
        // A run without a substance loses its checksum, and one whose substance is gone loses the
        // GUID too. Any other verdict stores the checksum it brought along.
        switch (verdict.Check) {
        case TRunSubstanceCheck::rcNoSubstance:
            FDM.SetStringIfChanged(runs, QStringLiteral("SUBSTANCECHECKSUM"), QString());
            break;
        case TRunSubstanceCheck::rcSubstanceGone:
            FDM.SetStringIfChanged(runs, QStringLiteral("SUBSTANCEGUID"), QString());
            FDM.SetStringIfChanged(runs, QStringLiteral("SUBSTANCECHECKSUM"), QString());
            break;
        default:
            FDM.SetStringIfChanged(runs, QStringLiteral("SUBSTANCECHECKSUM"), verdict.Checksum);
            break;
        }
        if (runs.IsEditing()) {
            FDM.UnProtectTables();
            runs.Post();
        }
        FDM.ProtectTables(); // a run left unchanged must not leave the guard lifted
    });
}

void TMainWindowState::CheckAllRunResultFlags()
{
    WalkRuns([this]() { CheckRunResultFlags(); });
}

// Leaves the row in edit state without posting it, so that several resets of one run can share a
// single post by the caller.
void TMainWindowState::ResetResultColumn(const char *aColumn, const QString &aResetValue)
{
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    const QString column = QLatin1String(aColumn);
    // A column that already holds its reset value is left alone: writing it
    // again would post the run and overwrite its modification date at every
    // start, since each post sets DISABLERESULTS back to "Yes".
    if (runs.AsString(column) == aResetValue)
        return;
    FDM.UnProtectTables();
    // An earlier reset of the same run may already have opened the edit.
    if (!runs.IsEditing())
        runs.Edit();
    runs.SetValue(column, aResetValue);
    // "No" keeps the post from taking the correction for a change of the run.
    runs.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("No"));
}

// Each result column is tested on its own, and a false predicate resets it. A run marked
// "Available" whose summary file is gone gets "NotAvailable". The predicate is also false for any
// other text in the column, so such a text is replaced as well.
void TMainWindowState::CheckRunResultFlags()
{
    TTableDataset *runs = OpenRuns();
    if (!runs || runs->IsEmpty())
        return;
    const QString notAvailable = QStringLiteral("NotAvailable");
    if (!SummaryResultsAvailable())
        ResetResultColumn("RESULTSSUMMARY", notAvailable);
    if (!DetailedResultsAvailable())
        ResetResultColumn("RESULTSDETAILED", notAvailable);
    if (!ReportAvailable())
        ResetResultColumn("RESULTSREPORT", QStringLiteral("No"));
    // Still not editing means that every column already agreed, and the run is not posted at all.
    if (runs->IsEditing()) {
        FDM.UnProtectTables();
        runs->Post();
    }
}
