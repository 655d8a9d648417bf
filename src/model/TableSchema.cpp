/*
 * Looks up a table's columns, types, NOT NULL flags and key columns in Firebird's system tables
 * and keeps the result in a process-wide cache. TableSchemaOf asks the cache first and has
 * ReadSchema fill a gap; ReadSchema sends its two queries through RunSystemQuery, which turns an
 * SQL failure into an EDatabaseError that carries the statement. Cache entries are keyed by
 * connection, database and upper-case table name, and ForgetTableSchemas drops those of one
 * database. DeclaredTextLength goes past the cache and queries at each call.
 */
#include "TableSchema.h"

#include "DACErrors.h"

#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

// Firebird's RDB$FIELD_TYPE codes.
QMetaType TypeOfFieldCode(int aCode, int aScale)
{
    switch (aCode) {
    case 7: // SMALLINT
    case 8: // INTEGER
        // A negative scale marks a decimal number stored as a scaled integer: 12.34 with scale -2
        // is kept as 1234, so the column needs a double to hold its fraction.
        return aScale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<int>();
    case 16: // BIGINT
        return aScale < 0 ? QMetaType::fromType<double>() : QMetaType::fromType<qlonglong>();
    case 10: // FLOAT
    case 27: // DOUBLE PRECISION
        return QMetaType::fromType<double>();
    case 12:
        return QMetaType::fromType<QDate>();
    case 13:
        return QMetaType::fromType<QTime>();
    case 35:
        return QMetaType::fromType<QDateTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QString CacheKey(const QSqlDatabase &aDatabase)
{
    // With the database name in the key, a connection name reopened on another file does not meet
    // the schemas of the earlier one.
    return aDatabase.connectionName() + QLatin1Char('|') + aDatabase.databaseName();
}

QHash<QString, std::shared_ptr<const TTableSchema>> &Cache()
{
    static QHash<QString, std::shared_ptr<const TTableSchema>> cache;
    return cache;
}

QSqlQuery RunSystemQuery(const QSqlDatabase &aDatabase, const QString &aSql, const QString &aTable)
{
    QSqlQuery query(aDatabase);
    // Has to be set before exec. The rows are walked once from first to last, so callers must not
    // step backwards.
    query.setForwardOnly(true);
    query.prepare(aSql);
    query.addBindValue(aTable);
    if (!query.exec()) {
        const EDatabaseError error = EDatabaseError::fromSqlError(query.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), aSql));
    }
    return query;
}

std::shared_ptr<const TTableSchema> ReadSchema(const QSqlDatabase &aDatabase, const QString &aTable)
{
    auto schema = std::make_shared<TTableSchema>();
    schema->Table = aTable.toUpper();

    // System names are padded with blanks; untrimmed, they would not match in IndexOf. A column's
    // own NOT NULL flag is taken before that of its domain.
    const QString columnsSql = QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION");
    QSqlQuery columns = RunSystemQuery(aDatabase, columnsSql, schema->Table);
    while (columns.next()) {
        schema->Columns << columns.value(0).toString();
        schema->Types << TypeOfFieldCode(columns.value(1).toInt(), columns.value(2).toInt());
        schema->Required << (columns.value(3).toInt() != 0);
    }
    // Throwing here keeps an unknown table out of the cache, so a table created later is found by
    // the next call.
    if (schema->Columns.isEmpty())
        throw EDatabaseError(QStringLiteral("Table %1 does not exist in the database").arg(schema->Table));

    const QString keySql =
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION");
    QSqlQuery keys = RunSystemQuery(aDatabase, keySql, schema->Table);
    while (keys.next())
        schema->KeyColumns << keys.value(0).toString();
    if (schema->KeyColumns.isEmpty())
        schema->KeyColumns = schema->Columns;
    return schema;
}

} // namespace

int TTableSchema::IndexOf(const QString &aColumn) const
{
    return Columns.indexOf(aColumn.toUpper());
}

int DeclaredTextLength(const QSqlDatabase &aDatabase, const QString &aTable, const QString &aColumn)
{
    QSqlQuery query(aDatabase);
    query.prepare(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF "
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                 "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?"));
    query.addBindValue(aTable.toUpper());
    query.addBindValue(aColumn.toUpper());
    // A failed query gives -1 as well, not an exception. A NULL length converts to 0.
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

std::shared_ptr<const TTableSchema> TableSchemaOf(const QSqlDatabase &aDatabase, const QString &aTable)
{
    const QString key = CacheKey(aDatabase) + QLatin1Char('|') + aTable.toUpper();
    auto found = Cache().constFind(key);
    if (found != Cache().constEnd())
        return found.value();
    auto schema = ReadSchema(aDatabase, aTable);
    Cache().insert(key, schema);
    return schema;
}

// A schema already handed out stays valid, because its holders share ownership, but it keeps
// showing the old columns until TableSchemaOf is called again.
void ForgetTableSchemas(const QSqlDatabase &aDatabase)
{
    // The closing "|" keeps a database "a.fdb" from also matching the entries of "a.fdb2".
    const QString prefix = CacheKey(aDatabase) + QLatin1Char('|');
    for (auto it = Cache().begin(); it != Cache().end();) {
        if (it.key().startsWith(prefix))
            it = Cache().erase(it);
        else
            ++it;
    }
}
