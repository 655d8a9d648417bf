// Rules of projects and runs: new identifiers, the checks before a run is
// saved with their messages, result invalidation, change detection, the rows
// created with a run, and the deletes (a project takes its runs along, a run
// empties its folder).

#include "DataModule.h"

#include "Exceptions.h"
#include "FloatText.h"
#include "NewRowDefaults.h"
#include "RunFolders.h"
#include "UserInteraction.h"

#include <QRandomGenerator>
#include <QStringList>

#include <QSqlQuery>
#include <algorithm>

namespace
{

const QString Runs = QStringLiteral("RUNS");

// Null, empty and whitespace-only texts all count as blank, so a run named with two spaces is
// refused just like one without a name.
bool IsBlank(const TTableDataset &aDataset, const char *aColumn)
{
    return aDataset.Value(QLatin1String(aColumn)).isNull() ||
           aDataset.AsString(QLatin1String(aColumn)).trimmed().isEmpty();
}

// Uses the same IsMissing test as SkipWhenEmpty in RangeCheckMessage, so a column that the range
// checks skip as empty is also one that the mandatory checks report.
bool IsEmptyValue(const TTableDataset &aDataset, const char *aColumn)
{
    return IsMissing(aDataset.Value(QLatin1String(aColumn)));
}

// The two Range kinds accept both bounds, the two Min kinds accept the lower bound itself, and
// rkRealAbove refuses it. The Int kinds compare the column as an integer, the Real kinds as a
// double.
enum class TRangeKind { rkRealRange, rkIntRange, rkRealMin, rkIntMin, rkRealAbove };

struct TRangeCheck {
    const char *Column;
    TRangeKind Kind;
    double Low;
    // Read by the two Range kinds only; the entries of the other kinds carry 0 here, which is not
    // a limit.
    double High;
    // When false, an empty column is checked as 0: an empty DELTIMPRN fails its minimum of 1,
    // while an empty INTPOSTAPP passes because 0 lies within 0 to 365.
    bool SkipWhenEmpty;
};

// The range checks of a run, in the order they are made.
const QList<TRangeCheck> &RunRangeChecks()
{
    // The order decides which message the user gets when several values are wrong, since
    // CheckRunBeforePost refuses on the first one that fails. Column names are matched as written
    // here and also appear in the message.
    static const QList<TRangeCheck> checks = {
        {"DELTIMPRN", TRangeKind::rkIntMin, 1, 0, false},
        {"DELTIMQOLMIN", TRangeKind::rkRealRange, 0.00000001, 0.1, false},
        {"DELTIMQOLMAX", TRangeKind::rkRealRange, 0.01, 0.5, false},
        {"THETATOL", TRangeKind::rkRealRange, 0.00001, 0.01, false},
        {"ZTGT", TRangeKind::rkRealMin, 0.1, 0, false},
        {"GWLTOL", TRangeKind::rkRealRange, 0.0000001, 100, false},
        {"MAXITQOL", TRangeKind::rkIntRange, 5, 30, false},
        {"PREHEAWETDRYMIN", TRangeKind::rkRealRange, 0, 1, false},
        {"ZGRWLEVSTA", TRangeKind::rkRealRange, -15000, 100, false},
        {"DIFTEM", TRangeKind::rkRealRange, -10, 10, false},
        {"FACPRC", TRangeKind::rkRealRange, 0.1, 10, false},
        {"FACEVP", TRangeKind::rkRealRange, 0.1, 10, false},
        {"INTPOSTAPP", TRangeKind::rkIntRange, 0, 365, false},
        {"FREF", TRangeKind::rkRealRange, 0, 1, false},
        {"ZEADTOP", TRangeKind::rkRealMin, 0, 0, true},
        {"ZEADBOT", TRangeKind::rkRealAbove, 0, 0, true},
    };
    return checks;
}

// The message of a failed range check, or an empty text when the value passes.
QString RangeCheckMessage(const TTableDataset &aRuns, const TRangeCheck &aCheck)
{
    const QString column = QLatin1String(aCheck.Column);
    // Must come before the value is read: an empty ZEADBOT would read as 0 and fail "larger than
    // 0", although only a soil exposure run has to have one.
    if (aCheck.SkipWhenEmpty && IsMissing(aRuns.Value(column)))
        return {};
    const double value = aRuns.AsFloat(column); // an empty column reads as 0
    const int intValue = aRuns.AsInteger(column);
    switch (aCheck.Kind) {
    case TRangeKind::rkRealRange:
        // Values equal to a bound pass: for DELTIMQOLMAX 0.01 and 0.5 are accepted, 0.009 and 0.51
        // are not.
        if (value < aCheck.Low || value > aCheck.High)
            return QStringLiteral("The value (%1) for %2 is not in the valid range (%3, %4)")
                .arg(FloatText(value), column, FloatText(aCheck.Low), FloatText(aCheck.High));
        return {};
    case TRangeKind::rkIntRange:
        // The bounds are stored as doubles for all kinds, so they are cast back to compare and
        // print as whole numbers, for example 5 and 30 for MAXITQOL.
        if (intValue < int(aCheck.Low) || intValue > int(aCheck.High))
            return QStringLiteral("The value (%1) for %2 is not in the valid range (%3, %4)")
                .arg(intValue)
                .arg(column)
                .arg(int(aCheck.Low))
                .arg(int(aCheck.High));
        return {};
    case TRangeKind::rkRealMin:
        if (value < aCheck.Low)
            return QStringLiteral("The value (%1) for %2 must be equal or larger than %3")
                .arg(FloatText(value), column, FloatText(aCheck.Low));
        return {};
    case TRangeKind::rkIntMin:
        if (intValue < int(aCheck.Low))
            return QStringLiteral("The value (%1) for %2 must be equal or larger than %3")
                .arg(intValue)
                .arg(column)
                .arg(int(aCheck.Low));
        return {};
    case TRangeKind::rkRealAbove:
        // Strict, unlike rkRealMin: 0 is refused for ZEADBOT but accepted for ZEADTOP.
        if (value <= aCheck.Low)
            return QStringLiteral("The value (%1) for %2 must be larger than %3")
                .arg(FloatText(value), column, FloatText(aCheck.Low));
        return {};
    }
    // Every kind returns inside the switch; this line only gives the function a result for a value
    // outside the enumeration.
    return {};
}

// The columns a post may change and still keep the run's results: the name, the selection for
// execution and the result columns themselves, with the post's own bookkeeping.
const QStringList &RunColumnsKeepingResults()
{
    // The lookup is case-sensitive, so the names must be spelled as ChangedColumns reports them.
    // Any column not listed counts as input of the run, so a new column drops the results on
    // change until it is added here.
    static const QStringList columns = {
        "NAME",           "SELECTEDFOREXECUTION", "RESULTSSUMMARY",   "RESULTSDETAILED", "RESULTSREPORT",
        "MODELERRORTEXT", "DISABLERESULTS",       "MODIFICATIONDATE", "CHANGEDETECTION"};
    return columns;
}

// A post keeps the run's results only when it says so (DISABLERESULTS "No") and changes nothing
// they depend on: a rename that comes with a new location is a change of the run.
bool PostKeepsResults(const TTableDataset &aRuns)
{
    // A newly inserted run is not in dsEdit, so it never keeps results, whatever DISABLERESULTS
    // says.
    if (IsYes(aRuns.Value(QStringLiteral("DISABLERESULTS"))) || aRuns.State() != TDatasetState::dsEdit)
        return false;
    const QStringList changed = aRuns.ChangedColumns();
    // With only NAME changed this is true; with NAME and ZTGT changed it is false, because one
    // unlisted column is enough. An edit without changed columns also gives true, since all_of
    // holds for an empty list.
    return std::all_of(changed.cbegin(), changed.cend(),
                       [](const QString &aColumn) { return RunColumnsKeepingResults().contains(aColumn); });
}

} // namespace

