#pragma once
// The list texts of the substance library turned into lists: GUID lists
// whose items may carry the attribute list of their substance, and
// attribute lists of name=value items read by name.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Splits a library list text: items separated by ";", an item in double quotes
// may hold blanks, ";" and doubled quotes, and a blank outside quotes also ends
// an item (so an unquoted value with a blank falls apart, as the library knows).
QStringList SplitKEMOListText(const QString &aText);

// name=value items of one substance or metabolite.
class TKEMOAttributeList
{
public:
    TKEMOAttributeList() = default;
    explicit TKEMOAttributeList(QStringList aItems) : FItems(std::move(aItems)) {}

    const QStringList &Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    void Assign(QStringList aItems) { FItems = std::move(aItems); }
    void Clear() { FItems.clear(); }

    bool HasName(const QString &aName) const;
    // The value of the first item with this name; empty when there is none.
    QString Value(const QString &aName) const;
    // Replaces the value of the first item with this name, or adds the item when there is none.
    void SetValue(const QString &aName, const QString &aValue);
    // The value read as a number with "." as decimal separator; raises
    // EConvertError naming the attribute when it is missing or no number.
    double FloatValue(const QString &aName) const;

private:
    QStringList FItems;
};

// Items (GUIDs), each optionally carrying the attribute list it owns.
// Emptying or refilling the list frees the attribute lists it carried.
class TKEMOStringList
{
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const QString &Strings(int aIndex) const { return FItems.at(size_t(aIndex)).Text; }
    // nullptr when the item carries no attribute list.
    const TKEMOAttributeList *Objects(int aIndex) const { return FItems.at(size_t(aIndex)).Attributes.get(); }
    QStringList Texts() const;
    int IndexOf(const QString &aText) const;

    void Clear() { FItems.clear(); }
    void Add(const QString &aText, std::unique_ptr<TKEMOAttributeList> aAttributes = nullptr);

private:
    struct TItem {
        QString Text;
        std::unique_ptr<TKEMOAttributeList> Attributes;
    };
    std::vector<TItem> FItems;
};
