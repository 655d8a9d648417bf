/*
 * Writes the crop lines of a run from its cultivation sequence. The sequence is read once into a
 * vector of calendar rows, and each later block loops over that vector: the calendar, the
 * irrigation periods, the stage tables, the root density tables and the crop parameters. Stages
 * are looked up by the key of the calendar row, root densities and parameters by crop code, so two
 * plantings of one crop can develop differently but use the same root and parameter data. The crop
 * id ties the blocks together, as it ends each calendar row and is part of each table name and
 * parameter key.
 */
#include "SectionCrop.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "FieldFormat.h"
#include "RunValues.h"
#include "SectionLBO.h"

#include <vector>

namespace
{

// One row of the crop calendar, read once: the data module's queries are forward-only.
struct TCalendarRow {
    QString CropCode;
    QString CropId; // crop code and sequence number
    // Key of this planting, used to look up its development stages.
    int CultivationSequenceXCropID = 0;
    // Day and month only, as DayAndMonthText returns them; the year is added when the calendar is
    // written.
    QString Emergence, Harvest;
    // Years counted from the year in which the simulation starts, used only when the crops do not
    // repeat.
    int EmergenceYearOffset = 0, HarvestYearOffset = 0;
    QString IrrigationEarliest, IrrigationLatest;
    double PreHeaIrrSta = 0, IrgThreshold = 0;
};

// When the lookup fails the vector stays empty. The section then still writes its Crops table,
// without rows, and no blocks per crop.
std::vector<TCalendarRow> ReadCalendar(TdmVados &aDM, const QString &aCultivationSequenceCode)
{
    std::vector<TCalendarRow> rows;
    TDACQuery query(aDM.GetFDConnection());
    if (!aDM.GetCropSequences(aCultivationSequenceCode, query))
        return rows;
    QSqlQuery &q = query.Query();
    // The query already stands on its first row here, so the loop tests isValid() first; starting
    // with next() would skip that row.
    for (bool row = q.isValid(); row; row = q.next()) {
        TCalendarRow calendar;
        calendar.CropCode = ColumnText(query, QStringLiteral("CROPCODE"));
        calendar.CropId =
            calendar.CropCode + QString::number(q.value(QStringLiteral("CULTIVATIONSEQNO")).toInt());
        calendar.CultivationSequenceXCropID = q.value(QStringLiteral("CULTIVATIONSEQUENCEXCROPID")).toInt();
        calendar.Emergence = DayAndMonthText(aDM, ColumnText(query, QStringLiteral("EMERGENCEDATEINYEAR")));
        calendar.Harvest = DayAndMonthText(aDM, ColumnText(query, QStringLiteral("HARVESTDATEINYEAR")));
        calendar.EmergenceYearOffset = q.value(QStringLiteral("EMERGENCEYEAROFFSET")).toInt();
        calendar.HarvestYearOffset = q.value(QStringLiteral("HARVESTYEAROFFSET")).toInt();
        calendar.IrrigationEarliest =
            DayAndMonthText(aDM, ColumnText(query, QStringLiteral("IRGEARLIESTDATEINYEAR")));
        calendar.IrrigationLatest =
            DayAndMonthText(aDM, ColumnText(query, QStringLiteral("IRGLATESTDATEINYEAR")));
        calendar.PreHeaIrrSta = q.value(QStringLiteral("PREHEAIRRSTA")).toDouble();
        calendar.IrgThreshold = q.value(QStringLiteral("IRGTHRESHOLD")).toDouble();
        rows.push_back(calendar);
    }
    return rows;
}

// A parameter line of one crop: the value in the value field, the key with the crop id, the unit.
QString CropParameterLine(double aValue, const char *aKey, const QString &aCropId, const char *aUnit)
{
    // The parts are joined as they are: "HLim1_", "Maize1" and " (cm)" give "HLim1_Maize1 (cm)".
    // The key must therefore bring its underscore and the unit its leading blank.
    return FloatLeftAlign(ValueColumnWidth, aValue) + QLatin1String(aKey) + aCropId + QLatin1String(aUnit);
}

// Ties a database column to the key and unit it is written with. The pointers refer to string
// literals, so they stay valid for the whole program.
struct TCropParameter {
    const char *Column, *Key, *Unit;
};

// The groups of Crops columns, in writing order.
const std::vector<std::vector<TCropParameter>> CropParameterGroups = {
    {{"HLIM1", "HLim1_", " (cm)"},
     {"HLIM2", "HLim2_", " (cm)"},
     {"HLIM3U", "HLim3U_", " (cm)"},
     {"HLIM3L", "HLim3L_", " (cm)"},
     {"HLIM4", "HLim4_", " (cm)"}},
    {{"RSTEVPCRP", "RstEvpCrp_", " (s.m-1)"},
     {"COFEXTRAD", "CofExtDif_", " (-)"},
     {"COFEXTDIR", "CofExtDir_", " (-)"},
     {"COFINTCRP", "CofIntCrp_", " (cm)"}},
    {{"TEMSUMSTA", "TemSumSta_", " (C)"},
     {"TEMSUMEMGANT", "TemSumEmgAnt_", " (C)"},
     {"TEMSUMANTMAT", "TemSumAntMat_", " (C)"}},
    {{"ZTENSIOMETER", "ZTensiometer_", " (m)"}},
    {{"FRACOVSTM", "FraCovStm_", " (-)"}}};

// Each Crops row of the crop (one for an existing crop code) as a list of values per group.
void AddCropParameters(TdmVados &aDM, const TCalendarRow &aRow, QStringList &aLines)
{
    // Lines are written group by group but the query delivers row by row, so the values are held
    // here first. Each inner list is flat and follows the order of CropParameterGroups.
    std::vector<std::vector<double>> rows;
    TDACQuery query(aDM.GetFDConnection());
    if (aDM.GetCropData(aRow.CropCode, query))
        for (bool row = query.Query().isValid(); row; row = query.Query().next()) {
            std::vector<double> values;
            for (const auto &group : CropParameterGroups)
                for (const TCropParameter &parameter : group)
                    values.push_back(query.Query().value(QLatin1String(parameter.Column)).toDouble());
            rows.push_back(values);
        }
    // Position of the current group's first value in a flat row: 0 for HLIM1, 5 for RSTEVPCRP, 9
    // for TEMSUMSTA, 12 for ZTENSIOMETER and 13 for FRACOVSTM.
    size_t first = 0;
    for (const auto &group : CropParameterGroups) {
        for (const std::vector<double> &values : rows)
            for (size_t i = 0; i < group.size(); ++i)
                aLines << CropParameterLine(values[first + i], group[i].Key, aRow.CropId, group[i].Unit);
        // Moves on only after all rows have written this group; reading and writing must go
        // through the groups in the same order for the offsets to fit.
        first += group.size();
    }
    // These two come from the calendar row and not from the Crops table, so they may differ
    // between two plantings of one crop.
    aLines << CropParameterLine(aRow.PreHeaIrrSta, "PreHeaIrrSta_", aRow.CropId, " (cm)")
           << CropParameterLine(aRow.IrgThreshold, "IrgThreshold_", aRow.CropId, " (mm)");
}

// Joins "01-Oct" and 1995 to "01-Oct-1995". The year is padded with zeros to four digits.
QString WithYear(const QString &aDayAndMonth, int aYear)
{
    return QStringLiteral("%1-%2").arg(aDayAndMonth,
                                       QStringLiteral("%1").arg(aYear, 4, 10, QLatin1Char('0')));
}

} // namespace

