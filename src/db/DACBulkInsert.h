#pragma once
// Many rows into one table inside one transaction of their own: first the
// statements that make room (a delete), then one prepared insert per row.
// Nothing is kept unless Commit is reached; the destructor rolls back, so a
// failure on any row leaves the table as it was. The transaction is its own on
// the connection's attachment: a transaction the caller opened through Qt is
// not joined. Rows go through the engine's client interface, at about the
// engine's own rate.
//
//   TDACBulkInsert insert(db, "INSERT INTO IRRIGATIONS (IRRIGATIONSCHEMECODE, MDATE, AMOUNT) VALUES (?, ?,
//   ?)"); insert.ExecSQL("DELETE FROM IRRIGATIONS WHERE IRRIGATIONSCHEMECODE=" + QuotedSQLStr(code));
//   insert.SetText(0, code); insert.SetDate(1, date); insert.SetFloat(2, amount);
//   insert.Insert();                              // per row
//   insert.Commit();
//
// Errors raise EDatabaseError with the statement appended.

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TDACBulkInsert
{
public:
    // Starts the transaction and prepares aInsertSQL (values as "?").
    TDACBulkInsert(const QSqlDatabase &aDatabase, const QString &aInsertSQL);
    ~TDACBulkInsert();
    TDACBulkInsert(const TDACBulkInsert &) = delete;
    TDACBulkInsert &operator=(const TDACBulkInsert &) = delete;

    // Executes another statement in the same transaction.
    void ExecSQL(const QString &aSQL);

    // The values of the next row, by parameter position from 0.
    void SetText(int aIndex, const QString &aValue);
    void SetDate(int aIndex, QDate aValue);
    void SetInteger(int aIndex, int aValue);
    void SetFloat(int aIndex, double aValue);
    // Inserts the row of the values set.
    void Insert();

    void Commit();

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> F;
};
