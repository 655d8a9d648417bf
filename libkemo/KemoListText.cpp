/*
 * Turns stored substances and formation relations into "name=value" items, and items into one
 * delimited text. The item builders read from the store, convert each value by its attribute kind
 * and return unquoted items. Quoting is a separate, later step that wraps a whole item, name
 * included, so items must be joined through the joining function and not by hand.
 */
#include "KemoListText.h"

#include <QLocale>

namespace kemo
{

namespace
{

QString item(const QString &aName, const QString &aValue)
{
    return aName + QLatin1Char('=') + aValue;
}

QString valueText(const TAttributeDef &aDef, const QVariant &aValue, const QString &aDecimalSeparator)
{
    // A value that is not set gives an item that ends at the equals sign, which keeps it distinct
    // from a stored 0.
    if (aValue.isNull())
        return {};
    switch (aDef.kind) {
    case TAttributeKind::Real:
        return formatNumber(aValue.toDouble(), aDecimalSeparator);
    case TAttributeKind::Boolean:
        return aValue.toBool() ? boolTrueText() : boolFalseText();
    case TAttributeKind::Text:
        return aValue.toString();
    default:
        return QString::number(aValue.toInt());
    }
}

} // namespace

QString quoteListItem(const QString &aItem)
{
    bool needsQuotes = false;
    // The comparison with a blank also covers tabs, line breaks and the other control characters
    // below it. An empty item needs no quotes and stays empty.
    for (const QChar c : aItem)
        if (c.unicode() <= ' ' || c == QLatin1Char(ListDelimiter) || c == QLatin1Char('"'))
            needsQuotes = true;
    if (!needsQuotes)
        return aItem;
    QString quoted = aItem;
    // Inner quotes are doubled before the outer pair is added; the other order would double the
    // outer pair as well. The item Name=a "b" becomes "Name=a ""b""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString joinListItems(const QStringList &aItems)
{
    QStringList quoted;
    quoted.reserve(aItems.size());
    for (const QString &entry : aItems)
        quoted << quoteListItem(entry);
    return quoted.join(QLatin1Char(ListDelimiter));
}

QString formatNumber(double aValue, const QString &aDecimalSeparator)
{
    // QString::number ignores the system locale and writes no group separators, so the only point
    // in the text is the decimal one. With a comma as separator 0.5 becomes "0,5", while 1e-10 has
    // no point and stays as it is.
    QString text = QString::number(aValue, 'g', QLocale::FloatingPointShortest);
    if (!aDecimalSeparator.isEmpty() && aDecimalSeparator != QLatin1String("."))
        text.replace(QLatin1Char('.'), aDecimalSeparator);
    return text;
}

QString incompleteAttributeName()
{
    return QStringLiteral("Incomplete");
}
QString incompleteMetabsAttributeName()
{
    return QStringLiteral("IncompleteMetabolites");
}
QString checksumAttributeName()
{
    return QStringLiteral("Checksum");
}

QStringList substanceAttributeItems(const TKemoStore &aStore, const QString &aGuid, bool aOnlyRequired,
                                    const QString &aDecimalSeparator)
{
    const TSubstance subject = aStore.requireSubstance(aGuid);
    // The summary walks the whole formation scheme, so one call supplies both incomplete flags and
    // the checksum.
    const TSubstanceSummary summary = aStore.summary(subject);
    const auto boolText = [](bool aValue) { return aValue ? boolTrueText() : boolFalseText(); };
    QStringList items{item(QStringLiteral("SubstanceGUID"), subject.guid),
                      item(QStringLiteral("SubstanceCode"), subject.code),
                      item(QStringLiteral("Name"), subject.name),
                      item(incompleteAttributeName(), boolText(summary.incomplete)),
                      item(incompleteMetabsAttributeName(), boolText(summary.metabolitesIncomplete)),
                      item(checksumAttributeName(), summary.checksum)};
    // Items follow the catalogue's order. With aOnlyRequired just the attributes marked as kernel
    // remain.
    for (const auto &def : attributeCatalogue())
        if (def.kernel || !aOnlyRequired)
            items << item(
                QString::fromLatin1(def.name),
                valueText(def, subject.values.value(QString::fromLatin1(def.name)), aDecimalSeparator));
    if (!aOnlyRequired)
        items << item(QStringLiteral("Locked"), boolText(subject.locked));
    return items;
}

QStringList metaboliteAttributeItems(const TKemoStore &aStore, const QString &aParentGuid,
                                     const QString &aMetaboliteGuid, int aCompartment, bool aOnlyRequired,
                                     const QString &aDecimalSeparator)
{
    // An unknown parent throws here, which keeps it apart from a known parent without this
    // relation, for which the list is empty.
    aStore.requireSubstance(aParentGuid);
    const auto formation = aStore.relation(aParentGuid, aMetaboliteGuid, aCompartment);
    if (!formation)
        return {};
    QStringList items = substanceAttributeItems(aStore, aMetaboliteGuid, aOnlyRequired, aDecimalSeparator);
    items << item(QStringLiteral("ParentGUID"), aParentGuid)
          << item(QStringLiteral("COMPARTMENTID"), QString::number(aCompartment))
          << item(QStringLiteral("FRAPRTDAU"), formatNumber(formation->fraction, aDecimalSeparator));
    return items;
}

} // namespace kemo