// Attaches the hooks that number a new project, date each post and delete the runs ahead of their
// project.
void TdmVados::AttachProjectRules()
{
    TTableDataset &projects = Table(QStringLiteral("PROJECTS"));
    projects.Hooks().OnNewRecord.push_back([this](TTableDataset &aProjects) {
        aProjects.SetValue(QStringLiteral("PROJECTID"),
                           GetNewID(QStringLiteral("PROJECTS"), QStringLiteral("ProjectID")));
    });
    projects.Hooks().BeforePost.push_back([](TTableDataset &aProjects) {
        aProjects.SetValue(QStringLiteral("MODIFICATIONDATE"), QDate::currentDate());
    });
    // After the delete question: the project's runs go first, each without a question of its own.
    projects.Hooks().BeforeDelete.push_back([this](TTableDataset &) { DeleteRunsOfProject(); });
}

// Deletes the runs one by one through the dataset, so that the delete hooks from AttachRunRules
// fire for each run and its folder is emptied too. A single SQL delete would bypass them.
void TdmVados::DeleteRunsOfProject()
{
    TTableDataset &runs = Table(Runs);
    // Remembered before the dataset is opened, so that it is closed afterwards only if it was
    // closed to begin with.
    const bool wasOpen = runs.Active();
    OpenOrRefresh(runs);
    // The loop has no counter: it ends when the dataset is empty, so each pass must either remove
    // a row or raise.
    while (!runs.IsEmpty()) {
        runs.First();
        UnProtectTables();
        runs.Delete();
    }
    if (!wasOpen)
        runs.Close();
}

