/*
 * Builds each statement as text plus a list of values, and runs it in a separate step that alone
 * touches the database. Placeholders are positional, so values must be added to Binds in the order
 * in which their question marks appear in the text. Conditions for selects and for row keys go
 * through the same helper, which keeps the two in step. Table and column names are taken from the
 * schema and the conditions as they stand.
 */
#include "DatasetSql.h"

#include "DACErrors.h"

#include <QSqlError>

namespace
{

void AddCondition(QStringList &aParts, QVariantList &aBinds, const QString &aColumn, const QVariant &aValue,
                  bool aCaseInsensitive)
{
    // In SQL "= NULL" is never true, so a null needs IS NULL. That text has no placeholder, hence
    // the return before a value is bound.
    if (aValue.isNull()) {
        aParts << aColumn + QStringLiteral(" IS NULL");
        return;
    }
    if (aCaseInsensitive)
        aParts << QStringLiteral("UPPER(%1) = UPPER(CAST(? AS VARCHAR(255)))").arg(aColumn);
    else
        aParts << aColumn + QStringLiteral(" = ?");
    aBinds << aValue;
}

// The schema must name at least one key column, otherwise the callers' text would end after WHERE.
QString KeyWhere(const TTableSchema &aSchema, const TRecord &aRecord, QVariantList &aBinds)
{
    QStringList parts;
    for (const QString &key : aSchema.KeyColumns)
        AddCondition(parts, aBinds, key, aRecord.at(aSchema.IndexOf(key)), false);
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

TSqlStatement SelectStatement(const TTableSchema &aSchema, const QList<TColumnCondition> &aConditions,
                              const QStringList &aOrderBy)
{
    TSqlStatement statement;
    statement.Text =
        QStringLiteral("SELECT %1 FROM %2").arg(aSchema.Columns.join(QStringLiteral(", ")), aSchema.Table);
    QStringList parts;
    // Conditions A = 5 and B = null give "WHERE A = ? AND B IS NULL" with 5 as the only bind.
    // Without conditions the WHERE is left out and all rows are selected.
    for (const TColumnCondition &condition : aConditions)
        AddCondition(parts, statement.Binds, condition.Column, condition.Value, condition.CaseInsensitive);
    if (!parts.isEmpty())
        statement.Text += QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    if (!aOrderBy.isEmpty())
        statement.Text += QStringLiteral(" ORDER BY ") + aOrderBy.join(QStringLiteral(", "));
    return statement;
}

TSqlStatement InsertStatement(const TTableSchema &aSchema, const TRecord &aRecord)
{
    TSqlStatement statement;
    QStringList values;
    // The record must hold one value per schema column, in the same order. A record of 7 and null
    // gives "VALUES (?, NULL)" with one bind.
    for (const QVariant &value : aRecord) {
        if (value.isNull()) {
            values << QStringLiteral("NULL");
        } else {
            values << QStringLiteral("?");
            statement.Binds << value;
        }
    }
    statement.Text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(aSchema.Table, aSchema.Columns.join(QStringLiteral(", ")),
                              values.join(QStringLiteral(", ")));
    return statement;
}

TSqlStatement UpdateStatement(const TTableSchema &aSchema, const TRecord &aOldRecord, const TRecord &aRecord)
{
    TSqlStatement statement;
    QStringList sets;
    for (int column = 0; column < aSchema.Columns.size(); ++column) {
        const QVariant &value = aRecord.at(column);
        if (value.isNull()) {
            sets << aSchema.Columns.at(column) + QStringLiteral(" = NULL");
        } else {
            sets << aSchema.Columns.at(column) + QStringLiteral(" = ?");
            statement.Binds << value;
        }
    }
    // The key values are bound after those of the SET list, as their placeholders come later in
    // the text. Using the old record finds the row even when the edit changed its key.
    const QString where = KeyWhere(aSchema, aOldRecord, statement.Binds);
    statement.Text = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(aSchema.Table, sets.join(QStringLiteral(", ")), where);
    return statement;
}

TSqlStatement DeleteStatement(const TTableSchema &aSchema, const TRecord &aRecord)
{
    TSqlStatement statement;
    const QString where = KeyWhere(aSchema, aRecord, statement.Binds);
    statement.Text = QStringLiteral("DELETE FROM %1 WHERE %2").arg(aSchema.Table, where);
    return statement;
}

void ExecuteStatement(QSqlQuery &aQuery, const TSqlStatement &aStatement)
{
    bool ok = aQuery.prepare(aStatement.Text);
    if (ok) {
        for (const QVariant &value : aStatement.Binds)
            aQuery.addBindValue(value);
        ok = aQuery.exec();
    }
    // This handles a failed prepare and a failed execution alike; after a failed prepare nothing
    // is bound or run. The appended statement shows placeholders, not the bound values.
    if (!ok) {
        const EDatabaseError error = EDatabaseError::fromSqlError(aQuery.lastError());
        throw error.withMessage(MessageWithSQL(error.message(), aStatement.Text));
    }
}
