/*
 * Checks the attributes' texts and the measurement file against the base run and builds the trial
 * runs only when neither has a fault.
 */
#include "FitJob.h"

#include "DataModule.h"

#include "FitErrors.h"
#include "FitParameters.h"
#include "Measurements.h"
#include "RunOverrideScope.h"
#include "TempFiles.h"

TFitJob::TFitJob(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID)
    : FDM(aDM), FKEMO(aKEMO), FBaseRunID(aBaseRunID)
{
}

TFitJob::~TFitJob() = default;

QStringList TFitJob::Prepare(const QStringList &aVaried, const QString &aMeasurementPath, int aCores)
{
    // An earlier preparation is dropped first, so after faults there are no trial runs left and
    // Trials() must not be called.
    FTrials.reset();
    QStringList faults;
    const TRunOverrideScope scope = TRunOverrideScope::OfRun(FDM, FKEMO, FBaseRunID);
    const TRunOverrideSet own = ReadRunOverrides(FDM, FBaseRunID);
    QList<TFitParameter> parameters;
    for (const QString &text : aVaried) {
        try {
            parameters << ParseFitParameter(scope, FKEMO, own, text);
        } catch (const EFitDefinitionError &error) {
            faults << error.message();
        }
    }
    // Checked only when every text could be read: a single faulty text would otherwise leave the
    // list empty and add the misleading complaint that no attribute was named.
    if (faults.isEmpty()) {
        try {
            CheckFitParameters(parameters);
        } catch (const EFitDefinitionError &error) {
            faults << error.message();
        }
    }
    TMeasurementFile measurements;
    if (!measurements.Read(aMeasurementPath, TMeasurementContext::OfRun(FDM, FKEMO, FBaseRunID)))
        faults << measurements.Faults();
    if (faults.isEmpty())
        FTrials = std::make_unique<TTrialRuns>(FDM, FBaseRunID, parameters, measurements.Observations(),
                                               CreatePrivateTmpDir(), aCores);
    return faults;
}
