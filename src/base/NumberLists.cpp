/*
 * Holds the shared list code as a template and instantiates it for int and double. Overloads of
 * FormatItem and SortIndex pick the right helper by item type, and TDerived supplies the class
 * name for messages and the type that Clone creates. The header declares both instantiations
 * extern, so the template bodies can stay here; another item type would need its own overloads and
 * instantiation.
 */
#include "NumberLists.h"

#include "Exceptions.h"
#include "FormatText.h"
#include "IndexSort.h"
#include "SpecialStrUtils.h"

namespace
{

// SQL engines limit the length of one IN list; groups are joined with OR.
constexpr int KSqlInGroupSize = 200;

QString FormatItem(const QString &aFormat, int aValue)
{
    return FormatInteger(aFormat, aValue);
}

QString FormatItem(const QString &aFormat, double aValue)
{
    return FormatDouble(aFormat, aValue);
}

void SortIndex(const QList<int> &aValues, QList<int> &aIndex)
{
    IndexIntegerSorting(aValues, aIndex);
}

void SortIndex(const QList<double> &aValues, QList<int> &aIndex)
{
    IndexDoubleSorting(aValues, aIndex);
}

} // namespace

template <class TValue, class TDerived> void TNumberList<TValue, TDerived>::RemoveLast()
{
    if (FArray.isEmpty())
        throw ETraxoError(
            QStringLiteral("%1.%2 : Cannot remove anymore.").arg(ListName(), QStringLiteral("Remove")));
    FArray.removeLast();
}

template <class TValue, class TDerived> TValue TNumberList<TValue, TDerived>::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ETraxoError(QStringLiteral("%1.%2 : Internal error.").arg(ListName(), QStringLiteral("Items")));
    return FArray[aIndex];
}

// aFormat is checked for each item by the formatting helpers, so an unsuitable format raises only
// when the list has items. An empty aSeparator is accepted here, unlike in ValuesList.
template <class TValue, class TDerived>
QString TNumberList<TValue, TDerived>::Text(const QString &aSeparator, const QString &aFormat) const
{
    TRAXO_ASSERT(IsNotBlankStr(aFormat),
                 QStringLiteral("%1.%2 : Empty aFormat argument").arg(ListName(), QStringLiteral("Text")));
    QString text;
    for (qsizetype i = 0; i < FArray.size(); ++i) {
        if (i > 0)
            text += aSeparator;
        text += FormatItem(aFormat, FArray[i]);
    }
    return text;
}

template <class TValue, class TDerived>
void TNumberList<TValue, TDerived>::Clone(std::unique_ptr<TDerived> &aTarget, bool aReplace) const
{
    if (!aTarget)
        aTarget = std::make_unique<TDerived>();
    Clone(*aTarget, aReplace);
}

template <class TValue, class TDerived>
void TNumberList<TValue, TDerived>::Clone(TDerived &aTarget, bool aReplace) const
{
    // Copy first: cloning a list into itself must not read what it appends.
    const QList<TValue> values = FArray;
    // When a list replaces itself, this empties FArray, and the items survive only in values.
    if (aReplace)
        aTarget.Clear();
    for (TValue value : values)
        aTarget.Add(value);
}

template <class TValue, class TDerived> void TNumberList<TValue, TDerived>::Sort()
{
    // The copy stays unchanged while FArray is overwritten; reading from FArray would pick up
    // items already replaced. For 30, 10, 20 the index is 1, 2, 0 and the result 10, 20, 30.
    const QList<TValue> values = FArray;
    QList<int> index(values.size());
    SortIndex(values, index);
    for (qsizetype i = 0; i < values.size(); ++i)
        FArray[i] = values[index[i]];
}

// These must follow the member definitions above, since an explicit instantiation covers only
// members already defined at that point.
template class TNumberList<int, TIntegerList>;
template class TNumberList<double, TDoubleList>;

QString TIntegerList::SQLIn(const QString &aField) const
{
    TRAXO_ASSERT(IsNotBlankStr(aField),
                 QStringLiteral("%1.%2 : Empty aField argument").arg(ListName(), QStringLiteral("SQLIn")));
    // The result is then no condition at all, so a caller building a WHERE clause must handle an
    // empty list itself.
    if (FArray.isEmpty())
        return QString();
    QString text;
    for (qsizetype i = 0; i < FArray.size(); ++i) {
        // Item 0 opens the first group and items 200, 400 and so on close one group and open the
        // next: 450 items give groups of 200, 200 and 50. Each group has its own parentheses but
        // the whole has none, so a caller joining several groups to another condition with AND
        // must add them.
        if (i == 0)
            text += QStringLiteral("(") + aField + QStringLiteral(" IN (");
        else if (i % KSqlInGroupSize == 0)
            text += QStringLiteral(")) OR (") + aField + QStringLiteral(" IN (");
        else
            text += QLatin1Char(',');
        text += QString::number(FArray[i]);
    }
    return text + QStringLiteral("))");
}

QString TIntegerList::ValuesList(const QString &aSeparator) const
{
    TRAXO_ASSERT(
        IsNotBlankStr(aSeparator),
        QStringLiteral("%1.%2 : Empty aSeparator argument").arg(ListName(), QStringLiteral("ValuesList")));
    QStringList values;
    for (int value : FArray)
        values << QString::number(value);
    return values.join(aSeparator);
}

void TIntegerList::Replace(int aIndex, int aValue)
{
    if (aIndex < 0 || aIndex >= Count())
        throw ETraxoError(
            QStringLiteral("%1.%2 : Internal error.").arg(ListName(), QStringLiteral("Replace")));
    FArray[aIndex] = aValue;
}

// Searches from the front and keeps existing positions. With 5, 7 in the list, 7 returns 1, while
// 9 is appended and returns 2.
int TIntegerList::EnsureContains(int aValue)
{
    const int index = IndexOf(aValue);
    if (index >= 0)
        return index;
    Add(aValue);
    return Count() - 1;
}
