// The ensembles' numerics at the size of a large ensemble: sampling N members (default 1,000) of six
// attributes with three rank correlations, by simple random sampling and by Latin hypercube; writing N
// summary files and reading them back into the members' table; the statistics of two results over
// the members; the members' CSV cells; the report page with its four charts drawn offscreen. Each step is
// repeated and the fastest and median times are printed. Arguments: [members] [repetitions].

#include "DistributionText.h"
#include "EnsembleCharts.h"
#include "EnsembleSampling.h"
#include "EnsembleTable.h"
#include "MemberResults.h"
#include "TextFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{

void Time(const char *aStep, int aRepetitions, const std::function<void()> &aStepOnce)
{
    std::vector<double> ms;
    for (int i = 0; i < aRepetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        aStepOnce();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-58s fastest %9.2f ms   median %9.2f ms\n", aStep, ms.front(), ms[ms.size() / 2]);
}

TSamplingPlan Plan(int aMembers, TSamplingMethod aMethod)
{
    TSamplingPlan plan;
    plan.Members = aMembers;
    plan.Seed = 1;
    plan.Method = aMethod;
    for (const char *text :
         {"DEMOXAL.DT50Ref=lognormal(median=30,gsd=1.6)",
          "DEMOXAL.KomEql=lognormal(mean=60,cv=0.4,upper=200)",
          "DEMOXAL.ExpFre=normal(mean=0.9,sd=0.05,lower=0.7,upper=1)",
          "DEMOXAL.FacSorNeqEql=uniform(min=0.3,max=0.7)", "DEMOXAL.CofDesRat=loguniform(min=0.005,max=0.05)",
          "DEMOXAL.FacUpt=triangular(min=0,mode=0.5,max=1)"})
        plan.Attributes.push_back(ParseVariedAttribute(text));
    plan.Correlations = {{"DEMOXAL.DT50Ref", "DEMOXAL.KomEql", -0.4},
                         {"DEMOXAL.ExpFre", "DEMOXAL.FacSorNeqEql", 0.5},
                         {"DEMOXAL.DT50Ref", "DEMOXAL.FacUpt", 0.2}};
    return plan;
}

} // namespace

int main(int argc, char **argv)
{
    // The charts are drawn without a display, as the command line draws them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int members = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 20;
    std::printf("%d members, 6 attributes, 3 rank correlations, %d repetitions\n", members, repetitions);

    TEnsembleSample sample;
    Time("sampling, simple random", repetitions,
         [&] { sample = SampleEnsemble(Plan(members, smSimpleRandom)); });
    Time("sampling, Latin hypercube", repetitions,
         [&] { sample = SampleEnsemble(Plan(members, smLatinHypercube)); });

    QTemporaryDir dir;
    QStringList paths;
    Time("writing the members' summary files (not part of a report)", 1, [&] {
        for (int member = 0; member < members; ++member) {
            const QString path = dir.filePath(QStringLiteral("%1.sum").arg(member + 1));
            const double dt50 = sample.Values[0][std::size_t(member)];
            WriteTextLines(path, {"* VADOS REPORT: Project_Summary", "* Report_Type Groundwater",
                                  QStringLiteral("* Run_ID %1").arg(member + 1),
                                  QStringLiteral("* RESULT_DEMOXAL %1").arg(dt50 / 300, 0, 'g', 4),
                                  QStringLiteral("* RESULT_MET1 %1").arg(dt50 / 1000, 0, 'g', 4),
                                  "* End of VADOS REPORT: Project_Summary"});
            paths << path;
        }
    });

    TEnsembleTable table(sample.Names);
    Time("reading the members' results into the table", repetitions, [&] {
        table = TEnsembleTable(sample.Names);
        for (int member = 0; member < members; ++member)
            table.AddMember(
                {member + 1, sample.Member(std::size_t(member)), ReadMemberResults(paths[member])});
    });
    std::vector<TResultStatistics> statistics;
    Time("statistics of both results", repetitions, [&] { statistics = table.Statistics(); });
    QList<QStringList> cells;
    Time("the members' CSV cells", repetitions, [&] { cells = table.Cells(); });
    Time("the report page with the charts of both results", repetitions,
         [&] { WriteEnsembleReportPage("Ensemble", table, 0.1, dir.filePath("ensemble.htm")); });
    std::printf("DEMOXAL: P90 %.4g ug/L, %zu of %zu above 0.1 ug/L, strongest %s (rho %.3f)\n",
                statistics[0].Percentiles[2], statistics[0].Exceedance.Above,
                statistics[0].Exceedance.Members, qPrintable(statistics[0].Sensitivity[0].Attribute),
                statistics[0].Sensitivity[0].Rho.value_or(0));
    return 0;
}
