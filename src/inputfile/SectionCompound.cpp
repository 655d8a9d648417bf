/*
 * Writes the substance section of a run's input file: for the run's substance and the compounds
 * that belong to it, the keys on transformation, sorption, volatility, uptake, crop processes and
 * diffusion. AddSectionLines first reads all compounds, with the run's overrides already merged
 * in, and then appends the groups of keys in a fixed order. Substance attributes pass through
 * Attribute, which normalises them, while depth factors and the location's value come from
 * database queries. The helpers append to the caller's list as they go, so an error in a later
 * group leaves the earlier lines in it.
 */
#include "SectionCompound.h"

#include "CompoundValue.h"
#include "DACLiterals.h"
#include "DACQuery.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "RunCompoundAttributes.h"
#include "RunValues.h"

#include <functional>
#include <vector>

namespace
{

// One compound of the run: its library GUID, code and attributes.
struct TCompound {
    // Identifies the compound in the library and in the table of substance-specific depth factors.
    QString GUID;
    // Replaces "%s" in the key names and heads the compound's column in the horizon tables.
    QString Code;
    // Already holds the run's overrides, so lines written from it show the overridden values, not
    // the library's.
    TKEMOAttributeList Info;
};

// The compound key line: the value padded to 20 characters (not followed by a
// blank when longer), then the pattern with the code in place of "%s".
QString CompoundLine(const QString &aValue, const QString &aPattern, const QString &aCode = {})
{
    QString key = aPattern;
    // With the code "A1", the pattern "DT50Ref_%s (d)" becomes "DT50Ref_A1 (d)". A pattern without
    // "%s" stays as it is, which suits keys that belong to no single compound.
    key.replace(QStringLiteral("%s"), aCode);
    return aValue.leftJustified(20, QLatin1Char(' ')) + key;
}

// An attribute of the compound, normalised; a missing one stops the write.
QString Attribute(const TCompound &aCompound, const char *aName)
{
    // An override of 30 is held as "30" and leaves here as "30.", the same form a library value
    // gets. An empty text raises EConvertError instead of writing a blank field.
    return FormatCompoundValue(aCompound.Info.Value(QLatin1String(aName)));
}

// aName is the library's attribute and aPattern the kernel's key. The two can be spelt
// differently, as "MolMass" and "MolMas_%s" are, so one cannot be derived from the other.
QString AttributeLine(const TCompound &aCompound, const char *aName, const char *aPattern)
{
    return CompoundLine(Attribute(aCompound, aName), QLatin1String(aPattern), aCompound.Code);
}

std::vector<TCompound> ReadCompounds(TKEMOInterface &aKEMO, const QString &aParentGUID,
                                     const TRunOverrideSet &aOverrides)
{
    std::vector<TCompound> compounds;
    // This order becomes the order of compounds in every group and table column. At least one
    // entry is needed, because AddSectionLines takes the first compound for its title line;
    // ppInsertWhenMissing asks for the parent to be added when the list lacks it.
    for (const QString &guid : KEMOCompoundList(aKEMO, aParentGUID, TParentPlacement::ppInsertWhenMissing)) {
        TCompound compound{guid, {}, RunCompoundAttributes(aKEMO, guid, aOverrides)};
        compound.Code = compound.Info.Value(QStringLiteral("SubstanceCode"));
        // The compounds table lists the library's code, whereas the keys and column headings use
        // the one from the attributes. If the two differed, the keys would name a compound that
        // the table does not declare.
        TRAXO_ASSERT(
            compound.Code == aKEMO.GetSubstanceCodeByGUID(guid),
            QStringLiteral("TSectionCompound.AddSectionLines : code of %1 differs from the library's")
                .arg(guid));
        compounds.push_back(std::move(compound));
    }
    return compounds;
}

// The first column of the first row of aSQL, as text; empty without a row.
QString FirstValue(TdmVados &aDM, const QString &aSQL, bool *aFound = nullptr)
{
    auto query = aDM.SelectQuery(aSQL);
    // Tells a missing row from a NULL column: both return an empty text, but only the missing row
    // sets aFound to false.
    const bool found = query->Query().isValid();
    if (aFound)
        *aFound = found;
    return found ? ColumnText(query->Query().value(0)) : QString();
}

void AddDepthFactorTables(TdmVados &aDM, int aRunID, const std::vector<TCompound> &aCompounds,
                          QStringList &aLines)
{
    // The horizons are found in three steps: the run gives its location, the location its soil
    // profile, and the profile its number of horizons.
    const QString location =
        FirstValue(aDM, QStringLiteral("SELECT LOCATIONCODE FROM RUNS WHERE RUNID=%1").arg(aRunID));
    const QString profile =
        FirstValue(aDM, QStringLiteral("SELECT SOILPROFILECODE FROM LOCATIONS WHERE LOCATIONCODE=") +
                            QuotedSQLStr(location));
    // The count also serves as the highest horizon number below, so HORIZONSEQNO has to run from 1
    // upwards without gaps within a profile.
    const int horizons =
        FirstValue(aDM, QStringLiteral("SELECT COUNT(*) AS RC FROM SOILPROFILESXSOILBUILDINGBLOCKS "
                                       "WHERE SOILPROFILECODE=") +
                            QuotedSQLStr(profile))
            .toInt();
    // Each name is used twice: as written in the table's title, and in upper case as the database
    // column, so "FacZTra" reads FACZTRA.
    for (const char *name : {"FacZTra", "FacZSor"}) {
        const QString column = QString::fromLatin1(name).toUpper();
        aLines << QStringLiteral("table horizon %1 (-)").arg(QLatin1String(name));
        QString heading = QStringLiteral("hor");
        // The headings and the values in each row come from the same loop order over the
        // compounds. For codes A and B the heading is "hor A B", and a row such as "1 1 0.8" gives
        // horizon 1 a factor of 1 for A and 0.8 for B.
        for (const TCompound &compound : aCompounds)
            heading += QLatin1Char(' ') + compound.Code;
        aLines << heading;
        for (int k = 1; k <= horizons; ++k) {
            QString row = QString::number(k);
            // Both tables queried below have these two key columns, so one condition serves the
            // specific and the general look-up.
            const QString horizon = QStringLiteral(" WHERE SOILPROFILECODE=") + QuotedSQLStr(profile) +
                                    QStringLiteral(" AND   HORIZONSEQNO=") + QString::number(k);
            for (const TCompound &compound : aCompounds) {
                // A substance-specific factor of this horizon wins over the profile's.
                bool found = false;
                QString value =
                    FirstValue(aDM,
                               QStringLiteral("SELECT ") + column +
                                   QStringLiteral(" FROM DEPTHDEPENDENTSUBSTPROPERTIES") + horizon +
                                   QStringLiteral(" AND   SUBSTANCEGUID=") + QuotedSQLStr(compound.GUID),
                               &found);
                // The choice depends on whether a specific row exists, not on the text it
                // returned.
                if (!found)
                    value = FirstValue(aDM, QStringLiteral("SELECT ") + column +
                                                QStringLiteral(" FROM SOILPROFILESXSOILBUILDINGBLOCKS") +
                                                horizon);
                row += QLatin1Char(' ') + value;
            }
            aLines << row;
        }
        aLines << QStringLiteral("end_table");
    }
}

void AddSorption(const TCompound &aCompound, QStringList &aLines)
{
    const QString code = aCompound.Code;
    const QString option = QStringLiteral("OptCofFre_%s");
    // toInt gives 0 for an empty or non-numeric code, so such a code ends in the default branch
    // and stops the write, as an unknown number does.
    switch (aCompound.Info.Value(QStringLiteral("OptCofFreCode")).trimmed().toInt()) {
    case 1:
        aLines << CompoundLine(QStringLiteral("UserDefined"), option, code)
               << AttributeLine(aCompound, "KsorEql", "KSorEql_%s (L.kg-1)");
        break;
    case 2:
        // This option needs a coefficient for each end of the pH range, with the pKa and a pH
        // shift, where the other two options take a single library value.
        aLines << CompoundLine(QStringLiteral("pH-dependent"), option, code)
               << AttributeLine(aCompound, "KomEqlAcid", "KomEqlAcid_%s (L.kg-1)")
               << AttributeLine(aCompound, "KomEqlBase", "KomEqlBase_%s (L.kg-1)")
               << AttributeLine(aCompound, "PKA", "pKa_%s (-)")
               << AttributeLine(aCompound, "PhCorrection", "pHCorrection (-)");
        break;
    case 3: {
        // The maximum is not a library attribute but 100 times KomEql: 50 gives 5000, written as
        // "5000.". Since KomEql comes from the merged attributes, an override of it changes both
        // lines.
        const double komEql = aCompound.Info.FloatValue(QStringLiteral("KomEql"));
        aLines << CompoundLine(QStringLiteral("pH-independent"), option, code)
               << AttributeLine(aCompound, "KomEql", "KomEql_%s (L.kg-1)")
               << CompoundLine(FormatCompoundValue(GeneralNumberText(komEql * 100)),
                               QStringLiteral("KomEqlMax_%s (L.kg-1)"), code);
        break;
    }
    default:
        throw ETraxoError(QStringLiteral("The sorption option Kf_SoilDependent is not relevant"));
    }
}

void AddCropDissipation(const TCompound &aCompound, QStringList &aLines)
{
    const QString code = aCompound.Code;
    const QString option = QStringLiteral("OptDspCrp_%s");
    const QString text = aCompound.Info.Value(QStringLiteral("OptDspCrp")).trimmed();
    // The code decides which half-lives are written, and only those are looked up, so an attribute
    // that belongs to another option may be missing without stopping the write.
    switch (text.toInt()) {
    case 1:
        aLines << CompoundLine(QStringLiteral("Lumped"), option, code)
               << AttributeLine(aCompound, "DT50DspCrp", "DT50DspCrp_%s (d)");
        break;
    case 2:
        aLines << CompoundLine(QStringLiteral("Specified"), option, code)
               << AttributeLine(aCompound, "DT50TraCrp", "DT50TraCrp_%s (d)")
               << AttributeLine(aCompound, "DT50VolCrp", "DT50VolCrp_%s (d)");
        break;
    case 3:
        // Here a penetration half-life is written and no volatilisation one, unlike the
        // "Specified" option.
        aLines << CompoundLine(QStringLiteral("Calculated"), option, code)
               << AttributeLine(aCompound, "DT50PenCrp", "DT50PenCrp_%s (d)")
               << AttributeLine(aCompound, "DT50TraCrp", "DT50TraCrp_%s (d)");
        break;
    default:
        throw ETraxoError(QStringLiteral("Internal error, unknown OptDspCrp=%1").arg(text.toInt()));
    }
    // Stands after the switch because wash-off is written for all three options.
    aLines << AttributeLine(aCompound, "FacWasCrp", "FacWasCrp_%s (m-1)");
}

} // namespace

