// Twin experiments: observations made by the real kernel from known attribute values on a two-year
// standard run (maize at Cork, EXEMPLOR with its metabolites), then fitted from starting values a
// factor of three away through the real trial runs. Also: the attributes' bounds refused with their
// messages, a fit the data cannot identify reported as such, and the base run left as it was.

#include "FitErrors.h"
#include "FitOptimiser.h"
#include "FitParameters.h"
#include "FittedRun.h"
#include "KEMOInterface.h"
#include "RunFolders.h"
#include "RunOverrideScope.h"
#include "StandardScenarioFixture.h"
#include "TrialRuns.h"
#include "VADOSModelList.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{

// The known values the observations are made with.
constexpr double ParentDT50 = 8, ParentKom = 35, MetaboliteDT50 = 15;

class FitTwinTest : public StandardScenarioTest
{
protected:
    void SetUp() override
    {
        StandardScenarioTest::SetUp();
        FRunID = NewMaizeRun("Cork", "EXEMPLOR");
        Exec(QStringLiteral("UPDATE RUNS SET TIMEND = '1902-12-31' WHERE RUNID = %1").arg(FRunID));
        FScratch = FIO.MakeDir("scratch");
    }

    TFitParameter Parameter(const QString &aText)
    {
        const TRunOverrideScope scope =
            TRunOverrideScope::OfRun(*FDM, TKEMOInterface::GetSingleton(), FRunID);
        return ParseFitParameter(scope, TKEMOInterface::GetSingleton(), {}, aText);
    }

    std::unique_ptr<TTrialRuns> Trials(const QList<TFitParameter> &aParameters,
                                       const QList<TObservation> &aObservations)
    {
        // Four cores where the machine has them: the Jacobian's columns in parallel, as users run it.
        const int cores = std::min(4, TVADOSModelList::MachineCoreCount());
        auto trials = std::make_unique<TTrialRuns>(*FDM, FRunID, aParameters, aObservations, FScratch, cores);
        trials->SetKernelExePath(qEnvironmentVariable("TRAXO_STAGE_DIR") + "/bin/vadosmodel");
        return trials;
    }

    // Contents of aCompound in three layers on eight dates after the application in mid-May.
    static QList<TObservation> Contents(const QString &aCompound)
    {
        QList<TObservation> observations;
        int line = 2;
        for (const QDate &date :
             {QDate(1901, 5, 20), QDate(1901, 5, 27), QDate(1901, 6, 3), QDate(1901, 6, 12),
              QDate(1901, 6, 24), QDate(1901, 7, 8), QDate(1901, 7, 25), QDate(1901, 8, 15)})
            for (const double top : {0.0, 0.1, 0.2}) {
                TObservation observation;
                observation.LineNumber = line++;
                observation.Quantity = TObservedQuantity::oqContent;
                observation.Compound = aCompound;
                observation.Start = observation.End = date;
                observation.DepthTop = top;
                observation.DepthBottom = top + 0.1;
                observations << observation;
            }
        return observations;
    }

    // The observations with the values the kernel gives at aTruth (natural values of aParameters).
    QList<TObservation> Twin(const QList<TFitParameter> &aParameters, QList<TObservation> aObservations,
                             const std::vector<double> &aTruth)
    {
        const std::vector<double> values = Trials(aParameters, aObservations)->Predict({aTruth}).front();
        for (int i = 0; i < aObservations.size(); ++i)
            aObservations[i].Value = values[size_t(i)];
        return aObservations;
    }

    TFitResult Fit(const QList<TFitParameter> &aParameters, const QList<TObservation> &aObservations,
                   TFitMethod aMethod)
    {
        TFitOptions options;
        options.Method = aMethod;
        options.MaxRuns = 200;
        FLastTrials = Trials(aParameters, aObservations);
        return RunFit(*FLastTrials, options);
    }

    int FRunID = -1;
    QString FScratch;
    std::unique_ptr<TTrialRuns> FLastTrials;
};

} // namespace

