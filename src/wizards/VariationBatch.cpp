/*
 * Turns a table of variations into runs in two phases. Read checks the header, then resolves each
 * row to a base run or a standard scenario and checks its override cells against that run's
 * substance and application scheme. Problems are collected as faults with their line number
 * instead of stopping at the first, so one pass reports as much as it can. Generate accepts only a
 * fault-free result of Read and makes the runs in table order inside one transaction. The two
 * phases share the checked rows and the fault list, so Read has to come first.
 */
#include "VariationBatch.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "GroundwaterRequest.h"
#include "GroundwaterRunGenerator.h"
#include "GroundwaterWizardChoices.h"
#include "KEMOAttributeCatalogue.h"
#include "KEMOInterface.h"
#include "RunCopy.h"
#include "RunOverrideScope.h"
#include "TableSchema.h"
#include "VariationTableFile.h"

#include <QRegularExpression>

namespace
{

const QString RunColumn = QStringLiteral("RUN");
const QString NameColumn = QStringLiteral("NAME");
// Needed together when a row has no base run. The order here is also the order in which missing
// columns and empty cells are listed in messages.
const QStringList ScenarioColumns = {QStringLiteral("LOCATION"), QStringLiteral("CROP"),
                                     QStringLiteral("SUBSTANCE"), QStringLiteral("APPLICATIONSCHEME")};
const QString IntervalColumn = QStringLiteral("REPEATINTERVAL");

// Compares case-sensitively with upper-case constants, so the caller must pass the upper-cased
// name.
bool IsOwnColumn(const QString &aColumn)
{
    return aColumn == RunColumn || aColumn == NameColumn || aColumn == IntervalColumn ||
           ScenarioColumns.contains(aColumn);
}

// Why a column name cannot name an override; empty when it can.
QString OverrideColumnProblem(const QString &aColumn)
{
    // Splits at the last dot: "Application2.Dosage" gives owner "Application2" and name "Dosage".
    // A name without a dot gets an empty owner.
    const qsizetype dot = aColumn.lastIndexOf(QLatin1Char('.'));
    const QString owner = dot < 0 ? QString() : aColumn.left(dot);
    const QString name = dot < 0 ? aColumn : aColumn.mid(dot + 1);
    // Dosage belongs to an application, not to a substance, so it needs an owner of its own form.
    // A bare "Dosage" and "Application0.Dosage" are both refused, since numbering starts at 1
    // without leading zeros.
    if (name.compare(QLatin1String("Dosage"), Qt::CaseInsensitive) == 0) {
        static const QRegularExpression application(QStringLiteral("^application[1-9][0-9]*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        return application.match(owner).hasMatch()
                   ? QString()
                   : QStringLiteral("The column \"%1\" names no application; write ApplicationN.Dosage")
                         .arg(aColumn);
    }
    // No dot at all is allowed, but a dot with nothing before it, as in ".ATTRIBUTE", is not.
    if (!KEMOOverridableAttribute(name).isEmpty() && (dot < 0 || !owner.isEmpty()))
        return {};
    return QStringLiteral(
               "The column \"%1\" is neither RUN, NAME, LOCATION, CROP, SUBSTANCE, APPLICATIONSCHEME, "
               "REPEATINTERVAL nor an override (SUBSTANCE.ATTRIBUTE, ATTRIBUTE or ApplicationN.Dosage; "
               "attributes: %2)")
        .arg(aColumn, KEMOOverridableAttributes().join(QStringLiteral(", ")));
}

} // namespace

void TVariationBatch::AddFault(int aLineNumber, const QString &aText)
{
    FFaults << QStringLiteral("Line %1: %2").arg(aLineNumber).arg(aText);
}

bool TVariationBatch::Read(const QString &aPath)
{
    // Cleared before the file is opened, so a read that raises leaves no rows of an earlier table
    // for Generate to use.
    FFaults.clear();
    FRows.clear();
    FScopes.clear();
    FNameLength = DeclaredTextLength(FDM.GetFDConnection(), QStringLiteral("RUNS"), QStringLiteral("NAME"));
    const TTableText text = ReadTableText(aPath);
    // Rows are checked after a faulty header too, unless it lacks the columns that say what run to make.
    if (!ReadHeader(text.Records.front().Fields, text.Records.front().LineNumber))
        return false;
    for (const TTableRecord &record : text.Records.mid(1))
        ReadRow(record.Fields, record.LineNumber);
    // Rows with faults are not kept either, so an empty list means an empty table only when there
    // are no faults.
    if (FRows.isEmpty() && FFaults.isEmpty())
        AddFault(text.Records.front().LineNumber, QStringLiteral("The table has no rows below its header"));
    return FFaults.isEmpty();
}

bool TVariationBatch::ReadHeader(const QStringList &aFields, int aLineNumber)
{
    FColumns.clear();
    // Kept as written for the override checks and their messages; the lookups use the upper-case
    // names in FColumns.
    FHeader = aFields;
    FOverrideColumns.clear();
    for (int index = 0; index < aFields.size(); ++index) {
        const QString column = aFields.at(index);
        const QString upper = column.toUpper();
        if (column.isEmpty())
            AddFault(aLineNumber, QStringLiteral("Column %1 has no name").arg(index + 1));
        else if (FColumns.contains(upper))
            AddFault(aLineNumber, QStringLiteral("The column \"%1\" is there twice").arg(column));
        else if (!IsOwnColumn(upper)) {
            // A column with a problem is reported once here and left out of the override list, so
            // its cells do not repeat the fault on each row.
            if (const QString problem = OverrideColumnProblem(column); !problem.isEmpty())
                AddFault(aLineNumber, problem);
            else
                FOverrideColumns << index;
        }
        // Added for faulty columns too: positions in FColumns must match positions in a row's
        // fields, and its size is the expected number of values.
        FColumns << upper;
    }
    // With a RUN column the scenario columns are optional here. A row that leaves its RUN cell
    // empty is checked for them in ReadRow.
    if (FColumns.contains(RunColumn))
        return true;
    QStringList missing;
    for (const QString &column : ScenarioColumns)
        if (!FColumns.contains(column))
            missing << column;
    if (!missing.isEmpty())
        AddFault(aLineNumber,
                 QStringLiteral("The table needs a column RUN (a base run) or the columns LOCATION, "
                                "CROP, SUBSTANCE and APPLICATIONSCHEME; missing: %1")
                     .arg(missing.join(QStringLiteral(", "))));
    return missing.isEmpty();
}

void TVariationBatch::ReadRow(const QStringList &aFields, int aLineNumber)
{
    // With a wrong number of values no cell can be matched to its column with certainty, so
    // nothing else in the row is judged.
    if (aFields.size() != FColumns.size()) {
        AddFault(
            aLineNumber,
            QStringLiteral(
                "%1 values for %2 columns; every row needs one value per column (an empty one is allowed)")
                .arg(aFields.size())
                .arg(FColumns.size()));
        return;
    }
    // A column the table does not have reads as an empty cell, so optional columns need no
    // separate test.
    const auto cell = [&](const QString &aColumn) {
        const qsizetype index = FColumns.indexOf(aColumn);
        return index < 0 ? QString() : aFields.at(index);
    };
    // Remembered so that the row is judged at the end by its own faults, not by those of the
    // header or earlier rows.
    const int faultsBefore = int(FFaults.size());
    TVariationRow row;
    row.LineNumber = aLineNumber;
    row.Name = cell(NameColumn);
    if (FNameLength > 0 && row.Name.size() > FNameLength)
        AddFault(aLineNumber, QStringLiteral("The NAME has %1 characters; a run's name may have %2")
                                  .arg(row.Name.size())
                                  .arg(FNameLength));
    // A filled RUN cell decides the row: its scenario and interval cells are then not looked at.
    if (!cell(RunColumn).isEmpty()) {
        bool ok = false;
        row.BaseRunID = cell(RunColumn).toInt(&ok);
        // The substance and scheme come from the base run because the override columns are
        // resolved against them below.
        auto run =
            FDM.SelectQuery(QStringLiteral("SELECT SUBSTANCEGUID, APPLICATIONSCHEMECODE FROM RUNS WHERE "
                                           "RUNID = %1")
                                .arg(ok ? row.BaseRunID : -1));
        if (!ok || !run->Query().isValid()) {
            AddFault(aLineNumber, QStringLiteral("There is no run \"%1\"").arg(cell(RunColumn)));
            AddNumberFaults(aFields, aLineNumber);
            return;
        }
        row.SubstanceGUID = run->Query().value(0).toString();
        row.ApplicationSchemeCode = run->Query().value(1).toString();
    } else {
        QStringList empty;
        for (const QString &column : ScenarioColumns)
            if (cell(column).isEmpty())
                empty << column;
        if (!empty.isEmpty()) {
            AddFault(aLineNumber,
                     QStringLiteral("No base run and no %1").arg(empty.join(QStringLiteral(", "))));
            AddNumberFaults(aFields, aLineNumber);
            return;
        }
        TGroundwaterRequest request;
        request.ResolveLocations(FDM, {cell(QStringLiteral("LOCATION"))});
        request.ResolveCrops(FDM, {cell(QStringLiteral("CROP"))});
        request.ResolveSubstance(FKEMO, cell(QStringLiteral("SUBSTANCE")));
        request.ResolveScheme(FDM, cell(QStringLiteral("APPLICATIONSCHEME")));
        const QString interval = cell(IntervalColumn);
        // An empty interval takes the wizard's first one; value(0) yields an empty string instead
        // of failing if there are none.
        request.ResolveInterval(FDM, interval.isEmpty() ? WizardRepeatIntervals(FDM).value(0) : interval);
        // The scenario is looked up only after the codes resolved without problems, because
        // front() needs a non-empty list.
        if (request.Problems.isEmpty() && !TGroundwaterRunGenerator::HasStandardScenario(
                                              FDM, request.CropCodes.front(), request.LocationCodes.front()))
            request.Problems << QStringLiteral("There is no standard scenario of the crop \"%1\" at \"%2\"")
                                    .arg(request.CropCodes.front(), request.LocationCodes.front());
        for (const QString &problem : request.Problems)
            AddFault(aLineNumber, problem);
        if (!request.Problems.isEmpty()) {
            AddNumberFaults(aFields, aLineNumber);
            return;
        }
        row.CropCode = request.CropCodes.front();
        row.LocationCode = request.LocationCodes.front();
        row.SubstanceGUID = request.SubstanceGUID;
        row.ApplicationSchemeCode = request.Settings.ApplicationSchemeCode;
        row.RepeatInterval = request.Settings.RepeatInterval;
    }

    // Both branches above have filled in the substance and scheme by now, which is what decides
    // the overrides this row can have.
    const TRunOverrideScope scope =
        TRunOverrideScope::Of(FDM, FKEMO, row.SubstanceGUID, row.ApplicationSchemeCode);
    for (const int index : FOverrideColumns)
        if (!aFields.at(index).isEmpty())
            if (const QString problem = scope.Resolve(FHeader.at(index), aFields.at(index), row.Overrides);
                !problem.isEmpty())
                AddFault(aLineNumber, problem);
    if (FFaults.size() == faultsBefore)
        FRows << row;
}

// Lets a row with an unknown run and a malformed override number report both in the same pass.
void TVariationBatch::AddNumberFaults(const QStringList &aFields, int aLineNumber)
{
    // Without the row's run the overrides cannot be judged further; their numbers still can.
    for (const int index : FOverrideColumns)
        if (!aFields.at(index).isEmpty())
            if (const QString problem =
                    TRunOverrideScope::NumberProblem(FHeader.at(index), aFields.at(index));
                !problem.isEmpty())
                AddFault(aLineNumber, problem);
}

int TVariationBatch::Generate(const TWizardProjectChoice &aProject)
{
    TRAXO_ASSERT(FFaults.isEmpty() && !FRows.isEmpty(),
                 QStringLiteral("%1.Generate : no checked rows to make runs of").arg(ClassName));
    FRunIDs.clear();
    TTableDataset &runs = FDM.Table(QStringLiteral("RUNS"));
    FDM.InOneTransaction(
        [&] {
            // Chosen inside the transaction, so a newly created project is not left behind when a
            // later row fails.
            FTargetProjectID = ChooseWizardTargetProject(FDM, aProject, "TVariationBatch.Generate");
            FDM.OpenOrRefresh(runs);
            TGroundwaterRunGenerator generator(FDM, FKEMO);
            for (const TVariationRow &row : FRows) {
                // BaseRunID stays -1 for rows described by codes, which sends them to the standard
                // run below.
                if (row.BaseRunID >= 0) {
                    FRunIDs << CopyRunWithOverrides(FDM, row.BaseRunID, {FTargetProjectID, row.Name},
                                                    row.Overrides);
                    continue;
                }
                const int runID = generator.MakeStandardRun(
                    FTargetProjectID, {row.CropCode, row.LocationCode, row.SubstanceGUID,
                                       row.ApplicationSchemeCode, row.RepeatInterval, row.Name});
                // The copy above takes its overrides in the same call; a standard run must exist
                // first, since they are stored under its RunID.
                StoreRunOverrides(FDM, runID, row.Overrides, false);
                FRunIDs << runID;
            }
        },
        {&runs, &FDM.Table(QStringLiteral("PROJECTS"))});
    FDM.OpenUnfiltered(runs);
    return int(FRunIDs.size());
}
