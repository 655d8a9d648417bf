/*
 * Runs the model once per parameter point and turns the outputs into predictions, from which
 * Residuals forms the weighted differences. Predict works in phases that must keep their order:
 * store print settings and overrides in a transaction, write the input files, roll back, run the
 * batch, then read the outputs in parallel. Folders, models, readers and results share one index,
 * that of the point. The run counter carries on across calls and numbers the scratch folders.
 */
#include "TrialRuns.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "RunFolders.h"
#include "RunOverrides.h"
#include "RunValues.h"
#include "TrialOutput.h"
#include "VADOSModel.h"
#include "VADOSModelList.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <future>
#include <memory>

namespace
{

// Writes and rolls back: the trial settings exist only while the input files are written.
class TRolledBackTransaction
{
public:
    explicit TRolledBackTransaction(TdmVados &aDM) : FDatabase(aDM.GetFDConnection())
    {
        // The destructor can only undo the trial settings if a transaction was really started;
        // otherwise they would stay in the run.
        TRAXO_ASSERT(FDatabase.transaction(),
                     QStringLiteral("TTrialRuns : the trials need a transaction of their own"));
    }
    // Nothing here ever commits, so the settings are undone both at the normal end of the block
    // and when an exception leaves it.
    ~TRolledBackTransaction() { FDatabase.rollback(); }
    TRolledBackTransaction(const TRolledBackTransaction &) = delete;
    TRolledBackTransaction &operator=(const TRolledBackTransaction &) = delete;

    // Values are bound by position, so their order must follow the question marks in aSQL.
    void Execute(const QString &aSQL, const QVariantList &aValues)
    {
        QSqlQuery query(FDatabase);
        query.prepare(aSQL);
        for (const QVariant &value : aValues)
            query.addBindValue(value);
        if (!query.exec())
            throw EDatabaseError(QStringLiteral("%1, SQL=\"%2\"").arg(query.lastError().text(), aSQL));
    }

private:
    // A copied QSqlDatabase refers to the same connection, so these statements belong to the
    // transaction the data module's connection is in.
    QSqlDatabase FDatabase;
};

// The first lines of a failed trial's error listing, for the message.
QString ListingText(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Reads at most 2000 bytes to keep the message short. An unreadable listing gives an empty
    // text, so the trial's failure is still the error reported.
    return QString::fromLatin1(file.read(2000)).trimmed();
}

} // namespace

// The run's start is read once here, so the reader threads in Predict can use it without touching
// the database.
TTrialRuns::TTrialRuns(TdmVados &aDM, int aBaseRunID, QList<TFitParameter> aParameters,
                       QList<TObservation> aObservations, QString aScratchDir, int aCores)
    : FDM(aDM), FBaseRunID(aBaseRunID), FParameters(std::move(aParameters)),
      FObservations(std::move(aObservations)),
      FScratchDir(QDir(aScratchDir).absolutePath() + QLatin1Char('/')), FCores(std::max(1, aCores)),
      FRunStart(TRunValues(aDM, aBaseRunID).Date(QStringLiteral("TIMSTART")))
{
}

