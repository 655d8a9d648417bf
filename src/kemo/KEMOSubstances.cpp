/*
 * Answers questions about substances by combining single calls to the library binding. The
 * attribute lists fetched by KEMOSubstanceAttributeLists feed the completeness tests and the
 * display text, which KEMOSubstancePickerEntries joins into picker entries. The other functions
 * work from a GUID or a code. Nothing is kept between calls except what a caller holds in its own
 * checksum cache.
 */
#include "KEMOSubstances.h"
#include "KEMOConstants.h"

#include <algorithm>

bool KEMOSubstanceCompleteStrict(TKEMOInterface &aKEMO, const TKEMOAttributeList &aAttributes)
{
    const QString incompleteName = aKEMO.IncompleteAttributeName();
    const QString metabolitesName = aKEMO.IncompleteMetabsAttributeName();
    if (!aAttributes.HasName(incompleteName) || !aAttributes.HasName(metabolitesName))
        RaiseInternalError(QStringLiteral("B5E0F0D2-3A1C-4E7B-8C59-6D2F41A7E930"));
    // A value that is neither the true nor the false text, such as an empty one, counts as
    // incomplete here but as complete in the lenient form.
    const QString falseText = aKEMO.BooleanFalse();
    return aAttributes.Value(incompleteName) == falseText && aAttributes.Value(metabolitesName) == falseText;
}

bool KEMOSubstanceCompleteLenient(TKEMOInterface &aKEMO, const TKEMOAttributeList &aAttributes)
{
    const QString trueText = aKEMO.BooleanTrue();
    return aAttributes.Value(aKEMO.IncompleteAttributeName()) != trueText &&
           aAttributes.Value(aKEMO.IncompleteMetabsAttributeName()) != trueText;
}

QString KEMOSubstanceDisplayText(const TKEMOAttributeList &aAttributes, bool aComplete)
{
    // Both values go into one arg call, so a code that itself contains "%2" is not filled in a
    // second time.
    return QString(aComplete ? QStringLiteral("%1 (%2)") : QStringLiteral("%1 INCOMPLETE (%2)"))
        .arg(aAttributes.Value(KEMOConstants::AttrSubstanceCode), aAttributes.Value(KEMOConstants::AttrName));
}

QStringList KEMOCompoundList(TKEMOInterface &aKEMO, const QString &aParentGUID, TParentPlacement aPlacement)
{
    QStringList compounds;
    aKEMO.GetMetabolitesList(aParentGUID, KEMOConstants::CompartmentID, compounds);
    // std::unique drops only neighbours, so the sort has to ignore case in the same way. "b", "A",
    // "a" becomes one spelling of "a", then "b".
    std::sort(compounds.begin(), compounds.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    compounds.erase(std::unique(compounds.begin(), compounds.end(),
                                [](const QString &a, const QString &b) {
                                    return a.compare(b, Qt::CaseInsensitive) == 0;
                                }),
                    compounds.end());
    // The parent goes in after the sort, so it stands in front whatever its text is.
    if (aPlacement == TParentPlacement::ppAlwaysFirst || !compounds.contains(aParentGUID))
        compounds.insert(0, aParentGUID);
    return compounds;
}

QString KEMOUniqueSubstanceCode(TKEMOInterface &aKEMO, const QString &aWantedCode)
{
    QString code = aWantedCode;
    // Each round shortens the wanted code itself, so suffixes do not pile up. With a limit of 15,
    // a taken "ABCDEFGHIJKLMNO" gives "ABCDEFGHIJKLM_1", and from counter 10 on only 12 characters
    // of the base remain.
    for (int counter = 1; !aKEMO.GetGUIDBySubstanceCode(code).isEmpty(); ++counter) {
        const QString suffix = QStringLiteral("_%1").arg(counter);
        code = QStringLiteral("%1%2").arg(
            aWantedCode.left(KEMOConstants::MaxSubstanceCodeLength - suffix.size()), suffix);
    }
    return code;
}

TRunSubstanceVerdict KEMOCheckRunSubstance(TKEMOInterface &aKEMO, const QString &aSubstanceGUID,
                                           const QString &aStoredChecksum, TKEMOChecksumCache *aCache)
{
    if (aSubstanceGUID.trimmed().isEmpty())
        return {TRunSubstanceCheck::rcNoSubstance, QString()};
    // An empty optional means the substance is gone, which keeps that case apart from an empty
    // checksum.
    std::optional<QString> checksum;
    if (aCache && aCache->contains(aSubstanceGUID)) {
        checksum = aCache->value(aSubstanceGUID);
    } else {
        if (!aKEMO.GetSubstanceCodeByGUID(aSubstanceGUID).isEmpty())
            checksum = aKEMO.GetSubstanceChecksumByGUID(aSubstanceGUID);
        // A missing substance is cached too, so it is not asked for again. The cache is not
        // refreshed here: after the library's data change, a new one is needed.
        if (aCache)
            aCache->insert(aSubstanceGUID, checksum);
    }
    if (!checksum)
        return {TRunSubstanceCheck::rcSubstanceGone, QString()};
    return {*checksum == aStoredChecksum ? TRunSubstanceCheck::rcUnchanged
                                         : TRunSubstanceCheck::rcChecksumChanged,
            *checksum};
}

QList<TKEMOAttributeList> KEMOSubstanceAttributeLists(TKEMOInterface &aKEMO)
{
    TKEMOStringList guids;
    aKEMO.GetSubstancesGUIDList(true, false, guids);
    QList<TKEMOAttributeList> substances;
    // A GUID without an attribute list is skipped, so the result can be shorter than the GUID
    // list.
    for (int index = 0; index < guids.Count(); ++index)
        if (const TKEMOAttributeList *attributes = guids.Objects(index))
            substances << *attributes;
    return substances;
}

QList<TKEMOSubstanceEntry> KEMOSubstancePickerEntries(TKEMOInterface &aKEMO)
{
    QList<TKEMOSubstanceEntry> entries;
    for (const TKEMOAttributeList &attributes : KEMOSubstanceAttributeLists(aKEMO))
        entries << TKEMOSubstanceEntry{
            attributes.Value(KEMOConstants::AttrSubstanceGUID),
            KEMOSubstanceDisplayText(attributes, KEMOSubstanceCompleteLenient(aKEMO, attributes))};
    return entries;
}
