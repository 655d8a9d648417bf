/*
 * Writes one run's output settings as lines: formats, reports, profile dates, output depths and
 * print switches. The exposure type steers most branches, and the crop system code decides on
 * depths and plant variables. AddPrintVariables runs early and fills a separate list, because its
 * flags are needed for the profile table while its lines belong further down. The switches picked
 * in the database are followed by fixed ones that depend on the kind of run.
 */
#include "SectionOutput.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "FieldFormat.h"
#include "RunValues.h"

#include <QHash>
#include <QSqlRecord>

namespace
{

// One Yes among these columns is enough for the profile dates to be written. The columns also get
// their ordinary print line in AddPrintVariables.
const char *const VerticalProfileColumns[] = {"CONGAS_VPRF",    "CONLIQ_VPRF",    "CONSYS_VPRF",
                                              "CONSYSEQL_VPRF", "CONSYSNEQ_VPRF", "PREHEA_VPRF",
                                              "TEM_VPRF",       "THETA_VPRF"};

// Switched on for soil exposure runs whatever the database selects. The array order is the order
// of the lines, and PrintLine adds the "print_" prefix.
const char *const SoilExposurePrints[] = {
    "ConLiqEAD",    "CntSysEAD",    "ConLiqTWA1D",  "ConLiqTWA2D",  "ConLiqTWA3D",  "ConLiqTWA4D",
    "ConLiqTWA7D",  "ConLiqTWA14D", "ConLiqTWA21D", "ConLiqTWA28D", "ConLiqTWA56D", "ConLiqTWA100D",
    "CntSysTWA1D",  "CntSysTWA2D",  "CntSysTWA3D",  "CntSysTWA4D",  "CntSysTWA7D",  "CntSysTWA14D",
    "CntSysTWA21D", "CntSysTWA28D", "CntSysTWA56D", "CntSysTWA100D"};

// Added only when the crop system is PlantOnly, as the last lines of the section.
const char *const PlantOnlyPrints[] = {"AmaVolCrp",    "AmaPenCrp",    "AmaTraCrp",    "AmaCrpFex",
                                       "AmaCrpRex",    "AmaWasCrpFex", "AmaWasCrpRex", "AmaPenCrpFex",
                                       "AmaPenCrpRex", "AmaTraCrpFex", "AmaTraCrpRex", "AmaVolCrpFex",
                                       "AmaVolCrpRex"};

// The variable is given without its prefix: "ConLiqPer" becomes the key "print_ConLiqPer".
QString PrintLine(const QString &aValue, const QString &aVariable)
{
    return KeyLine(aValue, QStringLiteral("print_") + aVariable);
}

// The dictionary's spelling of every variable by its upper-cased name. One read instead of one
// query per column: that was half of the section's time.
QHash<QString, QString> DictionarySpellings(TdmVados &aDM)
{
    QHash<QString, QString> spellings;
    auto query = aDM.SelectQuery(QStringLiteral("SELECT VARIABLENAME FROM RUNPRINTVARIABLESDICTIONARY"));
    for (bool row = query->Query().isValid(); row; row = query->Query().next()) {
        const QString name = query->Query().value(0).toString();
        // When two names differ only in case, the first one read is kept.
        if (!spellings.contains(name.toUpper()))
            spellings.insert(name.toUpper(), name);
    }
    return spellings;
}

// The selected variables, one line per column after the run's key, in column order.
void AddPrintVariables(TdmVados &aDM, int aRunID, QStringList &aLines, bool &aAnyProfile)
{
    TDACQuery query(aDM.GetFDConnection());
    // On failure or without a row, both aLines and aAnyProfile stay as the caller set them, so the
    // section gets no selected variables and no profile dates.
    if (!aDM.GetRunPrintVariables(aRunID, query) || !query.Query().isValid())
        return;
    // The flag is only ever raised, never cleared, so the caller has to start it at false.
    for (const char *column : VerticalProfileColumns)
        aAnyProfile = aAnyProfile || IsYes(query.Query().value(QLatin1String(column)));
    // Column names from the database do not carry the mixed-case spelling the output needs, so
    // each is looked up by its upper-case form.
    const QHash<QString, QString> dictionary = DictionarySpellings(aDM);
    const QSqlRecord record = query.Query().record();
    // Column 0 is the key and is skipped by position, not by name, so the getter has to keep
    // returning it first. The remaining column order becomes the line order.
    for (int i = 1; i < record.count(); ++i) {
        const QString column = record.fieldName(i);
        const QString value = ColumnText(query.Query().value(i));
        // Each printed column needs a row in the dictionary, because value() returns an empty name
        // for an unknown key.
        aLines << PrintLine(value, dictionary.value(column.toUpper()));
        // The groundwater flux is printed with the storage capacity.
        if (column.toUpper() == QLatin1String("STOCAP"))
            aLines << PrintLine(value, QStringLiteral("FlvLiqGrwSur"));
    }
}

} // namespace