void TSectionCrop::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionCrop");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const TRunValues run(dm, RunNr);
    const QString sequence = run.Text(QStringLiteral("CULTIVATIONSEQUENCECODE"));
    TTableDataset &sequences = dm.Table(QStringLiteral("CULTIVATIONSEQUENCES"));
    const bool repeatCrops = dm.GetValueBoolStr(
        sequences, sequence, QStringLiteral("CULTIVATIONSEQUENCECODE"), QStringLiteral("REPEATCROPS"));
    const QString optLenCrp = dm.GetValueStringStr(
        sequences, sequence, QStringLiteral("CULTIVATIONSEQUENCECODE"), QStringLiteral("OPTLENCRP"));
    // Base for the year offsets: with a start in 1995, a harvest offset of 1 falls in 1996.
    const int startYear = YearOfDate(run.Date(QStringLiteral("TIMSTART")));
    const std::vector<TCalendarRow> calendar = ReadCalendar(dm, sequence);

    lines << sequence + QStringLiteral(" CropCalendar")
          << YesNoLeftAlign(repeatCrops, ValueColumnWidth) + QStringLiteral("RepeatCrops")
          << KeyLine(optLenCrp, QStringLiteral("OptLenCrp")) << QStringLiteral("LAI    OptCov") << QString()
          << QStringLiteral("table  Crops");
    for (const TCalendarRow &row : calendar) {
        // Crops that grow once carry their years; repeated crops grow on the same days every year.
        const QString emergence =
            repeatCrops ? row.Emergence : WithYear(row.Emergence, startYear + row.EmergenceYearOffset);
        const QString harvest =
            repeatCrops ? row.Harvest : WithYear(row.Harvest, startYear + row.HarvestYearOffset);
        // The irrigation table below uses the same widths, so the columns of both tables line up.
        lines << LeftAlign(emergence, 17) + LeftAlign(harvest, 14) + row.CropId;
    }
    lines << QStringLiteral("end_table");
    // Only NO, in upper or lower case, leaves the table out; an empty scheme code still writes it.
    if (run.Text(QStringLiteral("IRRIGATIONSCHEMECODE")).toUpper() != QLatin1String("NO")) {
        lines << QStringLiteral("table  IrrigationPeriods");
        for (const TCalendarRow &row : calendar)
            lines << LeftAlign(row.IrrigationEarliest, 17) + LeftAlign(row.IrrigationLatest, 14) + row.CropId;
        lines << QStringLiteral("end_table");
    }
    for (const TCalendarRow &row : calendar) {
        // The table is opened and closed outside the lookup, so a crop without stages gets an
        // empty table instead of none.
        lines << QStringLiteral("table  CrpPar_") + row.CropId;
        TDACQuery stages(dm.GetFDConnection());
        if (dm.GetCropStages(row.CultivationSequenceXCropID, stages))
            for (bool stage = stages.Query().isValid(); stage; stage = stages.Query().next()) {
                QString text;
                // The rows carry no column names, so the order of this list is what tells the
                // values apart.
                for (const char *column : {"DEVELOPMENTSTAGE", "LAI", "FACCRP", "ZROOT", "HEIGHTCRP"})
                    text += FloatLeftAlign(7, stages.Query().value(QLatin1String(column)).toDouble());
                lines << text;
            }
        lines << QStringLiteral("end_table");
    }
    // Fixed values, written for this one system option. Unlike the irrigation scheme above, the
    // code must match in case as well.
    if (run.Text(QStringLiteral("OPTSYSCODE")) == QLatin1String("PlantOnly"))
        lines << KeyLine(QStringLiteral("0.765"), QStringLiteral("FraCovCrpInp (-)"))
              << KeyLine(QStringLiteral("0.3"), QStringLiteral("HgtCrpInp (m)"));
    // A loop of its own keeps all stage tables ahead of the first root density table; merging the
    // loops would interleave them.
    for (const TCalendarRow &row : calendar) {
        lines << QStringLiteral("table  RootDensity_") + row.CropId;
        TDACQuery densities(dm.GetFDConnection());
        // Looked up by crop code, so Maize1 and Maize2 get the same profile under two table names.
        if (dm.GetCropRootDensities(row.CropCode, densities))
            for (bool density = densities.Query().isValid(); density; density = densities.Query().next())
                lines << FloatLeftAlign(7,
                                        densities.Query().value(QStringLiteral("RELATIVEDEPTH")).toDouble()) +
                             FloatLeftAlign(
                                 7, densities.Query().value(QStringLiteral("ROOTDENSITY")).toDouble());
        lines << QStringLiteral("end_table");
    }
    // Runs last and once per planting, so the parameters of a crop grown twice are written twice,
    // under different crop ids.
    for (const TCalendarRow &row : calendar)
        AddCropParameters(dm, row, lines);
}
