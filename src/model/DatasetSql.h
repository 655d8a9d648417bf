#pragma once
// The statements a table dataset sends: one select with its conditions and
// order, and insert, update and delete of one row identified by its key.
// Values always travel as bound parameters; a NULL is written as the literal
// NULL instead, since the driver stores '' / 0 / 1858-11-17 for a NULL bound
// to a required column instead of refusing it.

#include "FieldValues.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct TSqlStatement {
    QString Text;
    QVariantList Binds;
};

// "column = value" in a WHERE clause; with aCaseInsensitive both sides are upper-cased.
struct TColumnCondition {
    QString Column;
    QVariant Value;
    bool CaseInsensitive = false;
};

TSqlStatement SelectStatement(const TTableSchema &aSchema, const QList<TColumnCondition> &aConditions,
                              const QStringList &aOrderBy);
TSqlStatement InsertStatement(const TTableSchema &aSchema, const TRecord &aRecord);
// Writes every column of aRecord into the row whose key is that of aOldRecord.
TSqlStatement UpdateStatement(const TTableSchema &aSchema, const TRecord &aOldRecord, const TRecord &aRecord);
TSqlStatement DeleteStatement(const TTableSchema &aSchema, const TRecord &aRecord);

// Prepares and executes aStatement on aQuery; a failure raises EDatabaseError
// with the statement appended.
void ExecuteStatement(QSqlQuery &aQuery, const TSqlStatement &aStatement);
