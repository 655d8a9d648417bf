/*
 * Reads a table of measurements into observations in fixed units, checked against the run they
 * will be compared with. TMeasurementContext::OfRun first collects the run's dates, soil depth and
 * compounds; Read then checks the header and passes each further record to ReadRow. The Quantities
 * table drives the row checks: it decides whether a row needs a period, a depth interval or a
 * substance, and which units it may use. Faults gather in FFaults across all rows, and one fault
 * is enough to empty the list of observations.
 */
#include "Measurements.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "DateTexts.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunValues.h"
#include "VariationTableFile.h"

#include <QLocale>
#include <QSqlQuery>

#include <cmath>
#include <optional>

namespace
{

struct TUnit {
    const char *Name;
    double Factor; // to the quantity's held unit
};

// One row of the table behind the reading rules. The first unit must have factor 1, because
// QuantityUnit reports it as the unit of the stored values.
struct TQuantityInfo {
    TObservedQuantity Quantity;
    const char *Name;
    bool Period;   // a period with start and end, else a sampling date
    bool Interval; // a depth interval, else one depth
    bool Compound;
    QList<TUnit> Units; // the first is the held unit
};

// A new quantity needs its entry here as well as in the enum. The list is built on the first call
// and lives until the program ends, so the references and pointers that InfoOf and ReadRow take
// into it stay valid.
const QList<TQuantityInfo> &Quantities()
{
    static const QList<TQuantityInfo> quantities = {
        {TObservedQuantity::oqContent,
         "content",
         false,
         true,
         true,
         {{"mg/kg", 1}, {"ug/kg", 1e-3}, {"µg/kg", 1e-3}}},
        {TObservedQuantity::oqLeachedMass,
         "leached-mass",
         true,
         false,
         true,
         {{"kg/ha", 1}, {"g/ha", 1e-3}, {"mg/m2", 1e-2}}},
        {TObservedQuantity::oqConcentration,
         "concentration",
         true,
         false,
         true,
         {{"ug/L", 1}, {"µg/L", 1}, {"mg/L", 1e3}, {"ng/L", 1e-3}}},
        {TObservedQuantity::oqPercolation,
         "percolation",
         true,
         false,
         false,
         {{"mm", 1}, {"cm", 10}, {"m", 1e3}}},
    };
    return quantities;
}

// Each enumerator has an entry, so the first one after the loop serves only to return something
// for a value outside the enum.
const TQuantityInfo &InfoOf(TObservedQuantity aQuantity)
{
    for (const TQuantityInfo &info : Quantities())
        if (info.Quantity == aQuantity)
            return info;
    return Quantities().front();
}

// Keep these names in lower case: the header is lowered before it is compared with them.
const QStringList RequiredColumns = {"quantity", "substance", "start", "end", "depth", "value", "unit"};
const QStringList OptionalColumns = {"sd", "weight"};

// dd/mm/yyyy as the program shows dates, or yyyy-mm-dd.
QDate DateOfText(const QString &aText)
{
    // Formats are tried in turn and the first valid date wins. The day comes before the month, so
    // 03/04/1901 is 3 April. A text that fits none, or a day that does not exist such as
    // 31/02/1901, gives an invalid date, which callers must test for.
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"})
        if (const QDate date = QDate::fromString(aText, QLatin1String(format)); date.isValid())
            return date;
    return {};
}

// The C locale makes the decimal sign a point whatever the machine's settings. The finite check is
// needed because texts such as "inf" or "nan" can convert successfully and would then spoil every
// sum they enter.
std::optional<double> NumberOfText(const QString &aText)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(aText, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Six significant digits hide binary rounding, so a depth summed from layers prints as 0.3 and not
// as 0.30000000000000004.
QString DepthText(double aDepth)
{
    return QString::number(aDepth, 'g', 6);
}

} // namespace

QString QuantityName(TObservedQuantity aQuantity)
{
    return QLatin1String(InfoOf(aQuantity).Name);
}

QString QuantityUnit(TObservedQuantity aQuantity)
{
    return QString::fromUtf8(InfoOf(aQuantity).Units.front().Name);
}

QString TObservation::Label() const
{
    // A quantity measured at a single depth has equal top and bottom, so one number is enough.
    const QString depth = InfoOf(Quantity).Interval ? DepthText(DepthTop) + "-" + DepthText(DepthBottom)
                                                    : DepthText(DepthBottom);
    // One date is shown when the period starts and ends on the same day, which holds for each
    // content and for a period of one day.
    const QString when =
        Start == End ? ShortDateText(End) : ShortDateText(Start) + QStringLiteral("-") + ShortDateText(End);
    QStringList words{QuantityName(Quantity)};
    if (!Compound.isEmpty())
        words << Compound;
    words << depth + QStringLiteral(" m") << when;
    return words.join(QLatin1Char(' '));
}

TMeasurementContext TMeasurementContext::OfRun(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID)
{
    TMeasurementContext context;
    const TRunValues run(aDM, aRunID);
    context.RunStart = run.Date(QStringLiteral("TIMSTART"));
    context.RunEnd = run.Date(QStringLiteral("TIMEND"));
    TDACQuery horizons(aDM.GetFDConnection());
    // The loop starts with isValid() and not with next(), so a row the query already stands on is
    // counted; calling next() first would skip the top horizon and make the profile too shallow.
    if (aDM.GetSoilBuildingBlocks(aRunID, horizons))
        for (bool row = horizons.Query().isValid(); row; row = horizons.Query().next())
            context.ProfileDepth += horizons.Query().value(QStringLiteral("THICKNESS")).toDouble();
    // A run without a substance keeps an empty compound list; rows that need a substance are then
    // refused, while percolation can still be read.
    const QString parent = run.Text(QStringLiteral("SUBSTANCEGUID"));
    if (!parent.isEmpty())
        for (const QString &guid : KEMOCompoundList(aKEMO, parent, TParentPlacement::ppAlwaysFirst))
            context.Compounds << aKEMO.GetSubstanceCodeByGUID(guid);
    return context;
}

void TMeasurementFile::AddFault(int aLineNumber, const QString &aText)
{
    FFaults << QStringLiteral("Line %1: %2").arg(aLineNumber).arg(aText);
}

bool TMeasurementFile::Read(const QString &aPath, const TMeasurementContext &aContext)
{
    // Clearing all three lists lets one object read several files in turn without mixing their
    // results.
    FColumns.clear();
    FFaults.clear();
    FObservations.clear();
    const TTableText table = ReadTableText(aPath);
    const TTableRecord &header = table.Records.front();
    for (const QString &field : header.Fields)
        FColumns << field.toLower();
    for (const QString &column : FColumns)
        if (!RequiredColumns.contains(column) && !OptionalColumns.contains(column))
            AddFault(header.LineNumber,
                     QStringLiteral("unknown column \"%1\"; the columns are %2, and optionally %3.")
                         .arg(column, RequiredColumns.join(", "), OptionalColumns.join(", ")));
    for (const QString &column : RequiredColumns)
        if (!FColumns.contains(column))
            AddFault(header.LineNumber, QStringLiteral("the column \"%1\" is missing.").arg(column));
    // Rows are read only under a correct header. They find their fields through FColumns, so a
    // missing column would otherwise raise the same fault again in each row.
    if (!FFaults.isEmpty())
        return false;
    // Record 0 is the header. Reading goes on after a faulty row, so the user sees the faults of
    // the whole file in one go.
    for (int i = 1; i < table.Records.size(); ++i)
        ReadRow(table.Records[i].Fields, table.Records[i].LineNumber, aContext);
    // Tested only when there are no faults, so a file whose rows were all refused is not also
    // reported as empty.
    if (FFaults.isEmpty() && FObservations.isEmpty())
        FFaults << QStringLiteral("The file holds no measurements.");
    // Drops the rows that passed, so a caller that ignores the return value cannot fit to part of
    // a file.
    if (!FFaults.isEmpty())
        FObservations.clear();
    return FFaults.isEmpty();
}

// Checks one row and appends it if it raised no fault. The checks run on after a failure, except
// for an unknown quantity, so one row can report several faults.
void TMeasurementFile::ReadRow(const QStringList &aFields, int aLineNumber,
                               const TMeasurementContext &aContext)
{
    // An absent optional column and a row too short to reach the column both read as empty text,
    // so later checks need to handle only that one case.
    const auto field = [&](const char *aColumn) {
        const int index = FColumns.indexOf(QLatin1String(aColumn));
        return index < 0 ? QString() : aFields.value(index).trimmed();
    };
    // Remembered so that the end of the method can tell whether this row added a fault, whatever
    // earlier rows did.
    const int faultsBefore = int(FFaults.size());
    const auto fault = [&](const QString &aText) { AddFault(aLineNumber, aText); };

    const QString quantityText = field("quantity");
    const TQuantityInfo *info = nullptr;
    for (const TQuantityInfo &candidate : Quantities())
        if (quantityText.compare(QLatin1String(candidate.Name), Qt::CaseInsensitive) == 0)
            info = &candidate;
    if (!info) {
        QStringList names;
        for (const TQuantityInfo &candidate : Quantities())
            names << QLatin1String(candidate.Name);
        fault(QStringLiteral("the quantity \"%1\" is not one the kernel prints; use %2.")
                  .arg(quantityText, names.join(", ")));
        // Which dates, depths, units and substance are right depends on the quantity, so nothing
        // further can be checked without it.
        return;
    }
    TObservation observation;
    observation.LineNumber = aLineNumber;
    observation.Quantity = info->Quantity;

    const QString compound = field("substance");
    if (info->Compound) {
        // Case is ignored in the search, but the observation stores the code as the run's list
        // spells it, so later comparisons can be exact.
        const auto match =
            std::find_if(aContext.Compounds.begin(), aContext.Compounds.end(), [&](const QString &aCode) {
                return aCode.compare(compound, Qt::CaseInsensitive) == 0;
            });
        if (compound.isEmpty())
            fault(QStringLiteral("%1 needs a substance (%2).")
                      .arg(quantityText, aContext.Compounds.join(", ")));
        else if (match == aContext.Compounds.end())
            fault(QStringLiteral("\"%1\" is no substance of the run's scheme (%2).")
                      .arg(compound, aContext.Compounds.join(", ")));
        else
            observation.Compound = *match;
    } else if (!compound.isEmpty()) {
        fault(QStringLiteral("%1 is of water and takes no substance; leave the column empty.")
                  .arg(quantityText));
    }

    const QString startText = field("start"), endText = field("end");
    observation.End = DateOfText(endText);
    // A sampled quantity may leave its start empty and then takes the end date. If that end date
    // is invalid, the start is too, and the condition on the start's fault keeps the mistake from
    // being reported twice.
    observation.Start = info->Period || !startText.isEmpty() ? DateOfText(startText) : observation.End;
    if (!observation.End.isValid())
        fault(QStringLiteral("the end date \"%1\" is no date; write dd/mm/yyyy.").arg(endText));
    if (!observation.Start.isValid() && (info->Period || !startText.isEmpty()))
        fault(QStringLiteral("the start date \"%1\" is no date; write dd/mm/yyyy.").arg(startText));
    // Comparisons make sense only between two valid dates. The run's first and last day both count
    // as inside its time span.
    if (observation.Start.isValid() && observation.End.isValid()) {
        if (!info->Period && observation.Start != observation.End)
            fault(QStringLiteral(
                "a content is sampled on one date; leave the start empty or equal to the end."));
        else if (observation.Start > observation.End)
            fault(QStringLiteral("the period starts after it ends."));
        else if (observation.Start < aContext.RunStart || observation.End > aContext.RunEnd)
            fault(QStringLiteral("%1 to %2 lies outside the run's time span (%3 to %4).")
                      .arg(ShortDateText(observation.Start), ShortDateText(observation.End),
                           ShortDateText(aContext.RunStart), ShortDateText(aContext.RunEnd)));
    }

    const QString depthText = field("depth");
    const QStringList depthParts = depthText.split(QLatin1Char('-'));
    // With one number, bottom equals top; "0-0.1" splits into 0 and 0.1. The hyphen always
    // separates, so "-0.1" becomes an empty part and 0.1 and is refused for either kind of depth.
    std::optional<double> top = NumberOfText(depthParts.value(0)), bottom = top;
    if (depthParts.size() == 2)
        bottom = NumberOfText(depthParts.value(1));
    // The order matters: the number of parts is settled first, then that both are numbers, and
    // only then are the optionals dereferenced. A bottom equal to the profile depth is allowed,
    // and a single depth of 0 is not.
    if (info->Interval && depthParts.size() != 2)
        fault(QStringLiteral("a content needs a depth interval TOP-BOTTOM in m, e.g. 0-0.1, not \"%1\".")
                  .arg(depthText));
    else if (!info->Interval && depthParts.size() != 1)
        fault(QStringLiteral("%1 needs one depth in m, not \"%2\".").arg(quantityText, depthText));
    else if (!top || !bottom)
        fault(QStringLiteral("the depth \"%1\" is no number of m.").arg(depthText));
    else if (info->Interval && *bottom <= *top)
        fault(QStringLiteral("the interval %1 m must name its top first and its bottom below it.")
                  .arg(depthText));
    else if (*top < 0 || *bottom <= 0 || *bottom > aContext.ProfileDepth)
        fault(QStringLiteral("the depth %1 m lies outside the soil profile (0 to %2 m).")
                  .arg(depthText, DepthText(aContext.ProfileDepth)));
    else {
        observation.DepthTop = info->Interval ? *top : *bottom;
        observation.DepthBottom = *bottom;
    }

    const QString valueText = field("value");
    const std::optional<double> value = NumberOfText(valueText);
    if (!value)
        fault(QStringLiteral("the value \"%1\" is no number.").arg(valueText));
    const QString unitText = field("unit");
    const TUnit *unit = nullptr;
    QStringList unitNames;
    // The loop runs through all units even after a match, since unitNames must be complete for the
    // message below.
    for (const TUnit &candidate : info->Units) {
        unitNames << QString::fromUtf8(candidate.Name);
        if (unitText.compare(QString::fromUtf8(candidate.Name), Qt::CaseInsensitive) == 0)
            unit = &candidate;
    }
    if (!unit)
        fault(QStringLiteral("the unit \"%1\" does not fit %2; use %3.")
                  .arg(unitText, quantityText, unitNames.join(", ")));
    // Stored in the held unit: 250 ug/kg becomes 250 * 1e-3 = 0.25 mg/kg.
    if (value && unit)
        observation.Value = *value * unit->Factor;

    // Both fields set the same Weight, so giving both would be ambiguous. With neither, the weight
    // stays 1.
    const QString sdText = field("sd"), weightText = field("weight");
    if (!sdText.isEmpty() && !weightText.isEmpty())
        fault(QStringLiteral("give an sd or a weight, not both."));
    else if (!sdText.isEmpty()) {
        const std::optional<double> sd = NumberOfText(sdText);
        // Zero is refused because the weight is the reciprocal. The sd is in the row's unit and is
        // converted like the value: 50 ug/kg is 0.05 mg/kg and gives a weight of 20. A weight
        // given directly is used without conversion.
        if (!sd || *sd <= 0)
            fault(QStringLiteral("the sd \"%1\" must be a number above 0.").arg(sdText));
        else if (unit)
            observation.Weight = 1 / (*sd * unit->Factor);
    } else if (!weightText.isEmpty()) {
        const std::optional<double> weight = NumberOfText(weightText);
        if (!weight || *weight <= 0)
            fault(QStringLiteral("the weight \"%1\" must be a number above 0.").arg(weightText));
        else
            observation.Weight = *weight;
    }
    // An unchanged fault count means that each field of this row was accepted, so no half-filled
    // observation is stored.
    if (FFaults.size() == faultsBefore)
        FObservations << observation;
}