TEST_F(FitTwinTest, DT50AndKomAreRecoveredWithBothMethodsAndTheBaseRunIsLeftAlone)
{
    const QList<TFitParameter> truth = {Parameter("EXEMPLOR.DT50Ref=1..100"),
                                        Parameter("EXEMPLOR.KomEql=1..1000")};
    const QList<TObservation> observations = Twin(truth, Contents("EXEMPLOR"), {ParentDT50, ParentKom});
    struct TCase {
        TFitMethod Method;
        const char *DT50, *Kom; // a factor of three away, above and below
    };
    for (const TCase &c :
         {TCase{TFitMethod::fmLevenbergMarquardt, "EXEMPLOR.DT50Ref=1..100@24",
                "EXEMPLOR.KomEql=1..1000@11.6667"},
          TCase{TFitMethod::fmBobyqa, "EXEMPLOR.DT50Ref=1..100@2.6667", "EXEMPLOR.KomEql=1..1000@105"}}) {
        SCOPED_TRACE(FitMethodText(c.Method).toStdString());
        const TFitResult result = Fit({Parameter(c.DT50), Parameter(c.Kom)}, observations, c.Method);
        EXPECT_NEAR(result.Estimates[0], ParentDT50, 1e-3 * ParentDT50);
        EXPECT_NEAR(result.Estimates[1], ParentKom, 1e-3 * ParentKom);
        EXPECT_TRUE(result.Statistics.Identified);
        EXPECT_LT(result.Objective, 1e-12);
        EXPECT_GT(result.Runs, 5);
    }

    // The trials wrote nothing into the base run: no overrides, the print settings as they were, no
    // files in its folder; their scratch folders are gone.
    EXPECT_EQ(Count(QStringLiteral("RUNSUBSTANCEOVERRIDES")), 0);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT OPTDELTIMPRNCODE FROM RUNS WHERE RUNID = %1").arg(FRunID)).toString(),
        "Year");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT REALFORMAT FROM RUNS WHERE RUNID = %1").arg(FRunID)).toString(),
              "G12.4");
    EXPECT_EQ(Count(QStringLiteral("RUNPRINTVERTPROFDATES WHERE RUNID = %1").arg(FRunID)), 0);
    EXPECT_TRUE(QDir(RunDirPath(FDM->getdbDirFileNameExt(), FRunID)).isEmpty());
    EXPECT_TRUE(QDir(FScratch).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // The run made with the fitted values carries them as overrides.
    const TFitResult last =
        Fit({Parameter("EXEMPLOR.DT50Ref=1..100@24"), Parameter("EXEMPLOR.KomEql=1..1000@105")}, observations,
            TFitMethod::fmLevenbergMarquardt);
    const int made = MakeFittedRun(*FDM, *FLastTrials, last);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NAME FROM RUNS WHERE RUNID = %1").arg(made)).toString(),
              "fitted_Maize at Cork");
    const TRunOverrideSet carried = ReadRunOverrides(*FDM, made);
    ASSERT_EQ(carried.Substances.size(), 2);
    EXPECT_EQ(carried.SubstanceValue(GUID("EXEMPLOR"), "DT50Ref"), last.Estimates[0]);
    EXPECT_EQ(carried.SubstanceValue(GUID("EXEMPLOR"), "KomEql"), last.Estimates[1]);
}

TEST_F(FitTwinTest, WithNoiseTheTruthLiesInTheIntervalsAndTheErrorLevelMatchesTheNoise)
{
    const QList<TFitParameter> truth = {Parameter("EXEMPLOR.DT50Ref=1..100"),
                                        Parameter("EXEMPLOR.KomEql=1..1000")};
    QList<TObservation> observations = Twin(truth, Contents("EXEMPLOR"), {ParentDT50, ParentKom});
    // Normal noise of a known size on every observation, a fixed seed.
    const double sd = 0.01; // mg/kg
    std::mt19937 engine(36);
    std::normal_distribution<double> noise(0, sd);
    double mean = 0;
    for (TObservation &observation : observations) {
        observation.Value += noise(engine);
        observation.Weight = 1 / sd;
        mean += observation.Value / observations.size();
    }
    const TFitResult result =
        Fit({Parameter("EXEMPLOR.DT50Ref=1..100@24"), Parameter("EXEMPLOR.KomEql=1..1000@11.6667")},
            observations, TFitMethod::fmLevenbergMarquardt);
    ASSERT_TRUE(result.Statistics.Identified);
    const double known[] = {ParentDT50, ParentKom};
    for (int i = 0; i < 2; ++i) {
        const TParameterStatistics &p = result.Statistics.Parameters[size_t(i)];
        EXPECT_LT(p.Lower95, known[i]);
        EXPECT_GT(p.Upper95, known[i]);
        EXPECT_GT(p.StandardError, 0);
    }
    // The weighted residuals are the noise in units of its sd: their sum of squares is about n - p.
    EXPECT_NEAR(result.Statistics.ResidualSumOfSquares / result.Statistics.DegreesOfFreedom, 1, 0.5);
    // The error level at which the chi-square test passes is the noise relative to the mean, within
    // the spread of a chi-square sum of 22 terms.
    ASSERT_EQ(result.ErrorLevels.size(), 1u);
    const double relativeNoise = 100 * sd / mean;
    EXPECT_GT(result.ErrorLevels[0], 0.5 * relativeNoise);
    EXPECT_LT(result.ErrorLevels[0], 1.2 * relativeNoise);
}

