/*
 * Keeps override sets in memory, moves them to and from their two tables and lays them over the
 * library's attributes. The set holds one value per substance attribute or application, provided
 * entries are put in through Add or Merge. The writing functions each cover both tables in one
 * transaction. ChangeRunOverrides puts StoreRunOverrides and the posting of the run into a common
 * one, whereas StoreRunOverrides and CopyRunOverrides leave the run record alone.
 * WithCompoundOverrides produces the attribute values as they look with the overrides applied.
 */
#include "RunOverrides.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "KEMOInterface.h"
#include "RunChange.h"

#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

void TRunOverrideSet::Add(const TSubstanceOverride &aOverride)
{
    for (TSubstanceOverride &held : Substances)
        if (held.SubstanceGUID == aOverride.SubstanceGUID &&
            held.Attribute.compare(aOverride.Attribute, Qt::CaseInsensitive) == 0) {
            // The new entry takes the place of the old one, spelling included: adding "dt50ref" =
            // 90 to a set with "DT50Ref" = 40 leaves one entry, "dt50ref" = 90, at the same
            // position. GUIDs are compared exactly, with case.
            held = aOverride;
            return;
        }
    Substances << aOverride;
}

void TRunOverrideSet::Add(const TApplicationOverride &aOverride)
{
    // The number is only compared, not checked for range; that needs the scheme and is left to
    // TRunOverrideScope.
    for (TApplicationOverride &held : Applications)
        if (held.ApplicationNo == aOverride.ApplicationNo) {
            held = aOverride;
            return;
        }
    Applications << aOverride;
}

void TRunOverrideSet::Merge(const TRunOverrideSet &aOther)
{
    // Going through Add makes aOther win: {1: 0.5} merged with {1: 0.8, 2: 0.3} becomes {1: 0.8,
    // 2: 0.3}.
    for (const TSubstanceOverride &item : aOther.Substances)
        Add(item);
    for (const TApplicationOverride &item : aOther.Applications)
        Add(item);
}

std::optional<double> TRunOverrideSet::SubstanceValue(const QString &aSubstanceGUID,
                                                      const QString &aAttribute) const
{
    for (const TSubstanceOverride &held : Substances)
        if (held.SubstanceGUID == aSubstanceGUID &&
            held.Attribute.compare(aAttribute, Qt::CaseInsensitive) == 0)
            return held.Value;
    // No value is distinct from 0, which is a possible override.
    return std::nullopt;
}

std::optional<double> TRunOverrideSet::Dosage(int aApplicationNo) const
{
    for (const TApplicationOverride &held : Applications)
        if (held.ApplicationNo == aApplicationNo)
            return held.Dosage;
    return std::nullopt;
}

TRunOverrideSet ReadRunOverrides(TdmVados &aDM, int aRunID)
{
    TRunOverrideSet set;
    QSqlQuery substances =
        aDM.ExecuteBound(QStringLiteral("SELECT SUBSTANCEGUID, ATTRIBUTENAME, OVERRIDEVALUE FROM "
                                        "RUNSUBSTANCEOVERRIDES WHERE RUNID = ? "
                                        "ORDER BY SUBSTANCEGUID, ATTRIBUTENAME"),
                         {aRunID});
    // Rows are appended as they come, without the search that Add makes, so the list keeps the
    // order of the query.
    while (substances.next())
        set.Substances << TSubstanceOverride{substances.value(0).toString(), substances.value(1).toString(),
                                             substances.value(2).toDouble()};
    QSqlQuery applications =
        aDM.ExecuteBound(QStringLiteral("SELECT APPLICATIONNO, DOSAGE FROM RUNAPPLICATIONOVERRIDES "
                                        "WHERE RUNID = ? ORDER BY APPLICATIONNO"),
                         {aRunID});
    while (applications.next())
        set.Applications << TApplicationOverride{applications.value(0).toInt(),
                                                 applications.value(1).toDouble()};
    return set;
}