void TSectionCompound::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionCompound");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    // An empty GUID means the run has no substance; it is refused here, before any line is
    // appended.
    const QString parent = dm.GetRunSubstanceGUID(RunNr);
    if (parent.isEmpty())
        throw ETraxoError(QStringLiteral("No substance chosen"));
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // The overrides are read once and applied to all compounds. During a fit they are the trial
    // values stored just before the input file is created.
    const std::vector<TCompound> compounds = ReadCompounds(kemo, parent, ReadRunOverrides(dm, RunNr));
    // Each group of keys runs over all compounds before the next group starts.
    auto forEach = [&](const std::function<void(const TCompound &)> &aWrite) {
        for (const TCompound &compound : compounds)
            aWrite(compound);
    };

    // The title line takes the code of the first compound in the list, followed directly by the
    // key without the usual padding.
    lines << compounds.front().Info.Value(QStringLiteral("SubstanceCode")) + QStringLiteral(" SubstanceName")
          << QStringLiteral("table compounds");
    forEach([&](const TCompound &c) { lines << kemo.GetSubstanceCodeByGUID(c.GUID); });
    lines << QStringLiteral("end_table");
    forEach([&](const TCompound &c) {
        // This option is the same for all compounds and does not come from the library.
        lines << CompoundLine(QStringLiteral("EqlDom_Input"), "OptDT50_%s", c.Code);
    });
    forEach([&](const TCompound &c) { lines << AttributeLine(c, "MolMass", "MolMas_%s (g.mol-1)"); });

    lines << QStringLiteral("table FraPrtDau (mol.mol-1)");
    // Tries each ordered pair, because a compound can be formed from another in either direction.
    // Three compounds give six look-ups, but a line such as "0.3 A -> B" appears only where the
    // library has formation data.
    for (const TCompound &parentCompound : compounds)
        for (const TCompound &daughter : compounds) {
            if (daughter.GUID == parentCompound.GUID)
                continue;
            TKEMOAttributeList formation;
            // Formation data belong to a pair of compounds and are fetched directly from the
            // library, so the overrides merged into a compound's Info do not reach them. The
            // fraction is written as the library's text, without normalising.
            kemo.GetMetaboliteInfoListByGUID(parentCompound.GUID, daughter.GUID, 1, true, formation);
            if (!formation.IsEmpty())
                lines << QStringLiteral("%1 %2 -> %3")
                             .arg(formation.Value(QStringLiteral("FRAPRTDAU")), parentCompound.Code,
                                  daughter.Code);
        }
    lines << QStringLiteral("end_table");

    const QString booleanTrue = kemo.BooleanTrue();
    forEach([&](const TCompound &c) {
        // The comparison uses the library's own text for true. Under optimum conditions no
        // reference moisture content is written or looked up, so a missing one does no harm there.
        if (c.Info.Value(QStringLiteral("OptCntLiqTraRef")) == booleanTrue)
            lines << CompoundLine(QStringLiteral("OptimumConditions"), "OptCntLiqTraRef_%s", c.Code);
        else
            lines << CompoundLine(QStringLiteral("NonOptimumConditions"), "OptCntLiqTraRef_%s", c.Code)
                  << AttributeLine(c, "CntLiqTraRef", "CntLiqTraRef_%s (kg.kg-1)");
        lines << AttributeLine(c, "DT50Ref", "DT50Ref_%s (d)")
              << AttributeLine(c, "TemRefTra", "TemRefTra_%s (C)")
              << AttributeLine(c, "ExpLiqTra", "ExpLiqTra_%s (-)")
              << AttributeLine(c, "MolEntTra", "MolEntTra_%s (kJ.mol-1)");
    });

    AddDepthFactorTables(dm, RunNr, compounds, lines);

    forEach([&](const TCompound &c) {
        lines << AttributeLine(c, "MolEntSor", "MolEntSor_%s (kJ.mol-1)")
              << AttributeLine(c, "TemRefSor", "TemRefSor_%s (C)");
        AddSorption(c, lines);
        // These two keys apply to whichever sorption option was written above, so they stay
        // outside AddSorption.
        lines << AttributeLine(c, "ConLiqRef", "ConLiqRef_%s (mg.L-1)")
              << AttributeLine(c, "ExpFre", "ExpFre_%s (-)");
    });
    forEach([&](const TCompound &c) {
        lines << AttributeLine(c, "PreVapRef", "PreVapRef_%s (Pa)")
              << AttributeLine(c, "TemRefVap", "TemRefVap_%s (C)")
              << AttributeLine(c, "SlbWatRef", "SlbWatRef_%s (mg.L-1)")
              << AttributeLine(c, "TemRefSlb", "TemRefSlb_%s (C)")
              << AttributeLine(c, "MolEntSlb", "MolEntSlb_%s (kJ.mol-1)")
              << AttributeLine(c, "MolEntVap", "MolEntVap_%s (kJ.mol-1)");
    });
    forEach([&](const TCompound &c) {
        lines << AttributeLine(c, "CofDesRat", "CofDesRat_%s (d-1)")
              << AttributeLine(c, "FacSorNeqEql", "FacSorNeqEql_%s (-)");
    });
    forEach([&](const TCompound &c) { lines << AttributeLine(c, "FacUpt", "FacUpt_%s (-)"); });

    // This value belongs to the run's location, not to a substance, so it is written once and its
    // key carries no code. Without a matching location the text is empty, and FormatCompoundValue
    // raises an error.
    const QString thiAirBouLay =
        FirstValue(dm, QStringLiteral("SELECT Locations.THIAIRBOULAY FROM Locations,Runs\n"
                                      "WHERE Runs.RunID=%1 AND\n"
                                      "Runs.LocationCode=Locations.LocationCode")
                           .arg(RunNr));
    lines << CompoundLine(FormatCompoundValue(thiAirBouLay), QStringLiteral("ThiAirBouLay (m)"));

    forEach([&](const TCompound &c) { AddCropDissipation(c, lines); });

    // These constants are written only for this one system option, matched with its exact case.
    // They already have their decimals and use KeyLine, whose value field is 18 wide instead of
    // the 20 of the compound lines.
    if (TRunValues(dm, RunNr).Text(QStringLiteral("OPTSYSCODE")) == QLatin1String("PlantOnly"))
        lines << KeyLine(QStringLiteral("500.0"), QStringLiteral("RadGloRef (W.m-2)"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("FacTraDepRex (-)"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("FacVolDepRex (-)"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("FacPenDepRex (-)"))
              << KeyLine(QStringLiteral("0.2"), QStringLiteral("FacWasDepRex (-)"))
              << KeyLine(QStringLiteral("0.0"), QStringLiteral("FraDepRex (-)"));

    // The one reference temperature stands before the two diffusion coefficients, in water and in
    // air, that it applies to.
    forEach([&](const TCompound &c) {
        lines << AttributeLine(c, "TemRefDif", "TemRefDif_%s (C)")
              << AttributeLine(c, "CofDifWatRef", "CofDifWatRef_%s (m2.d-1)")
              << AttributeLine(c, "CofDifAirRef", "CofDifAirRef_%s (m2.d-1)");
    });
}
