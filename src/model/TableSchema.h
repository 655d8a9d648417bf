#pragma once
// What a dataset needs to know about its table, read once per database file
// from the engine's system tables: the columns in stored order with their
// types, the primary-key columns (rows are identified by them) and the NOT
// NULL columns (checked before a post, because the driver silently stores a
// default for a NULL bound to a required column).

#include <QMetaType>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <memory>

struct TTableSchema {
    QString Table;
    QStringList Columns;      // upper case, stored order
    QVector<QMetaType> Types; // per column: Int, LongLong, Double, QDate, QTime, QDateTime, QString
    QVector<bool> Required;   // per column: declared NOT NULL
    QStringList KeyColumns;   // primary key, in key order; every column when the table has none

    // Index of a column (case-insensitive), -1 when the table has none of that name.
    int IndexOf(const QString &aColumn) const;
    bool HasColumn(const QString &aColumn) const { return IndexOf(aColumn) >= 0; }
};

// The schema of aTable in the file aDatabase has open; read on first use and
// kept per file. Raises EDatabaseError when the table does not exist.
std::shared_ptr<const TTableSchema> TableSchemaOf(const QSqlDatabase &aDatabase, const QString &aTable);

// The declared length (in characters) of a text column, read from the engine's system tables;
// -1 when the table has no such column.
int DeclaredTextLength(const QSqlDatabase &aDatabase, const QString &aTable, const QString &aColumn);

// Forgets what was read for the file aDatabase has open (after a schema update).
void ForgetTableSchemas(const QSqlDatabase &aDatabase);
