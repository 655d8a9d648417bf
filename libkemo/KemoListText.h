// The list texts the library hands out: items joined by ";", an item quoted
// in double quotes (inner quotes doubled) when it holds a blank, a control
// character, the delimiter or a quote, because the reader ends an item at a
// blank outside quotes.
#pragma once

#include "KemoStore.h"

#include <QString>
#include <QStringList>

namespace kemo
{

constexpr char ListDelimiter = ';';

QString quoteListItem(const QString &aItem);
QString joinListItems(const QStringList &aItems);

// Numbers in attribute lists: shortest text that reads back to the same
// double, with the decimal separator the caller chose at Create.
QString formatNumber(double aValue, const QString &aDecimalSeparator);

QString incompleteAttributeName();
QString incompleteMetabsAttributeName();
QString checksumAttributeName();

// name=value items of a substance. With aOnlyRequired the optional
// attributes (remarks, lock, ...) are left out.
QStringList substanceAttributeItems(const TKemoStore &aStore, const QString &aGuid, bool aOnlyRequired,
                                    const QString &aDecimalSeparator);

// The metabolite's items followed by its formation data relative to the
// parent; empty when the parent does not form it in that compartment.
QStringList metaboliteAttributeItems(const TKemoStore &aStore, const QString &aParentGuid,
                                     const QString &aMetaboliteGuid, int aCompartment, bool aOnlyRequired,
                                     const QString &aDecimalSeparator);

} // namespace kemo
