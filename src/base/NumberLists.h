#pragma once
// Growable lists of integers and doubles with the formatting the system needs
// (SQL IN conditions, joined value texts) and sorting through index heap sorts.
// Messages start with the class name and the routine, as "TIntegerList.Items : ...".

#include <QList>
#include <QString>

#include <memory>

using T1DIntegerArray = QList<int>;
using T1DDoubleArray = QList<double>;

// The behaviour both lists share; TValue is int or double.
template <class TValue, class TDerived> class TNumberList
{
public:
    void Clear() { FArray.clear(); }
    void Add(TValue aValue) { FArray.append(aValue); }
    // Raises "<class>.Remove : Cannot remove anymore." on an empty list.
    void RemoveLast();
    // Raises "<class>.Items : Internal error." outside 0 .. Count - 1.
    TValue Items(int aIndex) const;
    int Count() const { return static_cast<int>(FArray.size()); }
    // First index holding the value (exact equality), -1 when absent.
    int IndexOf(TValue aValue) const { return static_cast<int>(FArray.indexOf(aValue)); }
    // Each item formatted with the printf-style aFormat (one placeholder of the
    // item's type, e.g. "%d" or "%.3f"), joined with aSeparator.
    QString Text(const QString &aSeparator, const QString &aFormat) const;
    // Creates aTarget when it does not exist, clears it first when aReplace, then appends all items.
    void Clone(std::unique_ptr<TDerived> &aTarget, bool aReplace) const;
    void Clone(TDerived &aTarget, bool aReplace) const;
    // Ascending order; equal values may change their relative order.
    void Sort();
    QList<TValue> GetArray() const { return FArray; }

protected:
    static QString ListName() { return QString::fromLatin1(TDerived::ClassName); }
    QList<TValue> FArray;
};

class TIntegerList : public TNumberList<int, TIntegerList>
{
public:
    static constexpr const char *ClassName = "TIntegerList";

    // "(aField IN (1,2,3))", in groups of 200 joined by ") OR (": a database
    // refuses very long IN lists. Empty for an empty list.
    QString SQLIn(const QString &aField) const;
    // The items in decimal joined by aSeparator.
    QString ValuesList(const QString &aSeparator = QStringLiteral(",")) const;
    // Raises "TIntegerList.Replace : Internal error." outside 0 .. Count - 1.
    void Replace(int aIndex, int aValue);
    // The index of the value, appending it first when absent.
    int EnsureContains(int aValue);
};

class TDoubleList : public TNumberList<double, TDoubleList>
{
public:
    static constexpr const char *ClassName = "TDoubleList";
};

extern template class TNumberList<int, TIntegerList>;
extern template class TNumberList<double, TDoubleList>;