std::vector<std::vector<double>> TTrialRuns::Predict(const std::vector<std::vector<double>> &aPoints)
{
    // Sets, because several observations may share a depth or a date and each should be printed
    // once. The depth is DepthBottom, the one TTrialOutput looks up for fluxes.
    QSet<double> depths;
    QSet<QDate> profileDates;
    bool fluxes = false, profiles = false;
    for (const TObservation &observation : FObservations) {
        if (observation.Quantity == TObservedQuantity::oqContent) {
            profileDates << observation.End;
            profiles = true;
        } else {
            depths << observation.DepthBottom;
            fluxes = true;
        }
    }

    std::vector<QString> folders;
    // Declared outside the transaction's block because the models are run after that block has
    // ended.
    auto batch = std::make_unique<TVADOSModelList>(true);
    batch->SetCoresToUseCount(FCores);
    {
        TRolledBackTransaction trial(FDM);
        const QVariant run(FBaseRunID);
        // Daily records with ten digits for the finite differences, R.out kept after the run.
        trial.Execute(
            QStringLiteral("UPDATE RUNS SET OPTDELTIMPRNCODE = 'Day', DELTIMPRN = 1, DETAILEDOUTPUT = 'Yes', "
                           "OPTOUTPUTDEPTHTYPECODE = 'Other', REALFORMAT = 'G18.10' WHERE RUNID = ?"),
            {run});
        trial.Execute(QStringLiteral("DELETE FROM RUNPRINTOUTPUTDEPTHS WHERE RUNID = ?"), {run});
        for (const double depth : depths)
            trial.Execute(
                QStringLiteral("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (?, ?)"),
                {run, depth});
        trial.Execute(QStringLiteral("DELETE FROM RUNPRINTVERTPROFDATES WHERE RUNID = ?"), {run});
        for (const QDate &date : profileDates)
            trial.Execute(
                QStringLiteral("INSERT INTO RUNPRINTVERTPROFDATES (RUNID, OUTPUTDATE) VALUES (?, ?)"),
                {run, date});
        // Switches on only what the observations use: with contents alone, the profile variable is
        // "Yes" and both flux variables are "No".
        trial.Execute(
            QStringLiteral(
                "UPDATE RUNPRINTVARIABLES SET FLVLIQ = ?, FLMSYS = ?, CONSYS_VPRF = ? WHERE RUNID = ?"),
            {fluxes ? "Yes" : "No", fluxes ? "Yes" : "No", profiles ? "Yes" : "No", run});

        for (const std::vector<double> &point : aPoints) {
            TRAXO_ASSERT(point.size() == size_t(FParameters.size()),
                         QStringLiteral("TTrialRuns.Predict : a point needs one value per parameter"));
            TRunOverrideSet values;
            for (int i = 0; i < FParameters.size(); ++i)
                values.Add(TSubstanceOverride{FParameters[i].SubstanceGUID, FParameters[i].Attribute,
                                              point[size_t(i)]});
            // Must come before CreateInputFile, because the compound section reads the overrides
            // back from the data module while the file is being written.
            StoreRunOverrides(FDM, FBaseRunID, values, false);
            // The counter rises before use, so the first folder is "trial1/". A folder left by an
            // earlier fit is emptied first, so that an old output cannot be taken for this
            // trial's.
            const QString folder = FScratchDir + QStringLiteral("trial%1/").arg(++FRunCount);
            QDir(folder).removeRecursively();
            if (!QDir().mkpath(folder))
                throw EInOutError(QStringLiteral("Cannot create the folder \"%1\"").arg(folder), QString(),
                                  0);
            auto model = std::make_unique<TVADOSModel>(FDM, FBaseRunID, 0, false);
            model->SetRunFolder(folder);
            if (!FKernelExePath.isEmpty())
                model->SetKernelExePath(FKernelExePath);
            model->CreateInputFile();
            // The local pointer gives up the model here. Model and folder are added together,
            // which keeps index k valid for both after the run.
            batch->Add(model.release());
            folders.push_back(folder);
        }
    }
    // Runs after the rollback: by now each trial's settings live in its own input file, and the
    // database holds the base run's again.
    batch->Run();

    // The outputs are read on as many threads as the kernels ran on: a trial's R.out takes about half
    // the time of its kernel.
    std::vector<std::future<std::vector<double>>> readers;
    for (size_t k = 0; k < folders.size(); ++k) {
        const TVADOSModel *model = batch->GetObjectToRun(int(k));
        const QString name = QString::number(FBaseRunID);
        // Checked before the output is opened, since a failed run may have left none or only a
        // part. The exception leaves the folders in place, and the futures already started by
        // std::async wait for their threads on destruction.
        if (model->ModelRunState() != mrsFinished)
            throw ETraxoError(QStringLiteral("A trial run of the fit failed (state %1) in \"%2\":\n%3")
                                  .arg(model->ModelRunState())
                                  .arg(folders[k], ListingText(FolderFilePath(folders[k], name + ".ERR"))));
        // The path is captured by value because the thread outlives this loop pass. The threads
        // share only FObservations and FRunStart, which they just read.
        readers.push_back(
            std::async(std::launch::async, [this, path = FolderFilePath(folders[k], name + ".out")] {
                const TTrialOutput output(path);
                std::vector<double> predicted;
                predicted.reserve(size_t(FObservations.size()));
                for (const TObservation &observation : FObservations)
                    predicted.push_back(output.Predicted(observation, FRunStart));
                return predicted;
            }));
    }
    std::vector<std::vector<double>> predictions;
    // get waits for the reader and rethrows its exception on this thread. Results are collected by
    // index, so they follow aPoints whatever order the readers finish in, and a folder is removed
    // only after its output was read.
    for (size_t k = 0; k < readers.size(); ++k) {
        predictions.push_back(readers[k].get());
        QDir(folders[k]).removeRecursively();
    }
    return predictions;
}

std::vector<double> TTrialRuns::Residuals(const std::vector<double> &aPredicted) const
{
    std::vector<double> residuals;
    residuals.reserve(aPredicted.size());
    // aPredicted needs one value per observation, in the order Predict returns them. A weight of
    // 2, a prediction of 5 and an observed value of 4 give a residual of 2.
    for (int i = 0; i < FObservations.size(); ++i)
        residuals.push_back(FObservations[i].Weight * (aPredicted[size_t(i)] - FObservations[i].Value));
    return residuals;
}
