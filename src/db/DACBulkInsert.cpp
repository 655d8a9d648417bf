#include "DACBulkInsert.h"

#include "DACErrors.h"

#include <QSqlError>
#include <QSqlQuery>

struct TDACBulkInsert::TPrivate {
    QSqlDatabase Database;
    QString InsertSQL;
    QSqlQuery Insert;
    bool Open = false;

    [[noreturn]] void Raise(const QSqlError &aError, const QString &aSQL) const
    {
        const EDatabaseError error = EDatabaseError::fromSqlError(aError);
        throw error.withMessage(MessageWithSQL(error.message(), aSQL));
    }
};

TDACBulkInsert::TDACBulkInsert(const QSqlDatabase &aDatabase, const QString &aInsertSQL)
    : F(std::make_unique<TPrivate>(TPrivate{aDatabase, aInsertSQL, QSqlQuery(aDatabase)}))
{
    if (!F->Database.transaction())
        F->Raise(F->Database.lastError(), QStringLiteral("START TRANSACTION"));
    F->Open = true;
    if (!F->Insert.prepare(aInsertSQL))
        F->Raise(F->Insert.lastError(), aInsertSQL);
}

TDACBulkInsert::~TDACBulkInsert()
{
    F->Insert.finish();
    if (F->Open)
        F->Database.rollback();
}

void TDACBulkInsert::ExecSQL(const QString &aSQL)
{
    QSqlQuery query(F->Database);
    if (!query.exec(aSQL))
        F->Raise(query.lastError(), aSQL);
}

void TDACBulkInsert::SetText(int aIndex, const QString &aValue)
{
    F->Insert.bindValue(aIndex, aValue);
}

void TDACBulkInsert::SetDate(int aIndex, QDate aValue)
{
    F->Insert.bindValue(aIndex, aValue);
}

void TDACBulkInsert::SetInteger(int aIndex, int aValue)
{
    F->Insert.bindValue(aIndex, aValue);
}

void TDACBulkInsert::SetFloat(int aIndex, double aValue)
{
    F->Insert.bindValue(aIndex, aValue);
}

void TDACBulkInsert::Insert()
{
    if (!F->Insert.exec())
        F->Raise(F->Insert.lastError(), F->InsertSQL);
}

void TDACBulkInsert::Commit()
{
    F->Insert.finish();
    if (!F->Database.commit())
        F->Raise(F->Database.lastError(), QStringLiteral("COMMIT"));
    F->Open = false;
}
