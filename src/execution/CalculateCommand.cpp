#include "CalculateCommand.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunFolders.h"
#include "RunInputChecks.h"
#include "RunOutcome.h"
#include "RunResultFiles.h"
#include "SlurmModelList.h"
#include "TableSchema.h"
#include "UserInteraction.h"
#include "VADOSModel.h"
#include "WeatherFiles.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace
{

const QString Runs = QStringLiteral("RUNS");
const QString NotAvailable = QStringLiteral("NotAvailable");

// The declared length of a text column; a column the engine does not know is an internal error.
int DeclaredTextSize(const QSqlDatabase &aDatabase, const QString &aTable, const QString &aColumn)
{
    const int size = DeclaredTextLength(aDatabase, aTable, aColumn);
    if (size < 0)
        RaiseInternalError(QStringLiteral("6C1D2F0B-84A3-4E55-9B0E-3F7A92C41D18"));
    return size;
}

// The outcome of a run that did not end cleanly: the error text stored and
// the kind of message shown for it (once per Calculate).
struct TFailure {
    QString Text;
    TMessageKind Kind;
};

TFailure FailureOf(int aModelRunState)
{
    switch (aModelRunState) {
    case mrsNotCreated:
        return {QStringLiteral("Run interrupted, could not create process"), TMessageKind::mkError};
    case mrsBrokenOff:
        return {QStringLiteral("Run interrupted, possibly by ^C from keyboard"), TMessageKind::mkWarning};
    default:
        return {QStringLiteral("Internal error: unknown model state"), TMessageKind::mkError};
    }
}

// One stage of a batch in one transaction: one forced write of the database
// instead of one per post, and no transaction of its own for each of the
// input-file writers' reads. What was posted is committed on every path out,
// so runs cleared before a failing input file stay cleared.
class TBatchTransaction
{
public:
    explicit TBatchTransaction(TdmVados &aDM)
        : FDatabase(aDM.GetFDConnection()), FOwn(FDatabase.transaction())
    {
    }
    ~TBatchTransaction()
    {
        if (FOwn)
            FDatabase.commit();
    }
    TBatchTransaction(const TBatchTransaction &) = delete;
    TBatchTransaction &operator=(const TBatchTransaction &) = delete;

    void Commit()
    {
        if (FOwn && !FDatabase.commit())
            throw EDatabaseError(QStringLiteral("TCalculateCommand : the results could not be committed: ") +
                                 FDatabase.lastError().text());
        FOwn = false;
    }

private:
    QSqlDatabase FDatabase;
    bool FOwn;
};

} // namespace

TCalculateHost::~TCalculateHost() = default;

TCalculateCommand::TCalculateCommand(TdmVados &aDM, TCalculateHost &aHost) : FDM(aDM), FHost(aHost) {}

int TCalculateCommand::SelectedRunCount()
{
    if (!FDM.DBConnected())
        return -1;
    return int(SelectedRunIDs().size());
}

