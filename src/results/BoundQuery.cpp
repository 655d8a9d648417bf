/*
 * Prepares a statement, binds the values to its "?" marks in list order and runs it; ScalarBound
 * builds on ExecBound.
 */
#include "BoundQuery.h"

#include "DACErrors.h"
#include "DataModule.h"

#include <QSqlError>

QSqlQuery ExecBound(TdmVados &aDM, const QString &aSQL, const QVariantList &aValues)
{
    QSqlQuery query(aDM.GetFDConnection());
    if (!query.prepare(aSQL))
        throw EDatabaseError::fromSqlError(query.lastError());
    for (const QVariant &value : aValues)
        query.addBindValue(value);
    if (!query.exec())
        throw EDatabaseError::fromSqlError(query.lastError());
    return query;
}

QVariant ScalarBound(TdmVados &aDM, const QString &aSQL, const QVariantList &aValues)
{
    QSqlQuery query = ExecBound(aDM, aSQL, aValues);
    // A freshly executed query stands before its first row, so next() must precede value().
    return query.next() ? query.value(0) : QVariant();
}
