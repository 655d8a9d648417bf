/*
 * Writes the soil part of one run's input as a series of horizon tables and single keys. The
 * horizon rows are read once into THorizons, and each table walks them again through ForEach,
 * whose cursor decides which row Text and Number read. Soil exposure runs take another path for
 * organic matter, pH and bulk density, and that path needs a single application type for the whole
 * run. Depths pass through WholeCentimetres before the override lookup, and inconsistent data
 * raises ETraxoError instead of giving a partial section.
 */
#include "SectionSoil.h"

#include "DACLiterals.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "RunValues.h"
#include "TableLookup.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// The horizon rows, read once and walked by each table in turn.
class THorizons
{
public:
    // If the getter fails, the list stays empty: ForEach then calls nothing and IsValid stays
    // false. The rows are copied as records, so they outlive the local query.
    THorizons(TdmVados &aDM, int aRunID)
    {
        TDACQuery query(aDM.GetFDConnection());
        if (!aDM.GetSoilBuildingBlocks(aRunID, query))
            return;
        for (bool row = query.Query().isValid(); row; row = query.Query().next())
            FRows << query.Query().record();
    }
    // Calls aRow on every horizon in HorizonSeqNo order; afterwards the last horizon is current.
    void ForEach(const std::function<void()> &aRow)
    {
        // The member FCurrent is itself the loop counter, which lets aRow read the current horizon
        // without a parameter. For the same reason a callback must not call ForEach on the same
        // object.
        for (FCurrent = 0; FCurrent < FRows.size(); ++FCurrent)
            aRow();
        // The loop ends one past the last row, so the cursor is set back: three horizons leave it
        // on 2. With no rows it becomes -1, which IsValid rejects.
        FCurrent = FRows.size() - 1;
    }
    QString Text(const char *aColumn) const { return ColumnText(Value(aColumn)); }
    double Number(const char *aColumn) const { return Value(aColumn).toDouble(); }
    bool IsValid() const { return FCurrent >= 0 && FCurrent < FRows.size(); }

private:
    // Without a current row this gives an empty QVariant, so Number returns 0 instead of reading
    // outside the list.
    QVariant Value(const char *aColumn) const
    {
        return IsValid() ? FRows[FCurrent].value(QLatin1String(aColumn)) : QVariant();
    }
    QList<QSqlRecord> FRows;
    // No row is current until ForEach has run, so reads before the first walk find nothing.
    qsizetype FCurrent = -1;
};

// Translates the run's tillage scheme, ignoring case, into the option the organic matter lookup
// works with. "No" means the stored factor of each horizon stands; the other two allow an
// override. An unknown or empty code raises, so a new scheme has to be added here first.
QString OrganicMatterProfileOption(const QString &aTillageSchemeCode)
{
    const QString code = aTillageSchemeCode.toUpper();
    if (code == QLatin1String("SINGLE") || code == QLatin1String("SINGLE_FALLOW"))
        return QStringLiteral("No");
    if (code == QLatin1String("MULTIPLE"))
        return QStringLiteral("MechCult");
    if (code == QLatin1String("NO"))
        return QStringLiteral("NoMechCult");
    throw ETraxoError(QStringLiteral("Illegal TillageSchemeCode (%1)").arg(aTillageSchemeCode));
}

// Runs aRead over every absolute, then every relative application of the run.
void ForEachApplication(TdmVados &aDM, int aRunID, const std::function<void(QSqlQuery &)> &aRead)
{
    TDACQuery query(aDM.GetFDConnection());
    // Both getters have the same signature, so a pointer to member lets one loop serve them. They
    // reuse the same query object, one after the other.
    for (auto getter : {&TdmVados::GetApplicationsAbsolute, &TdmVados::GetApplicationsRelative}) {
        // A getter that fails or has no rows is skipped without an error, and the next one is
        // still tried.
        if (!(aDM.*getter)(aRunID, query) || !query.Query().isValid())
            continue;
        // The query already stands on its first row, so that row is read before next() is called.
        do
            aRead(query.Query());
        while (query.Query().next());
    }
}

// The one value of aColumn over all applications of the run, values that aSame
// holds equal counting once; raises naming aWhat when there is not exactly one.
QVariant SingleApplicationValue(TdmVados &aDM, int aRunID, const char *aColumn, const char *aWhat,
                                const std::function<bool(const QVariant &, const QVariant &)> &aSame)
{
    // Holds one representative for each distinct value, the first one met. Absolute applications
    // are read first, so their spelling wins over that of the relative ones.
    QVariantList values;
    ForEachApplication(aDM, aRunID, [&](QSqlQuery &aRow) {
        const QVariant value = aRow.value(QLatin1String(aColumn));
        if (std::none_of(values.cbegin(), values.cend(),
                         [&](const QVariant &aKnown) { return aSame(aKnown, value); }))
            values << value;
    });
    // No applications at all raises too, with a count of 0. Types "AppSolTil" and "APPSOLTIL"
    // count as one when aSame ignores case, while parameters 0.1 and 0.2 count as two and raise.
    if (values.size() != 1)
        throw ETraxoError(QStringLiteral("Invalid number of %1 (%2) in RunID=%3, only 1 is allowed")
                              .arg(QLatin1String(aWhat))
                              .arg(values.size())
                              .arg(aRunID));
    return values.first();
}