// The selected runs of the current project in RUNID order; the rows are read
// in memory, so the current row (and a grid showing it) does not move.
QList<int> TCalculateCommand::SelectedRunIDs()
{
    TTableDataset &runs = FDM.Table(Runs);
    if (!runs.Active())
        FDM.OpenOrRefresh(runs);
    QList<int> ids;
    for (int row = 0; row < runs.RecordCount(); ++row)
        if (IsYes(runs.ValueAt(row, QStringLiteral("SELECTEDFOREXECUTION"))))
            ids << runs.ValueAt(row, QStringLiteral("RUNID")).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool TCalculateCommand::CheckSubstancesComplete(const QList<TKEMOAttributeList> &aSubstances)
{
    TTableDataset &runs = FDM.Table(Runs);
    QStringList incomplete;
    for (int row = 0; row < runs.RecordCount(); ++row) {
        if (!IsYes(runs.ValueAt(row, QStringLiteral("SELECTEDFOREXECUTION"))))
            continue;
        const QString guid = runs.ValueAt(row, QStringLiteral("SUBSTANCEGUID")).toString();
        for (const TKEMOAttributeList &substance : aSubstances) {
            if (substance.Value(KEMOConstants::AttrSubstanceGUID) != guid ||
                KEMOSubstanceCompleteStrict(TKEMOInterface::GetSingleton(), substance))
                continue;
            const QString text = QStringLiteral("%1 (%2)").arg(
                substance.Value(KEMOConstants::AttrSubstanceCode), substance.Value(KEMOConstants::AttrName));
            if (!incomplete.contains(text))
                incomplete << text;
            break;
        }
    }
    if (incomplete.isEmpty())
        return true;
    UserInteraction().Error(QStringLiteral("The following substances (used in runs) are incomplete:\r\r") +
                            incomplete.join(QLatin1Char('\r')));
    return false;
}

bool TCalculateCommand::CheckRunsWritable(const QList<TKEMOAttributeList> &aSubstances)
{
    QStringList known;
    for (const TKEMOAttributeList &substance : aSubstances)
        known << substance.Value(KEMOConstants::AttrSubstanceGUID);
    const QStringList problems = RunInputProblems(FDM, SelectedRunIDs(), known);
    if (problems.isEmpty())
        return true;
    UserInteraction().Error(
        QStringLiteral("These selected runs cannot be calculated, nothing was changed:\r\r") +
        problems.join(QLatin1Char('\r')) +
        QStringLiteral("\r\rComplete them in the run editor, or deselect them."));
    return false;
}

QString TCalculateCommand::ReadModelErrorText(int aRunID)
{
    const QString dbPath = FDM.getdbDirFileNameExt();
    return ModelErrorText(ErrFilePath(dbPath, aRunID),
                          DeclaredTextSize(FDM.GetFDConnection(), Runs, QStringLiteral("MODELERRORTEXT")));
}

void TCalculateCommand::Execute()
{
    TBusyCursor busy;
    TTableDataset &runs = FDM.Table(Runs);
    if (runs.IsEditing())
        runs.Post(); // the data module asks; Cancel or No ends the command with its silent abort
    else
        FDM.ProtectTables();

    const bool onlyInputFiles = FHost.OnlyInputFiles();
    const QList<int> selected = SelectedRunIDs();
    if (selected.isEmpty()) {
        UserInteraction().Error(
            QStringLiteral("No runs selected in this project. Select a run by double clicking on the grid."));
        throw EAbort();
    }
    if (onlyInputFiles && UserInteraction().ShowMessage(
                              TMessageKind::mkWarning, QStringLiteral("Only input files will be generated !"),
                              mbOK | mbCancel, mbOK) != mbOK)
        throw EAbort();
    const QList<TKEMOAttributeList> substances = FHost.Substances();
    if (!CheckSubstancesComplete(substances) || !CheckRunsWritable(substances))
        throw EAbort();

    TCalculateOptions options;
    options.OnSlurm = FSlurm.has_value();
    if (onlyInputFiles && selected.size() > 1)
        options.CoresToUse = -1;
    if (selected.size() > 1 && !onlyInputFiles) {
        const int machineCores = TVADOSModelList::MachineCoreCount();
        const QStringList choices = TVADOSModelList::CoreChoices(machineCores);
        options.WindowType = 1;
        options.CoresToUse = TVADOSModelList::DefaultCoresToUse(machineCores);
        if (!FHost.AskRunOptions(choices, options))
            throw EAbort();
        options.OnSlurm = options.OnSlurm || FSlurm.has_value();
    }

    TBusyCursor busyAgain;
    const int currentRunID = runs.IsEmpty() ? -1 : runs.AsInteger(QStringLiteral("RUNID"));
    // Stations shared by several runs are read and formatted once for the whole batch.
    TDataFileCacheScope dataFiles(FDM);
    try {
        if (onlyInputFiles)
            WriteInputFilesOnly(selected, options);
        else
            RunKernels(selected, options);
    } catch (...) {
        ReturnToRun(currentRunID);
        throw;
    }
    ReturnToRun(currentRunID);
}

void TCalculateCommand::WriteInputFilesOnly(const QList<int> &aRunIDs, const TCalculateOptions &aOptions)
{
    int written = 0;
    {
        TProgressScope progress(QStringLiteral("Writing input files"), int(aRunIDs.size()));
        // The writers' many small reads share one transaction instead of one each.
        TBatchTransaction reads(FDM);
        // A cancel stops before the next run: every run is written whole or not at all.
        for (; written < aRunIDs.size() && progress.Step(written); ++written) {
            TVADOSModel model(FDM, aRunIDs[written], aOptions.WindowType, aOptions.StopOnError);
            model.CreateInputFile();
        }
    }
    UserInteraction().ProcessEvents();
    if (written < aRunIDs.size())
        UserInteraction().Information(
            QStringLiteral(
                "Writing the input files was cancelled: %1 of the %2 selected runs have their input "
                "file written.")
                .arg(written)
                .arg(aRunIDs.size()));
}

void TCalculateCommand::RunKernels(const QList<int> &aRunIDs, const TCalculateOptions &aOptions)
{
    const std::unique_ptr<TModelBatch> batch = NewBatch(aOptions);
    TModelBatch &models = *batch;
    // The cleared results are on the disk before the first run folder is emptied, so a kill at any moment
    // leaves each run either as recorded or "NotAvailable" and still selected.
    const QList<TRunResultColumns> stored = ClearStoredResults(aRunIDs);
    const QString dbPath = FDM.getdbDirFileNameExt();
    int prepared = 0;
    try {
        TProgressScope progress(QStringLiteral("Writing input files"), int(aRunIDs.size()));
        // The writers' many small reads share one transaction instead of one each.
        TBatchTransaction reads(FDM);
        // A cancel stops before the next run: every run is written whole, or its folder is left untouched.
        for (; prepared < aRunIDs.size() && progress.Step(prepared); ++prepared) {
            ClearRunDir(dbPath, aRunIDs[prepared]);
            auto model = std::make_unique<TVADOSModel>(FDM, aRunIDs[prepared], aOptions.WindowType,
                                                       aOptions.StopOnError);
            if (!FKernelExePath.isEmpty())
                model->SetKernelExePath(FKernelExePath);
            model->CreateInputFile();
            models.Add(model.release());
        }
    } catch (...) {
        // The failing run's folder may be half emptied: it stays cleared; the runs after it were not touched.
        try {
            RestoreStoredResults(aRunIDs.mid(prepared + 1), stored.mid(prepared + 1));
        } catch (...) {
            // They stay "NotAvailable" and selected, which is safe; the first error is the one to report.
        }
        throw;
    }
    RestoreStoredResults(aRunIDs.mid(prepared), stored.mid(prepared));
    if (prepared == 0) {
        UserInteraction().Information(QStringLiteral("Calculate was cancelled; no run was changed."));
        throw EAbort();
    }
    if (prepared < aRunIDs.size())
        UserInteraction().Information(
            QStringLiteral("Writing the input files was cancelled: the first %1 of the %2 selected runs are "
                           "calculated, the others were left as they were.")
                .arg(prepared)
                .arg(aRunIDs.size()));

    FHost.SetModelRunning(true);
    // Runs that finished are recorded as the batch reports their ends, at most once a second (each
    // recording is a forced write), so a kill later in a long batch does not take their results with
    // it; failures are recorded at the end, with their messages.
    QSet<int> recorded;
    QElapsedTimer sinceRecorded;
    try {
        models.Run([&](const TBatchProgress &aProgress) {
            if (!sinceRecorded.isValid() || sinceRecorded.elapsed() >= 1000) {
                const qsizetype before = recorded.size();
                RecordFinishedRuns(models, recorded);
                if (recorded.size() > before)
                    sinceRecorded.start();
            }
            FHost.BatchProgress(aProgress);
        });
    } catch (const EBatchNotStarted &) {
        // No run started: they stay cleared and selected, and the message says what to change.
        FHost.SetModelRunning(false);
        FHost.RefreshControls();
        throw;
    } catch (const ETraxoError &) {
        // A run that failed with stop on error ended the batch; each run's state says what is recorded.
    }
    FHost.SetModelRunning(false);
    FHost.RefreshControls();

    QSet<int> shownStates;
    TBatchTransaction outcomes(FDM);
    for (int index = 0; index < models.Count(); ++index)
        if (!recorded.contains(index))
            RecordOutcome(*models.GetObjectToRun(index), aOptions.StopOnError, shownStates);
    outcomes.Commit();
    FHost.ShowRunStatusPage();
}

void TCalculateCommand::RecordFinishedRuns(const TModelBatch &aModels, QSet<int> &aRecorded)
{
    QList<int> finished;
    for (int index = 0; index < aModels.Count(); ++index)
        if (!aRecorded.contains(index) && aModels.Ended(index) &&
            aModels.GetObjectToRun(index)->ModelRunState() == mrsFinished)
            finished << index;
    if (finished.isEmpty())
        return;
    TTableDataset &runs = FDM.Table(Runs);
    const QVariant current =
        runs.Active() && !runs.IsEmpty() ? runs.Value(QStringLiteral("RUNID")) : QVariant();
    TBatchTransaction transaction(FDM);
    QSet<int> noMessages; // a finished run has none to show
    for (const int index : finished) {
        RecordOutcome(*aModels.GetObjectToRun(index), false, noMessages);
        aRecorded.insert(index);
    }
    transaction.Commit();
    if (current.isValid())
        runs.Locate(QStringLiteral("RUNID"), current);
}

QList<TRunResultColumns> TCalculateCommand::ClearStoredResults(const QList<int> &aRunIDs)
{
    TTableDataset &runs = FDM.Table(Runs);
    QList<TRunResultColumns> stored;
    TBatchTransaction clears(FDM);
    for (const int runID : aRunIDs) {
        if (!runs.Locate(QStringLiteral("RUNID"), runID))
            RaiseInternalError(QStringLiteral("5D0C9E27-3B41-4A8F-9E62-C07A1B4F8D93"));
        stored << ReadRunResultColumns(FDM);
        WriteRunResultColumns(FDM, TRunResultColumns::Cleared(), true);
    }
    clears.Commit();
    return stored;
}

void TCalculateCommand::RestoreStoredResults(const QList<int> &aRunIDs,
                                             const QList<TRunResultColumns> &aStored)
{
    if (aRunIDs.isEmpty())
        return;
    TTableDataset &runs = FDM.Table(Runs);
    if (runs.IsEditing())
        runs.Cancel();
    TBatchTransaction restores(FDM);
    for (int index = 0; index < aRunIDs.size(); ++index)
        if (runs.Locate(QStringLiteral("RUNID"), aRunIDs[index]))
            WriteRunResultColumns(FDM, aStored[index], true);
    restores.Commit();
}

std::unique_ptr<TModelBatch> TCalculateCommand::NewBatch(const TCalculateOptions &aOptions)
{
    if (aOptions.OnSlurm)
        // Beside the database, where the run folders are: the nodes must see both.
        return std::make_unique<TSlurmModelList>(FSlurm.value_or(TSlurmSettings::FromUserSettings()),
                                                 RunTempDir(FDM.getdbDirFileNameExt()) +
                                                     QStringLiteral("/Slurm"));
    auto models = std::make_unique<TVADOSModelList>(true);
    models->SetCoresToUseCount(aOptions.CoresToUse);
    return models;
}

// Deletes the current run's output files and marks its results as not available.
void TCalculateCommand::RecordOutcome(const TVADOSModel &aModel, bool aStopOnError, QSet<int> &aShownStates)
{
    const QString dbPath = FDM.getdbDirFileNameExt();
    const int runID = aModel.RunID();
    const int state = aModel.ModelRunState();
    TTableDataset &runs = FDM.Table(Runs);
    if (!runs.Locate(QStringLiteral("RUNID"), runID))
        RaiseInternalError(QStringLiteral("0E5B7A43-2C9D-4F61-A8D0-71B3E96F2C05"));
    FDM.UnProtectTables();
    runs.Edit();
    runs.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("No"));

    auto showOnce = [&aShownStates, state](TMessageKind aKind, const QString &aText) {
        if (aShownStates.contains(state))
            return;
        aShownStates.insert(state);
        UserInteraction().ProcessEvents();
        UserInteraction().ShowMessage(aKind, aText, mbOK, mbOK);
    };
    auto markError = [&runs](const QString &aErrorText) {
        runs.SetValue(QStringLiteral("RESULTSSUMMARY"), QStringLiteral("Error"));
        runs.SetValue(QStringLiteral("RESULTSDETAILED"), QStringLiteral("Error"));
        runs.SetValue(QStringLiteral("MODELERRORTEXT"), aErrorText);
        runs.SetValue(QStringLiteral("RESULTSREPORT"), QStringLiteral("No"));
    };

    // A run whose files cannot be read is recorded as failed, with the reason; the batch's other runs
    // are recorded all the same.
    try {
        switch (state) {
        case mrsNotRun:
            // Left selected; a cluster may say why it did not run.
            if (!aModel.OutcomeNote().isEmpty())
                showOnce(TMessageKind::mkWarning, aModel.OutcomeNote());
            break;
        case mrsFinished:
            if (SumFileExists(dbPath, runID))
                runs.SetValue(QStringLiteral("RESULTSSUMMARY"), QStringLiteral("Available"));
            if (OutFileExists(dbPath, runID))
                runs.SetValue(QStringLiteral("RESULTSDETAILED"), QStringLiteral("Available"));
            runs.SetValue(QStringLiteral("MODELERRORTEXT"), QString());
            runs.SetValue(QStringLiteral("RESULTSREPORT"), SummaryHasReport(SumFilePath(dbPath, runID))
                                                               ? QStringLiteral("Yes")
                                                               : QStringLiteral("No"));
            runs.SetValue(QStringLiteral("SELECTEDFOREXECUTION"), QStringLiteral(" "));
            break;
        case mrsErrorListing: {
            const QString listing = ReadModelErrorText(runID);
            markError(listing);
            if (aStopOnError)
                showOnce(TMessageKind::mkError, listing);
            break;
        }
        default: {
            TFailure failure = FailureOf(state);
            if (!aModel.OutcomeNote().isEmpty())
                failure.Text = aModel.OutcomeNote();
            markError(failure.Text);
            showOnce(failure.Kind, failure.Text);
            break;
        }
        }
    } catch (const ETraxoError &error) {
        const QString text =
            QStringLiteral("The results of run %1 could not be read:\r%2\r\rCheck the files of the run "
                           "folder \"%3\" and calculate the run again.")
                .arg(QString::number(runID), error.message(), RunDirPath(dbPath, runID));
        markError(text);
        UserInteraction().Error(text);
    }
    FDM.UnProtectTables();
    runs.Post();
    FHost.RunRecorded(runID, state);
}

void TCalculateCommand::ReturnToRun(int aRunID)
{
    TTableDataset &runs = FDM.Table(Runs);
    if (runs.IsEditing())
        runs.Cancel();
    runs.ClearFilter();
    runs.SetFiltered(false);
    FDM.OpenOrRefresh(runs);
    if (aRunID >= 0)
        runs.Locate(QStringLiteral("RUNID"), aRunID);
    FDM.ProtectTables();
    FHost.RefreshControls();
}
