#pragma once
// The substance library's catalogue of attributes, as far as the program
// checks values itself: which attributes an override of a run may replace
// (the numbers the model reads: reals and option codes) and their ranges.
// The table is the library's own, compiled in, so both judge a value alike.

#include <QString>
#include <QStringList>

// The catalogue's spelling of aName (compared without case) when an override
// may replace it; empty for an unknown name and for texts and Yes/No values.
QString KEMOOverridableAttribute(const QString &aName);
// Every such attribute, in the catalogue's order.
QStringList KEMOOverridableAttributes();
// The unit of an overridable attribute ("d", "L.kg-1"; empty for option codes).
QString KEMOAttributeUnit(const QString &aName);
// Empty when aValue is valid for the attribute, otherwise the library's reason,
// e.g. "DT50Ref must be above 0 and at most 1000000 (found -5)".
QString KEMOAttributeRangeProblem(const QString &aName, double aValue);