// Copies the stored texts without converting them to numbers, so the digits in the file are those
// of the database text.
void SoilPropertiesAsStored(THorizons &aHorizons, QStringList &aLines)
{
    aHorizons.ForEach([&] {
        const QString organicMatter = aHorizons.Text("CNTOM");
        // Checked on every horizon, so one row without organic matter is enough to trip it.
        TRAXO_ASSERT(!organicMatter.isEmpty(),
                     QStringLiteral("TSectionSoil.AddSectionLines : CNTOM is empty"));
        aLines << LeftAlign(aHorizons.Text("HORIZONSEQNO"), 7) + LeftAlign(aHorizons.Text("FRASAND"), 11) +
                      LeftAlign(aHorizons.Text("FRASILT"), 11) + LeftAlign(aHorizons.Text("FRACLAY"), 11) +
                      LeftAlign(organicMatter, 14) + aHorizons.Text("PH");
    });
}

// Computes the organic matter of each horizon as the run's single input value times a factor, and
// writes the run's single pH on every row. The factor is the horizon's own SCAFACOM unless the
// lookup finds an override for its depth range, application type and tillage option. Texture still
// comes from the horizon row.
void SoilPropertiesOfSoilExposure(TdmVados &aDM, int aRunID, THorizons &aHorizons, QStringList &aLines)
{
    const TRunValues run(aDM, aRunID);
    const double pH = run.Number(QStringLiteral("PHINP"));
    const double organicMatterInput = run.Number(QStringLiteral("CNTOMINP"));
    const QString option = OrganicMatterProfileOption(run.Text(QStringLiteral("TILLAGESCHEMECODE")));
    // Raises when the run mixes application types or has no application, so a soil exposure run
    // needs exactly one type.
    const QString applicationType = GetSingleApplicationTypeCode(aDM, aRunID);
    // The application parameter is read only for AppSolTil, where it is a depth in metres. Runs of
    // other types may therefore hold several different parameters without raising.
    const int zInc =
        applicationType.compare(QLatin1String("AppSolTil"), Qt::CaseInsensitive) == 0
            ? WholeCentimetres(GetSingleApplicationParameter(aDM, aRunID), QStringLiteral("ZInc"))
            : -99;
    const bool overridable = option.compare(QLatin1String("MechCult"), Qt::CaseInsensitive) == 0 ||
                             option.compare(QLatin1String("NoMechCult"), Qt::CaseInsensitive) == 0;
    // Running depth in metres, carried from horizon to horizon, so the rows have to come from top
    // to bottom. Thicknesses 0.3 and 0.7 give the ranges 0 to 30 and 30 to 100 cm.
    double depth = 0;
    aHorizons.ForEach([&] {
        const double top = depth;
        const double bottom = top + aHorizons.Number("THICKNESS");
        depth = bottom;
        // The boundaries are rounded from the running sum, not from each thickness, so rounding
        // differences do not add up with depth. Rounding is only for the lookup; depth itself
        // keeps its full value.
        const int topCm = WholeCentimetres(top, QStringLiteral("HorTop"));
        const int bottomCm = WholeCentimetres(bottom, QStringLiteral("HorBot"));
        double scale = aHorizons.Number("SCAFACOM");
        if (overridable) {
            TTERVASSCAFACOMOVERRIDES override;
            LookupTervasScafacomOverride(aDM, topCm, bottomCm, applicationType, option, zInc, false,
                                         override);
            // An override replaces the stored factor and is not multiplied with it. With an input
            // of 0.02 and a factor of 0.5, the horizon gets 0.01.
            if (override.Found)
                scale = override.SCAFACOM;
        }
        aLines << IntLeftAlign(qRound64(aHorizons.Number("HORIZONSEQNO")), 7) +
                      FloatLeftAlign(11, aHorizons.Number("FRASAND")) +
                      FloatLeftAlign(11, aHorizons.Number("FRASILT")) +
                      FloatLeftAlign(11, aHorizons.Number("FRACLAY")) +
                      FloatLeftAlign(14, organicMatterInput * scale) + GeneralNumberText(pH);
    });
}

