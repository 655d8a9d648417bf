/*
 * Reads columns through one checked access, so a wrong name is reported while a NULL in an
 * existing column still reads as empty text.
 */
#include "LookupRow.h"

#include "Exceptions.h"

QString TLookupRow::Text(const char *aColumn) const
{
    const QVariant value = Value(aColumn);
    return value.isNull() ? QString() : value.toString();
}

QVariant TLookupRow::Value(const char *aColumn) const
{
    const int index = FRecord.indexOf(QLatin1String(aColumn));
    TRAXO_ASSERT(index >= 0,
                 QStringLiteral("TLookupRow : the row has no column \"%1\"").arg(QLatin1String(aColumn)));
    return FRecord.value(index);
}