TEST_F(FitTwinTest, AMetabolitesDT50IsRecoveredWithItsFormationFractionFixedWithAndWithoutNoise)
{
    const QList<TFitParameter> truth = {Parameter("EXEMPLOR-OH.DT50Ref=1..1000")};
    const QList<TObservation> observations = Twin(truth, Contents("EXEMPLOR-OH"), {MetaboliteDT50});
    const TFitResult result =
        Fit({Parameter("EXEMPLOR-OH.DT50Ref=1..1000@45")}, observations, TFitMethod::fmLevenbergMarquardt);
    EXPECT_NEAR(result.Estimates[0], MetaboliteDT50, 1e-3 * MetaboliteDT50);
    EXPECT_TRUE(result.Statistics.Identified);

    // With noise of a tenth of the metabolite's typical content the truth lies in the interval.
    QList<TObservation> noisy = observations;
    const double sd = 0.002; // mg/kg
    std::mt19937 engine(37);
    std::normal_distribution<double> noise(0, sd);
    for (TObservation &observation : noisy) {
        observation.Value += noise(engine);
        observation.Weight = 1 / sd;
    }
    const TFitResult fitted =
        Fit({Parameter("EXEMPLOR-OH.DT50Ref=1..1000@45")}, noisy, TFitMethod::fmLevenbergMarquardt);
    ASSERT_TRUE(fitted.Statistics.Identified);
    EXPECT_LT(fitted.Statistics.Parameters[0].Lower95, MetaboliteDT50);
    EXPECT_GT(fitted.Statistics.Parameters[0].Upper95, MetaboliteDT50);
    EXPECT_NEAR(fitted.Statistics.ResidualSumOfSquares / fitted.Statistics.DegreesOfFreedom, 1, 0.5);
}

TEST_F(FitTwinTest, AFitStoppedByItsLimitsKeepsTheBestPointItEvaluated)
{
    const QList<TFitParameter> truth = {Parameter("EXEMPLOR.DT50Ref=1..100")};
    const QList<TObservation> observations = Twin(truth, Contents("EXEMPLOR"), {ParentDT50});
    const TFitParameter start = Parameter("EXEMPLOR.DT50Ref=1..100@24");
    auto atStart = Trials({start}, observations);
    double startObjective = 0;
    for (const double r : atStart->Residuals(atStart->Predict({{24}}).front()))
        startObjective += r * r;
    struct TCase {
        TFitMethod Method;
        int MaxRuns;
        double MaxSeconds;
        const char *Reason;
    };
    for (const TCase &c :
         {TCase{TFitMethod::fmLevenbergMarquardt, 3, 0, "the limit of 3 kernel runs was reached"},
          TCase{TFitMethod::fmBobyqa, 4, 0, "the limit of 4 kernel runs was reached"},
          TCase{TFitMethod::fmLevenbergMarquardt, 500, 1e-3, "time"}}) {
        SCOPED_TRACE(c.Reason);
        TFitOptions options;
        options.Method = c.Method;
        options.MaxRuns = c.MaxRuns;
        options.MaxSeconds = c.MaxSeconds;
        auto trials = Trials({start}, observations);
        const TFitResult result = RunFit(*trials, options);
        EXPECT_TRUE(result.StopReason.contains(c.Reason)) << result.StopReason.toStdString();
        // Stopped early: not at the truth, but at the best point seen, never worse than the start (a
        // time limit shorter than one iteration keeps the start itself).
        EXPECT_LE(result.Objective, startObjective);
        if (c.MaxSeconds == 0) {
            EXPECT_LT(result.Objective, startObjective);
        }
        EXPECT_GT(std::abs(result.Estimates[0] - ParentDT50), 1e-3 * ParentDT50);
        EXPECT_GE(result.Estimates[0], 1);
        EXPECT_LE(result.Estimates[0], 100);
    }
}