// The parameter names per tortuosity model, matched exactly.
QStringList TortuosityParameters(const QString &aTortNameCode)
{
    // Each name serves twice: as written it is the key in the file, and in upper case it is the
    // database column to read.
    if (aTortNameCode == QLatin1String("MillingtonQuirk"))
        return {"ExpDifLiqMilNom", "ExpDifLiqMilDen", "ExpDifGasMilNom", "ExpDifGasMilDen"};
    if (aTortNameCode == QLatin1String("Troeh"))
        return {"CofDifLiqTro", "ExpDifLiqTro", "CofDifGasTro", "ExpDifGasTro"};
    if (aTortNameCode == QLatin1String("Currie"))
        return {"CofDifLiqCur", "ExpDifLiqCur", "CofDifGasCur", "ExpDifGasCur"};
    return {};
}

// Writes the tortuosity model of a soil profile and that model's parameters. The model name is
// read from SOILPROFILES and decides both the table to query and the parameter names.
void TortuosityLines(TdmVados &aDM, const QString &aSoilProfileCode, QStringList &aLines)
{
    const QString code =
        aDM.GetValueStringStr(aDM.Table(QStringLiteral("SOILPROFILES")), aSoilProfileCode,
                              QStringLiteral("SOILPROFILECODE"), QStringLiteral("TORTNAMECODE"));
    aLines << KeyLine(code, QStringLiteral("OptCofDifRel"));
    const QString upper = code.toUpper();
    // Each model keeps its parameters in a table of its own. An empty name marks an unknown model
    // and raises just below, before a query is built with it.
    const QString table = upper == QLatin1String("MILLINGTONQUIRK") ? QStringLiteral("SOILTORTMILLQUIRK")
                          : upper == QLatin1String("TROEH")         ? QStringLiteral("SOILTORTTROEH")
                          : upper == QLatin1String("CURRIE")        ? QStringLiteral("SOILTORTCURRIE")
                                                                    : QString();
    if (table.isEmpty())
        throw ETraxoError(QStringLiteral("Internal error : unknown Tortuosity value (%1)").arg(code));
    TRAXO_ASSERT(!aSoilProfileCode.isEmpty(),
                 QStringLiteral("TSectionSoil.AddSectionLines : no profile code"));
    TDACQuery query(aDM.GetFDConnection());
    aDM.GetTortuosity(table, aSoilProfileCode, query);
    // When the profile has no row in the model's table, the keys are still written, with an empty
    // value.
    for (const QString &parameter : TortuosityParameters(code))
        aLines << KeyLine(query.Query().isValid() ? ColumnText(query, parameter.toUpper()) : QString(),
                          parameter + QStringLiteral(" (-)"));
}

} // namespace

int WholeCentimetres(double aMetres, const QString &aWhat)
{
    // Rounds to the nearest centimetre: 0.3004 m becomes 30, which is off by 0.0004 m and
    // accepted. 0.305 m lies half a centimetre from either neighbour and raises.
    const int centimetres = int(std::lround(aMetres * 100));
    // Dividing by 100.0 keeps the check in floating point; an integer division would drop the
    // centimetres.
    if (std::fabs(aMetres - centimetres / 100.0) >= 0.001)
        throw ETraxoError(
            QStringLiteral("Unacceptable rounding of %1 (Before=%2, after=%3)")
                .arg(aWhat, GeneralNumberText(aMetres), GeneralNumberText(centimetres / 100.0)));
    return centimetres;
}

// The result has the spelling of the first application read, so callers should compare it ignoring
// case, as SoilPropertiesOfSoilExposure does.
QString GetSingleApplicationTypeCode(TdmVados &aDM, int aRunID)
{
    return SingleApplicationValue(aDM, aRunID, "APPLICATIONTYPECODE", "applicationtypecodes",
                                  [](const QVariant &aLeft, const QVariant &aRight) {
                                      return aLeft.toString().compare(aRight.toString(),
                                                                      Qt::CaseInsensitive) == 0;
                                  })
        .toString();
}

double GetSingleApplicationParameter(TdmVados &aDM, int aRunID)
{
    return SingleApplicationValue(aDM, aRunID, "APPLICATIONPARAMETER", "applicationparameters",
                                  [](const QVariant &aLeft, const QVariant &aRight) {
                                      // The numbers are compared exactly, without a tolerance. A
                                      // NULL parameter converts to 0, so it counts as equal to a
                                      // stored 0.
                                      return aLeft.toDouble() == aRight.toDouble();
                                  })
        .toDouble();
}