void StoreRunOverrides(TdmVados &aDM, int aRunID, const TRunOverrideSet &aOverrides, bool aReplace)
{
    aDM.InOneTransaction([&] {
        // With aReplace an empty set clears the run's overrides; without it an empty set changes
        // nothing.
        if (aReplace) {
            aDM.ExecuteBound(QStringLiteral("DELETE FROM RUNSUBSTANCEOVERRIDES WHERE RUNID = ?"), {aRunID});
            aDM.ExecuteBound(QStringLiteral("DELETE FROM RUNAPPLICATIONOVERRIDES WHERE RUNID = ?"), {aRunID});
        }
        // MATCHING names the key of an override: a row with the same run, substance and attribute
        // gets the new value, otherwise a row is inserted. Stored overrides that the set does not
        // mention stay.
        for (const TSubstanceOverride &item : aOverrides.Substances)
            aDM.ExecuteBound(
                QStringLiteral("UPDATE OR INSERT INTO RUNSUBSTANCEOVERRIDES (RUNID, SUBSTANCEGUID, "
                               "ATTRIBUTENAME, OVERRIDEVALUE) VALUES (?, ?, ?, ?) "
                               "MATCHING (RUNID, SUBSTANCEGUID, ATTRIBUTENAME)"),
                {aRunID, item.SubstanceGUID, item.Attribute, item.Value});
        for (const TApplicationOverride &item : aOverrides.Applications)
            aDM.ExecuteBound(
                QStringLiteral("UPDATE OR INSERT INTO RUNAPPLICATIONOVERRIDES (RUNID, APPLICATIONNO, DOSAGE) "
                               "VALUES (?, ?, ?) MATCHING (RUNID, APPLICATIONNO)"),
                {aRunID, item.ApplicationNo, item.Dosage});
    });
}

void CopyRunOverrides(TdmVados &aDM, int aFromRunID, int aToRunID)
{
    aDM.InOneTransaction([&] {
        // A plain INSERT that, unlike StoreRunOverrides, does not update rows the target run
        // already has, so it suits a run that has no overrides yet. The CAST gives the parameter a
        // type, which the database cannot infer for a bare one in a select list. The target run is
        // bound first, the source second.
        aDM.ExecuteBound(
            QStringLiteral("INSERT INTO RUNSUBSTANCEOVERRIDES (RUNID, SUBSTANCEGUID, ATTRIBUTENAME, "
                           "OVERRIDEVALUE) SELECT CAST(? AS INTEGER), SUBSTANCEGUID, ATTRIBUTENAME, "
                           "OVERRIDEVALUE FROM RUNSUBSTANCEOVERRIDES WHERE RUNID = ?"),
            {aToRunID, aFromRunID});
        aDM.ExecuteBound(
            QStringLiteral("INSERT INTO RUNAPPLICATIONOVERRIDES (RUNID, APPLICATIONNO, DOSAGE) "
                           "SELECT CAST(? AS INTEGER), APPLICATIONNO, DOSAGE FROM RUNAPPLICATIONOVERRIDES "
                           "WHERE RUNID = ?"),
            {aToRunID, aFromRunID});
    });
}

void ChangeRunOverrides(TdmVados &aDM, int aRunID, const TRunOverrideSet &aOverrides, bool aReplace)
{
    aDM.InOneTransaction(
        [&] {
            // StoreRunOverrides joins the transaction opened here, so the new overrides and the
            // posted run belong together. They are written first, so the run is posted with them
            // in place.
            StoreRunOverrides(aDM, aRunID, aOverrides, aReplace);
            PostRunChange(aDM, aRunID);
        },
        {&aDM.Table(QStringLiteral("RUNS"))});
}

TKEMOAttributeList WithCompoundOverrides(TKEMOAttributeList aLibrary, const QString &aGUID,
                                         const TRunOverrideSet &aOverrides)
{
    // aLibrary is the function's own copy, so the caller's list keeps the library values.
    // Overrides of other compounds are passed over.
    for (const TSubstanceOverride &item : aOverrides.Substances)
        if (item.SubstanceGUID == aGUID)
            // The shortest text that reads back to the same number, as the library writes its own.
            aLibrary.SetValue(item.Attribute,
                              QString::number(item.Value, 'g', QLocale::FloatingPointShortest));
    return aLibrary;
}

TKEMOAttributeList CompoundAttributesWithOverrides(TKEMOInterface &aKEMO, const QString &aGUID,
                                                   const TRunOverrideSet &aOverrides)
{
    // Read from the library on each call, so the overrides are laid over its own values and not
    // over an earlier result.
    TKEMOAttributeList attributes;
    aKEMO.GetSubstanceInfoListByGUID(aGUID, true, attributes);
    return WithCompoundOverrides(attributes, aGUID, aOverrides);
}
