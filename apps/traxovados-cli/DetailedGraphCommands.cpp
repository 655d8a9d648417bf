// User-defined graphs of a calculated run's detailed output, without a window: the variables are
// chosen for the graph as the "User Defined Graphs" dialog chooses them, the set file is written into
// the run folder as the dialog writes it, then rendered by the graph program or exported by the export
// shell.

#include "CliCommand.h"
#include "CliCommands.h"
#include "CliSession.h"

#include "DetailedOutputGraphs.h"
#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "GraphTemplates.h"
#include "KEMOInterface.h"
#include "TableDataset.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace
{

// The entries of a check list, those named in aChecked (any case) checked; an unknown name is refused.
std::vector<TXYCheckItem> CheckItems(const QStringList &aTexts, const QStringList &aChecked,
                                     const QString &aWhat)
{
    // All names are checked before the first item is built, so a wrong name never gives a partly
    // checked list.
    for (const QString &name : aChecked)
        if (!aTexts.contains(name, Qt::CaseInsensitive))
            throw ETraxoError(QStringLiteral("%1 \"%2\" is not one of the run's: %3")
                                  .arg(aWhat, name, aTexts.join(QStringLiteral(", "))));
    std::vector<TXYCheckItem> items;
    // The items keep the order and spelling of aTexts, not those of the user. With the texts 10,
    // 20, 30 and the names 30, 10 the result is 10 checked, 20 unchecked, 30 checked.
    for (const QString &text : aTexts)
        items.push_back({text, aChecked.contains(text, Qt::CaseInsensitive)});
    return items;
}

// Empty parts are dropped, so "A,,B" gives A and B, and a lone comma gives an empty list. Blanks
// are not trimmed: in "A, B" the second name starts with a blank and will not match.
QStringList ListValue(const QString &aValue)
{
    return aValue.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Works in three stages: the arguments are checked without touching the database, the choices are
// matched against what the run really offers, and the resulting set file is either rendered or
// exported. Names of variables, depths, substances and dates are compared without regard to case.
class TDetailedGraphCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("detailed-graph"); }
    QString Usage() const override
    {
        return QStringLiteral("detailed-graph RUNID --variables NAME[,NAME...] [--depths D[,D...]] "
                              "[--substance CODE] [--date DD-Mon-YYYY] [--template CODE] "
                              "(--png FILE | --export FILE)");
    }
    QString Summary() const override
    {
        return QStringLiteral(
            "draws printed variables of a calculated run's detailed output into a PNG file, or exports their "
            "series as a text table; time-series variables at the depths given (default: all of the output), "
            "or vertical-profile variables on one date (default: the last)");
    }

    int Run(const TCliGlobalOptions &aOptions, TCliArguments &aArguments) override
    {
        // The options are taken before TakeRest, which would refuse them as unknown; after that
        // only the run id may be left.
        const QStringList variables = ListValue(aArguments.TakeValue(QStringLiteral("--variables")));
        const QString depths = aArguments.TakeValue(QStringLiteral("--depths"));
        const QString substance = aArguments.TakeValue(QStringLiteral("--substance"));
        const QString date = aArguments.TakeValue(QStringLiteral("--date"));
        const QString templateCode = aArguments.TakeValue(QStringLiteral("--template"));
        const QString png = aArguments.TakeValue(QStringLiteral("--png"));
        const QString exportFile = aArguments.TakeValue(QStringLiteral("--export"));
        const QStringList rest = aArguments.TakeRest();
        bool ok = false;
        // With no words left value(0) is an empty string, which toInt rejects, so a missing id and
        // a malformed one end in the same message.
        const int runID = rest.value(0).toInt(&ok);
        if (rest.size() != 1 || !ok)
            throw ECliUsage{QStringLiteral("detailed-graph needs one run id")};
        if (variables.isEmpty())
            throw ECliUsage{QStringLiteral("detailed-graph needs --variables NAME[,NAME...]")};
        // The two sides are equal when both files are missing or both are given, so exactly one
        // output passes.
        if (png.isEmpty() == exportFile.isEmpty())
            throw ECliUsage{QStringLiteral("detailed-graph needs either --png FILE or --export FILE")};

        // The library is requested because TDetailedOutputGraphs takes its singleton on the next
        // line.
        TCliSession session(aOptions.Database, true);
        TDetailedOutputGraphs graphs(session.DM(), TKEMOInterface::GetSingleton(), runID);
        graphs.Open();
        // No value, as opposed to an empty list, is what marks the run as not calculated.
        const std::optional<QStringList> outDepths = ReadOutputDepths(graphs.OutPath());
        if (!outDepths)
            throw ETraxoError(
                QStringLiteral("Run %1 has no detailed output %1.out; calculate it first").arg(runID));
        // The chosen variables are kept inside graphs, so this has to come before Selection and
        // CreateXYSetFile build on them.
        ChooseVariables(graphs, variables);

        const QStringList substances = graphs.SubstanceCodes();
        const QStringList dates = graphs.ProfileDates();
        // Defaults are put in as if the user had typed them and go through the same check: all
        // depths, the first substance, the last date. Without profile dates an empty list is
        // passed, since last() must not be called on an empty list.
        const TXYSetSelection selection =
            graphs.Selection(CheckItems(*outDepths, depths.isEmpty() ? *outDepths : ListValue(depths),
                                        QStringLiteral("The depth")),
                             CheckItems(substances, {substance.isEmpty() ? substances.value(0) : substance},
                                        QStringLiteral("The substance")),
                             dates.isEmpty() ? std::vector<TXYCheckItem>{}
                                             : CheckItems(dates, {date.isEmpty() ? dates.last() : date},
                                                          QStringLiteral("The date")),
                             Template(session.DM(), templateCode));
        const QString set = graphs.CreateXYSetFile(selection);
        if (!png.isEmpty()) {
            const QString target = QFileInfo(png).absoluteFilePath();
            // An empty string means success; otherwise it holds the message to raise.
            const QString problem = RenderXYGraph(set, XYVadosDir(), target);
            if (!problem.isEmpty())
                throw ETraxoError(problem);
            PrintOut(target);
        } else {
            const QString target = QFileInfo(exportFile).absoluteFilePath();
            // An older file is removed first, because the existence check below could otherwise
            // take it for the result of this export.
            QFile::remove(target);
            // Both conditions are needed: the export has to report success and the target has to
            // be there.
            if (!ExportXYSeries(set, target, ViewerExePath()) || !QFileInfo::exists(target))
                throw ETraxoError(
                    QStringLiteral("The export program \"%1\" did not write \"%2\"; see run.bat in "
                                   "the run folder for the command")
                        .arg(ViewerExePath(), target));
            PrintOut(target);
        }
        return ecSuccess;
    }

private:
    // Selects the variables for the graph as double clicks do; they must be printed by the run and of
    // one kind (time series or vertical profiles).
    static void ChooseVariables(TDetailedOutputGraphs &aGraphs, const QStringList &aNames)
    {
        // Names are looked up in this list so that DoubleClick gets the run's own spelling,
        // whatever case the user typed.
        QStringList printed;
        for (const TPrintVariable &v : aGraphs.PrintedVariables(QString()))
            printed << v.Name;
        // A double click toggles a variable, so a selection left from before would be switched off
        // instead of on.
        aGraphs.ClearAll();
        for (const QString &name : aNames) {
            const auto found = std::find_if(printed.begin(), printed.end(), [&](const QString &p) {
                return p.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (found == printed.end())
                throw ETraxoError(
                    QStringLiteral("Run %1 does not print \"%2\"; its printed variables are: %3")
                        .arg(aGraphs.RunID())
                        .arg(name, printed.join(QStringLiteral(", "))));
            const TGraphClick click = aGraphs.DoubleClick(*found);
            // Only gcSelected lets the loop go on. A name given twice, also in different case, is
            // deselected by its second click and reported as such. For other outcomes the first
            // line of the dialog's question, up to the carriage return, serves as the message.
            if (click != TGraphClick::gcSelected)
                throw ETraxoError(click == TGraphClick::gcDeselected
                                      ? QStringLiteral("\"%1\" is named twice").arg(name)
                                      : GraphClickQuestion(click).section(QLatin1Char('\r'), 0, 0));
        }
    }

    static std::optional<TXYGraphTemplate> Template(TdmVados &aDM, const QString &aCode)
    {
        // No code means no template, which is passed on as an empty optional and is not an error.
        if (aCode.isEmpty())
            return std::nullopt;
        TGraphTemplateEditing templates(aDM);
        templates.Open();
        // Makes the template's row current; GraphTemplateOf then reads from that row.
        if (!templates.Templates().Locate(QStringLiteral("GRAPHTEMPLATECODE"), aCode, true))
            throw ETraxoError(QStringLiteral("There is no graph template \"%1\"").arg(aCode));
        return GraphTemplateOf(templates.Templates());
    }
};

} // namespace

void AddDetailedGraphCommands(std::vector<std::unique_ptr<TCliCommand>> &aCommands)
{
    aCommands.push_back(std::make_unique<TDetailedGraphCommand>());
}