// Attaches the life cycle of a run: numbering on insert, checks and marking before a post, child
// rows after it, and clearing the folder once the row is deleted.
void TdmVados::AttachRunRules()
{
    TTableDataset &runs = Table(Runs);
    runs.Hooks().OnNewRecord.push_back([this](TTableDataset &aRuns) {
        int id = GetNewID(Runs, QStringLiteral("RunID"));
        // -1 is the failure result of GetNewID; raising here keeps it from becoming the key and
        // name of a run.
        if (id == -1)
            throw ETraxoError(QStringLiteral("Failed to find new ID"));
        // Numbering starts at 1, so an answer of 0 gives RUNID 1 and the name "Run 1".
        if (id == 0)
            id = 1;
        aRuns.SetValue(QStringLiteral("RUNID"), id);
        aRuns.SetValue(QStringLiteral("NAME"), QStringLiteral("Run %1").arg(id));
    });
    runs.Hooks().BeforePost.push_back([this](TTableDataset &aRuns) {
        // The checks run first, so a refused run has not yet lost its result marks or received a
        // new date.
        CheckRunBeforePost(aRuns);
        MarkRunBeforePost(aRuns);
    });
    runs.Hooks().AfterPost.push_back([this](TTableDataset &aRuns) {
        // Runs after the post because the child rows refer to the RUNID of a run that must already
        // be stored. The filling is one transaction, so a failure halfway does not leave part of
        // the rows behind.
        InOneTransaction([&] { CreateRunChildRows(aRuns); },
                         {&Table(QStringLiteral("RUNPRINTVARIABLES")),
                          &Table(QStringLiteral("RUNPRINTOUTPUTDEPTHS")), &Table(QStringLiteral("CNTSYSEQL")),
                          &Table(QStringLiteral("CNTSYSNEQ"))});
    });
    // The identifier is taken while the row is still current; in AfterDelete the dataset no longer
    // stands on the deleted run.
    runs.Hooks().BeforeDelete.push_back(
        [this](TTableDataset &aRuns) { FDeletingRunID = aRuns.AsInteger(QStringLiteral("RUNID")); });
    runs.Hooks().AfterDelete.push_back([this](TTableDataset &) {
        const int runID = FDeletingRunID;
        // Reset before the folder is cleared, so an error in ClearRunDir cannot leave an old
        // identifier for the next delete.
        FDeletingRunID = -1;
        // The folder is cleared only after the row is gone, so a refused delete keeps its files. A
        // negative identifier means no run was noted, and without a database path there is no
        // folder to look for.
        if (runID >= 0 && !FDBPath.isEmpty())
            ClearRunDir(FDBPath, runID);
    });
}