void TSectionSoil::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionSoil");
    QStringList &lines = *aList;
    THorizons horizons(DM(), RunNr);
    const bool soilExposure = TRunValues(DM(), RunNr).Text(QStringLiteral("OPTEXPOSURETYPECODE")).toUpper() ==
                              QLatin1String("SOILEXPOSURE");
    QString profileCode;
    QString locationCode;
    // Takes both codes from the first horizon that has a profile code. ForEach cannot stop early,
    // so the isEmpty test keeps later rows from overwriting them.
    horizons.ForEach([&] {
        if (profileCode.isEmpty()) {
            profileCode = horizons.Text("SOILPROFILECODE");
            locationCode = horizons.Text("LOCATIONCODE");
        }
    });
    lines << profileCode + QStringLiteral("_Soil SoilTypeID") << locationCode + QStringLiteral(" Location");

    lines << QStringLiteral("table SoilProfile") << QStringLiteral("ThiHor NumLay") << QStringLiteral("(m)");
    horizons.ForEach(
        [&] { lines << LeftAlign(horizons.Text("THICKNESS"), 9) + horizons.Text("COMPARTMENTCNT"); });
    lines << QStringLiteral("end_table");

    lines << QStringLiteral("table  horizon SoilProperties")
          << QStringLiteral("Nr     FraSand    FraSilt    FraClay    CntOm         pH")
          << QStringLiteral("       (kg.kg-1)  (kg.kg-1)  (kg.kg-1)  (kg.kg-1)     (-)");
    // Both variants fill the same table with the same column widths under the heading above, so a
    // change of layout has to be made in both.
    if (soilExposure)
        SoilPropertiesOfSoilExposure(DM(), RunNr, horizons, lines);
    else
        SoilPropertiesAsStored(horizons, lines);
    lines << QStringLiteral("end_table");

    lines << QStringLiteral("table  horizon VanGenuchtenPar")
          << QStringLiteral("Nr     ThetaSat    ThetaRes    AlphaDry    AlphaWet    n       KSat      l")
          << QStringLiteral("       (m3.m-3)    (m3.m-3)    (cm-1)      (cm-1)     (-)     (m.d-1)   (-)");
    // The dry and wet alpha columns come from ALPHA and ALPHAWET. The values are copied as text in
    // the order of the heading, which is fixed text and has to be changed along with them.
    horizons.ForEach([&] {
        lines << LeftAlign(horizons.Text("HORIZONSEQNO"), 7) + LeftAlign(horizons.Text("THETASAT"), 12) +
                     LeftAlign(horizons.Text("THETARES"), 12) + LeftAlign(horizons.Text("ALPHA"), 11) +
                     LeftAlign(horizons.Text("ALPHAWET"), 11) + LeftAlign(horizons.Text("N"), 8) +
                     LeftAlign(horizons.Text("KSAT"), 10) + horizons.Text("L");
    });
    lines << QStringLiteral("end_table");

    // With "Calculate" no density table follows. With "Input" the RHO of each horizon has to be
    // listed.
    if (soilExposure) {
        lines << KeyLine(QStringLiteral("Calculate"), QStringLiteral("OptRho"));
    } else {
        lines << KeyLine(QStringLiteral("Input"), QStringLiteral("OptRho"))
              << QStringLiteral("table horizon     Rho             (kg.m-3)");
        horizons.ForEach([&] {
            lines << LeftAlign(horizons.Text("HORIZONSEQNO"), 5) + FloatLeftAlign(10, horizons.Number("RHO"));
        });
        lines << QStringLiteral("end_table") << QStringLiteral(" ");
    }

    // The profile's own columns are the same on every row; the query stands on its last one.
    lines << KeyLine(horizons.Text("ZPNDMAX"), QStringLiteral("ZPndMax         (m)")) << QStringLiteral(" ");
    // FACEVPSOL and COFREDEVP are read from the horizon left current by the last ForEach, while
    // the method and the 0.01 limit are the same for every run.
    lines << QStringLiteral("* Soil evaporation parameters")
          << KeyLine(QStringLiteral("Boesten"), QStringLiteral("OptSolEvp"))
          << KeyLine(horizons.Text("FACEVPSOL"), QStringLiteral("FacEvpSol       (-)"))
          << KeyLine(horizons.Text("COFREDEVP"), QStringLiteral("CofRedEvp       (cm1/2)"))
          << KeyLine(QStringLiteral("0.01"), QStringLiteral("PrcMinEvp       (m.d-1)"))
          << QStringLiteral(" ");

    lines << QStringLiteral("Table horizon LenDisLiq (m)");
    horizons.ForEach(
        [&] { lines << LeftAlign(horizons.Text("HORIZONSEQNO"), 3) + horizons.Text("LENDISLIQ"); });
    lines << QStringLiteral("end_table");

    // The walk just above left the last horizon current, so the profile code is taken from that
    // row. The check guards the case of a run without horizons.
    TortuosityLines(DM(), horizons.IsValid() ? horizons.Text("SOILPROFILECODE") : profileCode, lines);
    lines << KeyLine(QStringLiteral("Constant"), QStringLiteral("OptPnd")) << QStringLiteral(" ");
}
