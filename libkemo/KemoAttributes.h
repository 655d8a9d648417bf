// The catalogue of substance attributes: their names in list texts and import
// files, their kind, their valid range and when a kernel run needs them.
// Everything else in the library (database columns, list texts, import,
// completeness, the editor) is driven from this one table.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <vector>

namespace kemo
{

enum class TAttributeKind { Real, Option, Boolean, Integer, Text };

struct TAttributeDef {
    const char *name; // name in list texts and import headers; column name is its upper-case form
    TAttributeKind kind;
    double min;
    double max;
    bool minExclusive;
    // Needed by a kernel run: always (nullptr), never (optional attribute),
    // or only when the attribute named here holds one of the values in neededMask (bit per value).
    const char *neededWhen;
    unsigned neededMask;
    bool kernel; // part of the list when only the required attributes are asked for
    const char *label;
    const char *unit;

    QString columnName() const { return QString::fromLatin1(name).toUpper(); }
};

// Values of one substance by attribute name; a null QVariant is a missing value.
using TAttributeValues = QMap<QString, QVariant>;

const std::vector<TAttributeDef> &attributeCatalogue();
const TAttributeDef *findAttribute(const QString &aName); // case-insensitive; nullptr when unknown

// True when a kernel run needs this attribute, given the substance's other values.
bool attributeNeeded(const TAttributeDef &aDef, const TAttributeValues &aValues);

// Names of the needed attributes that are missing or whose option code is outside its range.
QStringList missingAttributes(const TAttributeValues &aValues);

// Checks one value against its kind and range; returns an empty text when valid,
// otherwise the reason, worded for the user.
QString rangeProblem(const TAttributeDef &aDef, const QVariant &aValue);

// The texts of the library for true and false.
QString boolTrueText();
QString boolFalseText();
// Accepts the true/false texts and their common spellings; throws TKemoError otherwise.
bool parseBooleanText(const QString &aText);

// Maximum length of a substance code; the code becomes part of the kernel's keys.
constexpr int MaxSubstanceCodeLength = 15;
// Empty text when the code is acceptable, otherwise the reason.
QString codeProblem(const QString &aCode);

} // namespace kemo