// Checks from general to specific and refuses on the first problem; later checks rely on earlier
// ones having passed.
void TdmVados::CheckRunBeforePost(TTableDataset &aRuns)
{
    if (IsBlank(aRuns, "NAME"))
        RefuseWithError(QStringLiteral("A value for Name is mandatory"));
    // Upper-cased once, so the exposure comparisons below ignore case; "NoRepeat" on the next line
    // is compared exactly.
    const QString exposure = aRuns.AsString(QStringLiteral("OPTEXPOSURETYPECODE")).toUpper();
    const bool noRepeat = aRuns.AsString(QStringLiteral("OPTDELTIMEVT")) == QLatin1String("NoRepeat");
    if (noRepeat && exposure == QLatin1String("GROUNDWATER"))
        RefuseWithError(
            QStringLiteral("A Leaching report requires a repeat interval for substance applications"));
    if (noRepeat && exposure == QLatin1String("SOILEXPOSURE"))
        RefuseWithError(
            QStringLiteral("A Soil exposure report requires a repeat interval for substance applications"));

    for (const TRangeCheck &check : RunRangeChecks()) {
        const QString message = RangeCheckMessage(aRuns, check);
        if (!message.isEmpty())
            RefuseWithError(message);
    }
    // The two ranges overlap, so they do not ensure the order: a minimum of 0.05 and a maximum of
    // 0.02 both pass their range check and are refused here. Equal values are refused as well.
    if (aRuns.AsFloat(QStringLiteral("DELTIMQOLMAX")) <= aRuns.AsFloat(QStringLiteral("DELTIMQOLMIN")))
        RefuseWithError(QStringLiteral("The value for DELTIMQOLMAX must be larger than DELTIMQOLMIN"));

    if (exposure == QLatin1String("SOILEXPOSURE")) {
        // The range checks let empty depths through, so their presence has to be tested here,
        // before the two are compared as numbers.
        if (IsEmptyValue(aRuns, "ZEADBOT"))
            RefuseWithError(QStringLiteral("A value for ZeadBot is mandatory in case of soil exposure"));
        if (IsEmptyValue(aRuns, "ZEADTOP"))
            RefuseWithError(QStringLiteral("A value for ZeadTop is mandatory in case of soil exposure"));
        // Equal depths are refused too: the layer must have some thickness.
        if (aRuns.AsFloat(QStringLiteral("ZEADTOP")) >= aRuns.AsFloat(QStringLiteral("ZEADBOT")))
            RefuseWithError(QStringLiteral("The value for ZeadBot must be larger than ZeadTop"));
        if (IsEmptyValue(aRuns, "PHINP"))
            RefuseWithError(QStringLiteral("A value for PhInp is mandatory in case of soil exposure"));
        if (IsEmptyValue(aRuns, "CNTOMINP"))
            RefuseWithError(QStringLiteral("A value for CntOmInp is mandatory in case of soil exposure"));
        // An empty INTPOSTAPP passed the range check as 0; only this test tells it from a 0 that
        // was filled in.
        if (IsEmptyValue(aRuns, "INTPOSTAPP"))
            RefuseWithError(QStringLiteral("A value for IntPostApp is mandatory in case of soil exposure"));
        if (IsEmptyValue(aRuns, "ANNUALTEM"))
            RefuseWithError(QStringLiteral("A value for AnnualTem is mandatory in case of soil exposure"));
    }
    // Outside the soil exposure block, so a value that is filled in must be valid for any exposure
    // type. Both bounds pass: 0.999 is accepted, 1 is not.
    if (!IsEmptyValue(aRuns, "CNTOMINP")) {
        const double value = aRuns.AsFloat(QStringLiteral("CNTOMINP"));
        if (value < 0 || value > 0.999)
            RefuseWithError(QStringLiteral("The value %1 for \"Scaling factor for organic matter for Tier 3A "
                                           "location\" on \"Simulation Control\" tab is outside the range of "
                                           "(0.0, 0.999).")
                                .arg(FloatText(value)));
    }
    if (!IsEmptyValue(aRuns, "PHINP")) {
        const double value = aRuns.AsFloat(QStringLiteral("PHINP"));
        if (value < 1 || value > 13)
            RefuseWithError(
                QStringLiteral("The value %1 for \"pH of Tier 3A location\" on \"Simulation Control\" "
                               "tab is outside the range of (1, 13).")
                    .arg(FloatText(value)));
    }
    if (IsEmptyValue(aRuns, "SUBSTANCEASS"))
        RefuseWithError(QStringLiteral("The assessed substance field cannot be empty"));
}

