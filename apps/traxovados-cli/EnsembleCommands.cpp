// Probabilistic ensembles on the command line: made from a base run and the distributions of its
// uncertain attributes (create), listed (list) and reported over their calculated members (report:
// statistics on stdout, the members' CSV, the HTML page with its charts). The members are calculated
// with "calculate --project P" like any other runs. The same core as the "Ensemble..." dialog and the
// "Ensemble results" window.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DataModule.h"
#include "DistributionText.h"
#include "EnsembleCharts.h"
#include "EnsembleCreation.h"
#include "EnsembleErrors.h"
#include "EnsembleReportPage.h"
#include "EnsembleResults.h"
#include "KEMOInterface.h"
#include "WizardChoice.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace
{

// Read as 64 bits without a sign, because TakeInt would refuse seeds above the range of int. Text
// that is empty, negative or too large fails the conversion and becomes a usage fault.
std::uint64_t SeedArgument(const QString &aText)
{
    bool ok = false;
    const std::uint64_t seed = aText.toULongLong(&ok);
    if (!ok)
        throw ECliUsage{
            QStringLiteral("--seed needs a whole number from 0 to 18446744073709551615, not \"%1\"")
                .arg(aText)};
    return seed;
}

double ThresholdArgument(const QString &aText)
{
    bool ok = false;
    // The C locale keeps the decimal point the same on every machine. The conversion can also
    // accept infinity and not-a-number, hence the finite test after it; 0 itself is allowed.
    const double threshold = QLocale::c().toDouble(aText, &ok);
    if (!ok || !std::isfinite(threshold) || threshold < 0)
        throw ECliUsage{
            QStringLiteral("--threshold needs a concentration of 0 or more in ug/L, not \"%1\"").arg(aText)};
    return threshold;
}

// One command with three actions, chosen by the first word. Each action takes its options from the
// argument list, checks the words left over, and opens its own session after that, so a badly
// formed command line ends before the database is touched.
class TEnsembleCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("ensemble"); }
    QString Usage() const override
    {
        return QStringLiteral(
            "ensemble create --base-run ID --members N --seed S [--latin-hypercube] "
            "--vary SUBSTANCE.ATTRIBUTE=DISTRIBUTION... [--correlate A.B,C.D=RHO...] [--name TEXT] | "
            "ensemble list | ensemble report E [--csv FILE] [--html FILE] [--threshold X]");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "probabilistic ensembles: create makes a new project of N variations of the base run with values "
            "drawn from the distributions (normal, lognormal, uniform, loguniform, triangular; lower= and "
            "upper= truncate), rank-correlated as asked; calculate them with \"calculate --project P\"; "
            "report gives the percentiles 5, 50, 90, 95, 99, the fraction above the threshold (0.1 ug/L) "
            "with its 95 % interval and the Spearman sensitivities of each result, the members as CSV and "
            "the page with its charts as HTML");
    }
    // Looks at the raw arguments without taking them, since the answer is needed before Run to
    // choose the application object. Only the HTML page has charts, so a report to stdout or CSV
    // does without. An empty list gives an empty first word and so false.
    bool DrawsPictures(const QStringList &aArguments) const override
    {
        return aArguments.value(0) == QLatin1String("report") &&
               aArguments.contains(QStringLiteral("--html"));
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // First leaves the action word in the list, so each action finds it again at the front of
        // TakeRest and counts it in its checks.
        const QString action = aArguments.First();
        if (action == QLatin1String("create"))
            return Create(aOptions, aArguments);
        if (action == QLatin1String("list"))
            return List(aOptions, aArguments);
        if (action == QLatin1String("report"))
            return Report(aOptions, aArguments);
        throw ECliUsage{QStringLiteral("ensemble needs create, list or report")};
    }