TEST_F(FitTwinTest, ADT50FromPercolationAloneIsReportedAsNotIdentified)
{
    QList<TObservation> observations;
    for (const int year : {1901, 1902})
        for (const int half : {0, 1}) {
            TObservation observation;
            observation.LineNumber = int(observations.size()) + 2;
            observation.Quantity = TObservedQuantity::oqPercolation;
            observation.Start = QDate(year, half ? 7 : 1, 1);
            observation.End = half ? QDate(year, 12, 31) : QDate(year, 6, 30);
            observation.DepthTop = observation.DepthBottom = 1;
            observation.Value = 150;
            observations << observation;
        }
    const TFitResult result =
        Fit({Parameter("EXEMPLOR.DT50Ref=1..100@24")}, observations, TFitMethod::fmLevenbergMarquardt);
    EXPECT_FALSE(result.Statistics.Identified);
    EXPECT_EQ(result.Statistics.InsensitiveParameters, std::vector<int>{0});
    EXPECT_TRUE(std::isnan(result.Statistics.Parameters[0].StandardError));
}

TEST_F(FitTwinTest, BoundsAndStartsAreCheckedBeforeAnythingRuns)
{
    struct TCase {
        const char *Text, *Fault;
    };
    const TCase faults[] = {
        {"EXEMPLOR.DT50Ref=100..1", "the lower bound must be below the upper bound"},
        {"EXEMPLOR.DT50Ref=a..10", "the lower bound \"a\" is not a number"},
        {"EXEMPLOR.DT50Ref=-5..10", "DT50Ref must be above 0"},
        {"NOSUCH.DT50Ref=1..10", "\"NOSUCH\" is no substance of the run's scheme"},
        {"EXEMPLOR.DT50Ref=1..10@20", "the start lies outside the bounds"},
        {"EXEMPLOR.DT50Ref", "is not SUBSTANCE.ATTRIBUTE=LOWER..UPPER"},
        {"EXEMPLOR.DT50Ref=1-10", "is not SUBSTANCE.ATTRIBUTE=LOWER..UPPER"},
    };
    for (const TCase &c : faults) {
        SCOPED_TRACE(c.Text);
        try {
            Parameter(QString::fromUtf8(c.Text));
            ADD_FAILURE() << "taken";
        } catch (const EFitDefinitionError &error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.Fault)))
                << error.message().toStdString();
        }
    }
    EXPECT_THROW(
        CheckFitParameters({Parameter("EXEMPLOR.DT50Ref=1..10"), Parameter("exemplor.dt50ref=2..20")}),
        EFitDefinitionError);
    // More parameters than observations: refused before any trial.
    TObservation one = Contents("EXEMPLOR").front();
    auto trials = Trials({Parameter("EXEMPLOR.DT50Ref=1..100")}, {one});
    EXPECT_THROW(RunFit(*trials, {}), EFitDefinitionError);
    EXPECT_EQ(trials->RunCount(), 0);

    // The scale and the start: log beyond a factor of ten, the library's value, else the middle.
    const TFitParameter wide = Parameter("EXEMPLOR.DT50Ref=1..100");
    EXPECT_TRUE(wide.LogScale);
    EXPECT_EQ(wide.Start, 8); // the library's value
    EXPECT_EQ(wide.Name, "EXEMPLOR.DT50Ref");
    const TFitParameter narrow = Parameter("EXEMPLOR.DT50Ref=5..40");
    EXPECT_FALSE(narrow.LogScale);
    const TFitParameter above = Parameter("EXEMPLOR.DT50Ref=100..10000");
    EXPECT_NEAR(above.Start, 1000, 1e-9); // geometric middle
    EXPECT_NEAR(Parameter("EXEMPLOR.DT50Ref=10..20").Start, 15, 1e-12);
}