void TdmVados::MarkRunBeforePost(TTableDataset &aRuns)
{
    // DISABLERESULTS is a one-shot switch: "No" keeps the results of this post only.
    if (!PostKeepsResults(aRuns)) {
        // The three result columns are reset together, so the run does not offer a report or
        // output that belongs to its previous input.
        aRuns.SetValue(QStringLiteral("RESULTSSUMMARY"), QStringLiteral("NotAvailable"));
        aRuns.SetValue(QStringLiteral("RESULTSDETAILED"), QStringLiteral("NotAvailable"));
        aRuns.SetValue(QStringLiteral("RESULTSREPORT"), QStringLiteral("No"));
    }
    // Must follow the PostKeepsResults call, which reads this column. Code that wants to keep the
    // results has to set "No" again before every post.
    aRuns.SetValue(QStringLiteral("DISABLERESULTS"), QStringLiteral("Yes"));
    aRuns.SetValue(QStringLiteral("MODIFICATIONDATE"), QDate::currentDate());
    // A fresh random number from 0 up to 1, stored as text, marks each post. The date alone would
    // not tell two posts on the same day apart.
    aRuns.SetValue(QStringLiteral("CHANGEDETECTION"),
                   FloatText(QRandomGenerator::global()->generateDouble()));
}

// Fills only those child tables that show no rows, so posting an existing run again leaves the
// user's own choices alone.
void TdmVados::CreateRunChildRows(TTableDataset &aRuns)
{
    const int runID = aRuns.AsInteger(QStringLiteral("RUNID"));
    TTableDataset &printVariables = Table(QStringLiteral("RUNPRINTVARIABLES"));
    TTableDataset &depths = Table(QStringLiteral("RUNPRINTOUTPUTDEPTHS"));
    TTableDataset &equilibrium = Table(QStringLiteral("CNTSYSEQL"));
    TTableDataset &nonEquilibrium = Table(QStringLiteral("CNTSYSNEQ"));
    // Emptiness can only be judged on an open dataset, so all four are opened before the first
    // test.
    for (TTableDataset *dataset : {&printVariables, &depths, &equilibrium, &nonEquilibrium})
        if (!dataset->Active())
            dataset->Open();

    if (printVariables.IsEmpty()) {
        // One read of the dictionary instead of a query per column.
        QHash<QString, QVariant> defaults;
        auto dictionary =
            SelectQuery(QStringLiteral("SELECT VariableName, DefaultValue FROM RunPrintVariablesDictionary"));
        // The query already stands on its first row, so the loop starts with isValid; starting
        // with next would lose the first variable.
        for (bool row = dictionary->Query().isValid(); row; row = dictionary->Query().next())
            defaults.insert(dictionary->Query().value(0).toString().toUpper(), dictionary->Query().value(1));
        UnProtectTables();
        printVariables.Append();
        printVariables.SetValue(QStringLiteral("RUNID"), runID);
        // The table has one row per run with a column per variable. RUNID is left out so the value
        // set above is not overwritten, and a column the dictionary does not know gets an empty
        // text.
        for (const QString &column : printVariables.Schema().Columns)
            if (column != QLatin1String("RUNID"))
                printVariables.SetValue(column, defaults.value(column, QString()).toString());
        printVariables.Post();
    }
    if (depths.IsEmpty())
        for (double depth : {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.75, 1.0, 2.0})
            InsertChildRow(depths, {{QStringLiteral("OUTPUTDEPTH"), depth}});
    // In both tables the value column bears the name of the table itself, hence TableName as the
    // key. Each gets a value of 0 at Z 0 and at Z 50.
    for (TTableDataset *contents : {&equilibrium, &nonEquilibrium})
        if (contents->IsEmpty())
            for (double z : {0.0, 50.0})
                InsertChildRow(*contents, {{QStringLiteral("Z"), z}, {contents->TableName(), 0.0}});
}