private:
    int Create(const TCliGlobalOptions &aOptions, TCliArguments &aArguments)
    {
        TEnsembleRequest request;
        // The defaults -1 and 0 lie outside the ranges accepted below, so a missing option is
        // refused by the same test as a bad number.
        request.BaseRunID = aArguments.TakeInt(QStringLiteral("--base-run"), -1);
        request.Plan.Members = aArguments.TakeInt(QStringLiteral("--members"), 0);
        // Kept as text so that a missing seed can be told from the valid seed 0.
        const QString seed = aArguments.TakeValue(QStringLiteral("--seed"));
        request.Plan.Method =
            aArguments.TakeFlag(QStringLiteral("--latin-hypercube")) ? smLatinHypercube : smSimpleRandom;
        const QStringList varied = aArguments.TakeRepeated(QStringLiteral("--vary"));
        const QStringList correlations = aArguments.TakeRepeated(QStringLiteral("--correlate"));
        request.Name = aArguments.TakeValue(QStringLiteral("--name"));
        // Has to follow the takes above: an option still in the list would be refused here as
        // unknown.
        const QStringList rest = aArguments.TakeRest();
        // Nothing but the action word may remain. For "ensemble create a b" the message skips that
        // word and names "a b".
        if (rest != QStringList{QStringLiteral("create")})
            throw ECliUsage{QStringLiteral("ensemble create takes only options, not \"%1\"")
                                .arg(rest.mid(1).join(QLatin1Char(' ')))};
        if (request.BaseRunID < 0 || request.Plan.Members < 1 || seed.isEmpty() || varied.isEmpty())
            throw ECliUsage{QStringLiteral("ensemble create needs --base-run ID, --members N (1 or more), "
                                           "--seed S and at least one --vary")};
        request.Plan.Seed = SeedArgument(seed);

        // The library is started because CreateEnsemble works with its singleton, which the
        // session must have initialised first.
        TCliSession session(aOptions.Database, true);
        TdmVados &dm = session.DM();
        TStoredEnsemble made;
        // The parsing and the creation share one handler, so a fault in a distribution, in a
        // correlation or in the plan as a whole reaches the user alike, as a usage fault. Other
        // exceptions pass through unchanged.
        try {
            for (const QString &text : varied)
                request.Plan.Attributes.push_back(ParseVariedAttribute(text));
            for (const QString &text : correlations)
                request.Plan.Correlations.push_back(ParseRankCorrelation(text));
            made = CreateEnsemble(dm, TKEMOInterface::GetSingleton(), request);
        } catch (const EEnsembleDefinitionError &fault) {
            throw ECliUsage{fault.message() + QStringLiteral("\nNothing was written.")};
        }
        // As after a wizard: the new project is the one shown next time.
        ShowRunAfterWizard(dm, NoRunToShow);
        PrintOut(QStringLiteral("Created ensemble %1 with %2 runs in project %3")
                     .arg(made.EnsembleID)
                     .arg(made.MemberRunIDs.size())
                     .arg(made.ProjectID));
        return ecSuccess;
    }

    int List(const TCliGlobalOptions &aOptions, TCliArguments &aArguments)
    {
        // The word "list" itself is the one that may remain.
        if (aArguments.TakeRest().size() != 1)
            throw ECliUsage{QStringLiteral("ensemble list takes no arguments")};
        TCliSession session(aOptions.Database, false);
        PrintOut(QStringLiteral("ENSEMBLEID\tPROJECTID\tBASERUNID\tMEMBERS\tMETHOD\tSEED\tDESCRIPTION"));
        // The cells follow the order of the heading above. The project name is filled in last, so
        // a "%1" inside a name is not taken for a place marker by a later arg call.
        for (const TStoredEnsemble &ensemble : ListEnsembles(session.DM()))
            PrintOut(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                         .arg(ensemble.EnsembleID)
                         .arg(ensemble.ProjectID)
                         .arg(ensemble.BaseRunID)
                         .arg(ensemble.MemberCount)
                         .arg(SamplingMethodName(ensemble.Method))
                         .arg(ensemble.Seed)
                         .arg(ensemble.ProjectName));
        return ecSuccess;
    }

    int Report(const TCliGlobalOptions &aOptions, TCliArguments &aArguments)
    {
        const QString csv = aArguments.TakeValue(QStringLiteral("--csv"));
        const QString html = aArguments.TakeValue(QStringLiteral("--html"));
        // The default goes through the same parser as a given value, so 0.1 ug/L applies when the
        // option is absent.
        const double threshold =
            ThresholdArgument(aArguments.TakeValue(QStringLiteral("--threshold"), QStringLiteral("0.1")));
        const QStringList rest = aArguments.TakeRest();
        // The two words are "report" and the id: "ensemble report 7 --csv a.csv" leaves "report"
        // and "7" once the option is taken.
        if (rest.size() != 2)
            throw ECliUsage{QStringLiteral("ensemble report needs one ensemble id")};
        bool ok = false;
        const int ensembleID = rest.at(1).toInt(&ok);
        if (!ok)
            throw ECliUsage{QStringLiteral("\"%1\" is no ensemble id").arg(rest.at(1))};

        // No library is needed here, as the report reads stored results and calculates no runs.
        TCliSession session(aOptions.Database, false);
        const TStoredEnsemble ensemble = ReadEnsemble(session.DM(), ensembleID);
        const TEnsembleTable table = ReadEnsembleTable(session.DM(), ensemble);
        const QString caption = EnsembleCaption(ensemble, table);
        // Goes to stderr so that stdout holds nothing but the tables and can be piped on.
        PrintError(caption);
        const std::vector<TResultStatistics> statistics = table.Statistics(threshold);
        // Returns before the files are written, so without results neither the CSV nor the HTML
        // page is made, even when asked for.
        if (statistics.empty()) {
            PrintError(
                QStringLiteral("No member has results yet; calculate them with \"calculate --project %1\".")
                    .arg(ensemble.ProjectID));
            return ecNothingGenerated;
        }
        PrintStatistics(statistics);
        // The statistics are already on stdout at this point, so they remain if writing a file
        // fails. Relative names are resolved against the working folder.
        if (!csv.isEmpty())
            WriteEnsembleCSV(table, QFileInfo(csv).absoluteFilePath());
        if (!html.isEmpty())
            WriteEnsembleReportPage(caption, table, threshold, QFileInfo(html).absoluteFilePath());
        return ecSuccess;
    }

    // One line per result, then one per result and attribute, tab-separated.
    static void PrintStatistics(const std::vector<TResultStatistics> &aStatistics)
    {
        // The heading has 12 columns: two for the result and its members, five percentiles and
        // five for the threshold. The rows below add whatever Percentiles holds, so its number and
        // order must stay in step with P5 to P99 here.
        PrintOut(QStringLiteral(
            "RESULT\tMEMBERS\tP5\tP50\tP90\tP95\tP99\tTHRESHOLD\tABOVE\tFRACTION\tLOWER95\tUPPER95"));
        for (const TResultStatistics &result : aStatistics) {
            QStringList cells{result.Result, QString::number(result.Members)};
            for (const double value : result.Percentiles)
                cells << ShortestNumberText(value);
            const TExceedance &e = result.Exceedance;
            cells << ShortestNumberText(e.Threshold) << QString::number(e.Above)
                  << ShortestNumberText(e.Fraction) << ShortestNumberText(e.Lower)
                  << ShortestNumberText(e.Upper);
            PrintOut(cells.join(QLatin1Char('\t')));
        }
        PrintOut(QStringLiteral("RESULT\tATTRIBUTE\tSPEARMAN"));
        // A second table with its own heading follows on the same stream, so a reader has to split
        // the output at that line. Rho may be absent; its cell is then left empty, which keeps it
        // apart from a coefficient of 0.
        for (const TResultStatistics &result : aStatistics)
            for (const TSensitivity &s : result.Sensitivity)
                PrintOut(
                    QStringLiteral("%1\t%2\t%3")
                        .arg(result.Result, s.Attribute, s.Rho ? ShortestNumberText(*s.Rho) : QString()));
    }
};

} // namespace

void AddEnsembleCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TEnsembleCommand>());
}