void TSectionOutput::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionOutput");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const TRunValues run(dm, RunNr);
    const QString exposure = run.Text(QStringLiteral("OPTEXPOSURETYPECODE")).toUpper();
    const bool groundwater = exposure == QLatin1String("GROUNDWATER");
    const bool soilExposure = exposure == QLatin1String("SOILEXPOSURE");
    // Kept in its stored spelling, since it is compared in two ways below: exactly for the output
    // depths, ignoring case for the plant variables.
    const QString optSys = run.Text(QStringLiteral("OPTSYSCODE"));
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");

    // DETAILEDOUTPUT is written inverted: a set flag gives OptDelOutFiles "No", a cleared one
    // gives "Yes".
    lines << KeyLine(run.Text(QStringLiteral("OPTDATEFORMATCODE")), QStringLiteral("DateFormat"))
          << KeyLine(run.Flag(QStringLiteral("DETAILEDOUTPUT")) ? no : yes, QStringLiteral("OptDelOutFiles"))
          << KeyLine(yes, QStringLiteral("PrintCumulatives"));
    // Only groundwater runs get a leaching report, and with it the fixed percentile of 80. The
    // other runs get the "No" line without a percentile.
    if (groundwater)
        lines << KeyLine(yes, QStringLiteral("LeachingReport"))
              << FloatLeftAlign(ValueColumnWidth, 80) + QStringLiteral("TargetPercentile (%)");
    else
        lines << KeyLine(no, QStringLiteral("LeachingReport"));
    lines << KeyLine(no, QStringLiteral("DrainageReport")) << KeyLine(no, QStringLiteral("AirReport"));
    // Both branches write the same 0.2, but under a different key: ThiLayEAD for soil exposure,
    // ThiLayPer otherwise.
    if (soilExposure)
        lines << KeyLine(yes, QStringLiteral("SoilReport"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("ThiLayEAD (m)"));
    else
        lines << KeyLine(no, QStringLiteral("SoilReport"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("ThiLayPer (m)"));

    // The variables are read before the profile table: their flags decide whether dates are written.
    QStringList prints;
    bool anyProfile = false;
    // The lines are held back in prints and appended after the output depths; only anyProfile is
    // used before that.
    AddPrintVariables(dm, RunNr, prints, anyProfile);
    lines << QStringLiteral("table VerticalProfiles");
    // The heading and end_table are written in either case, so without a profile variable the
    // table is present but empty.
    if (anyProfile) {
        TDACQuery dates(dm.GetFDConnection());
        if (dm.GetRunPrintVertProfDates(RunNr, dates))
            for (bool row = dates.Query().isValid(); row; row = dates.Query().next())
                lines << DateLeftAlign(ValueColumnWidth,
                                       dates.Query().value(QStringLiteral("OUTPUTDATE")).toDate());
    }
    lines << QStringLiteral("end_table")
          << KeyLine(run.Text(QStringLiteral("REALFORMAT")), QStringLiteral("RealFormat"));

    // Only OTHER opens a table; ALL and NONE are a single line each. With some other code nothing
    // is written about depths.
    const QString depthType = run.Text(QStringLiteral("OPTOUTPUTDEPTHTYPECODE")).toUpper();
    if (depthType == QLatin1String("OTHER")) {
        lines << QStringLiteral("table OutputDepths (m)");
        // Exact comparison: a crop system written otherwise still gets its depths.
        if (optSys != QLatin1String("PlantOnly")) {
            TDACQuery depths(dm.GetFDConnection());
            if (dm.GetNodalHeights(RunNr, depths))
                for (bool row = depths.Query().isValid(); row; row = depths.Query().next())
                    lines << FloatLeftAlign(10,
                                            depths.Query().value(QStringLiteral("OUTPUTDEPTH")).toDouble());
        }
        lines << QStringLiteral("end_table");
    } else if (depthType == QLatin1String("ALL")) {
        lines << QStringLiteral("All OutputDepths");
    } else if (depthType == QLatin1String("NONE")) {
        lines << QStringLiteral("None OutputDepths");
    }
    if (soilExposure)
        lines << FloatLeftAlign(ValueColumnWidth, run.Number(QStringLiteral("FREF"))) +
                     QStringLiteral("TERVAS_fRef (-)")
              << KeyLine(QString::number(run.Integer(QStringLiteral("INTPOSTAPP"))),
                         QStringLiteral("IntPostApp (d)"));
    // The selected variables come first and the fixed ones follow, so a variable that is in both
    // sets appears twice, with the fixed Yes last.
    lines << prints;
    if (soilExposure)
        for (const char *variable : SoilExposurePrints)
            lines << PrintLine(yes, QLatin1String(variable));
    else
        lines << PrintLine(yes, QStringLiteral("ConLiqPer")) << PrintLine(yes, QStringLiteral("CntSysPer"));
    // Unlike the depth check above, this one ignores case: "PLANTONLY" gets these variables and
    // also its output depths.
    if (optSys.compare(QLatin1String("PlantOnly"), Qt::CaseInsensitive) == 0)
        for (const char *variable : PlantOnlyPrints)
            lines << PrintLine(yes, QLatin1String(variable));
}
