/*
 * Prepares one insert on the connection's native handle and executes it once per row from a single
 * parameter buffer. The constructor starts the transaction, prepares the statement and lays out
 * the buffer; the setters then write values straight into it and Insert sends it. Each engine call
 * fills the shared Status array, which Check must read before the next call overwrites it. After
 * Commit the statement is gone, so the object cannot insert further rows.
 */
#include "DACBulkInsert.h"

#include "DACErrors.h"

#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <vector>

// The rows go through the engine's own client interface on the connection's
// attachment: Qt's driver converts every bound value through QVariant and
// costs about twice the engine's own time per row, which is most of a long
// import. The transaction is separate from the driver's, so it is committed
// or rolled back here alone.

namespace
{

// Days of the engine's date 0.
const QDate EngineEpoch(1858, 11, 17);

// What a parameter is given as; the engine converts it to the column's type.
enum TParameterKind { pkText, pkDate, pkInteger, pkFloat };

// One error can carry several messages. fb_interpret moves the position on with each call and
// returns 0 after the last, and the parts are joined into one line.
QString EngineText(const ISC_STATUS *aStatus)
{
    QStringList parts;
    const ISC_STATUS *position = aStatus;
    char text[1024];
    while (fb_interpret(text, sizeof text, &position) > 0)
        parts << QString::fromUtf8(text);
    return parts.join(QLatin1Char(' '));
}

} // namespace

struct TDACBulkInsert::TPrivate {
    isc_db_handle Database = 0; // the connection's attachment, not ours to detach
    isc_tr_handle Transaction = 0;
    isc_stmt_handle Statement = 0;
    QString InsertSQL;
    XSQLDA *Parameters = nullptr;
    std::vector<TParameterKind> Kinds;
    std::vector<short> Nulls;
    std::vector<double> Buffer; // double-aligned room for every parameter
    ISC_STATUS_ARRAY Status = {};

    // Runs also when the constructor of TDACBulkInsert throws halfway, since F is already built by
    // then; handles still at zero are skipped. The statement is dropped before its transaction is
    // rolled back. After a successful Commit both handles are zero and only the memory is left to
    // free.
    ~TPrivate()
    {
        if (Statement)
            isc_dsql_free_statement(Status, &Statement, DSQL_drop);
        if (Transaction)
            isc_rollback_transaction(Status, &Transaction);
        std::free(Parameters);
    }

    void Check(const QString &aSQL)
    {
        // The engine reports an error as 1 followed by a nonzero code. A mere warning has 0 in the
        // second place and passes.
        if (Status[0] == 1 && Status[1] != 0) {
            const QString text = EngineText(Status);
            throw EDatabaseError(MessageWithSQL(text, aSQL), QString::number(isc_sqlcode(Status)));
        }
    }

    // The kind must match exactly, because each setter copies a fixed layout into the buffer:
    // SetInteger on a pkFloat parameter would fill only half of its eight bytes.
    XSQLVAR &Parameter(int aIndex, TParameterKind aKind)
    {
        TRAXO_ASSERT(aIndex >= 0 && aIndex < Parameters->sqld && Kinds[aIndex] == aKind,
                     QStringLiteral("TDACBulkInsert : parameter %1 of \"%2\" is not of that kind")
                         .arg(aIndex)
                         .arg(InsertSQL));
        return Parameters->sqlvar[aIndex];
    }

    // Describes the parameters and gives each a place in the buffer, as the kind it is given in.
    void BindParameters()
    {
        // The number of parameters is unknown at first. With room for one, an insert of three
        // values reports sqld as 3, so the second round allocates three places and the loop ends.
        short count = 1;
        for (;;) {
            std::free(Parameters);
            Parameters = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count)));
            Parameters->version = SQLDA_VERSION1;
            Parameters->sqln = count;
            isc_dsql_describe_bind(Status, &Statement, SQL_DIALECT_V6, Parameters);
            Check(InsertSQL);
            if (Parameters->sqld <= count)
                break;
            count = Parameters->sqld;
        }
        std::vector<size_t> offsets;
        size_t size = 0;
        for (int i = 0; i < Parameters->sqld; ++i) {
            XSQLVAR &var = Parameters->sqlvar[i];
            // The lowest bit of sqltype only says whether null is allowed. It is masked off to
            // compare types and set again by the "+ 1" below, which makes each parameter nullable
            // and so gives it an indicator.
            const int type = var.sqltype & ~1;
            if (type == SQL_VARYING || type == SQL_TEXT) {
                Kinds.push_back(pkText);
                var.sqltype = SQL_VARYING + 1;
            } else if (type == SQL_TYPE_DATE) {
                Kinds.push_back(pkDate);
                var.sqltype = SQL_TYPE_DATE + 1;
                var.sqllen = sizeof(ISC_DATE);
            } else if ((type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && var.sqlscale == 0) {
                // Whole numbers of every width are given as 32 bits and the engine widens or
                // narrows them. A scaled column such as NUMERIC(9,2) has sqlscale -2, fails this
                // test and is bound as a double in the next branch.
                Kinds.push_back(pkInteger);
                var.sqltype = SQL_LONG + 1;
                var.sqllen = sizeof(ISC_LONG);
            } else if (type == SQL_DOUBLE || type == SQL_FLOAT || type == SQL_D_FLOAT || type == SQL_SHORT ||
                       type == SQL_LONG || type == SQL_INT64) {
                Kinds.push_back(pkFloat);
                var.sqltype = SQL_DOUBLE + 1;
                var.sqllen = sizeof(double);
                var.sqlscale = 0;
            } else {
                TRAXO_FAIL(
                    QStringLiteral("TDACBulkInsert : parameter %1 of \"%2\" has a type (%3) it cannot bind")
                        .arg(i)
                        .arg(InsertSQL)
                        .arg(type));
            }
            offsets.push_back(size);
            // Each size is rounded up to a multiple of 8 so that every parameter starts on a
            // double boundary. Text has two more bytes for its length: a sqllen of 20 takes (20 +
            // 2 + 7) / 8 * 8 = 24 bytes, a date of 4 bytes takes 8.
            size += (var.sqllen + (Kinds.back() == pkText ? 2 : 0) + 7) / 8 * 8;
        }
        Buffer.assign(size / 8 + 1, 0.0);
        Nulls.assign(Parameters->sqld, 0);
        // Addresses are handed out only now that both vectors have their final size; growing them
        // later would leave the engine with dangling pointers. The indicators stay 0, so every
        // parameter is sent as not null.
        for (int i = 0; i < Parameters->sqld; ++i) {
            Parameters->sqlvar[i].sqldata = reinterpret_cast<ISC_SCHAR *>(Buffer.data()) + offsets[i];
            Parameters->sqlvar[i].sqlind = &Nulls[i];
        }
    }
};

TDACBulkInsert::TDACBulkInsert(const QSqlDatabase &aDatabase, const QString &aInsertSQL)
    : F(std::make_unique<TPrivate>())
{
    F->InsertSQL = aInsertSQL;
    const QVariant handle = aDatabase.driver() ? aDatabase.driver()->handle() : QVariant();
    // The driver name and the type of the handle are checked before the untyped pointer is read as
    // an attachment. The connection must stay open for as long as this object uses the copied
    // handle.
    TRAXO_ASSERT(aDatabase.driverName() == QLatin1String("QIBASE") && aDatabase.isOpen() &&
                     handle.metaType() == QMetaType::fromType<isc_db_handle>(),
                 QStringLiteral("TDACBulkInsert : the connection is not an open Firebird connection"));
    F->Database = *static_cast<const isc_db_handle *>(handle.constData());

    // Read committed like the driver's own statements; a row locked elsewhere fails at once instead of
    // waiting.
    static const char parameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_nowait};
    isc_start_transaction(F->Status, &F->Transaction, 1, &F->Database, short(sizeof parameters), parameters);
    F->Check(QStringLiteral("START TRANSACTION"));
    isc_dsql_allocate_statement(F->Status, &F->Database, &F->Statement);
    F->Check(aInsertSQL);
    const QByteArray sql = aInsertSQL.toUtf8();
    // A length of 0 tells the engine that the statement text is zero-terminated. An insert returns
    // no columns, so no output description is asked for.
    isc_dsql_prepare(F->Status, &F->Transaction, &F->Statement, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
    F->Check(aInsertSQL);
    F->BindParameters();
}

TDACBulkInsert::~TDACBulkInsert() = default;

void TDACBulkInsert::ExecSQL(const QString &aSQL)
{
    const QByteArray sql = aSQL.toUtf8();
    isc_dsql_execute_immediate(F->Status, &F->Database, &F->Transaction, 0, sql.constData(), SQL_DIALECT_V6,
                               nullptr);
    F->Check(aSQL);
}

void TDACBulkInsert::SetText(int aIndex, const QString &aValue)
{
    XSQLVAR &var = F->Parameter(aIndex, pkText);
    const QByteArray text = aValue.toUtf8();
    // The limit is in bytes of UTF-8, not characters: "é" takes two. Checking here also keeps the
    // copy below within the parameter's place in the buffer.
    if (text.size() > var.sqllen)
        throw EDatabaseError(
            MessageWithSQL(QStringLiteral("The text \"%1\" is longer than its column allows (%2 bytes)")
                               .arg(aValue)
                               .arg(var.sqllen),
                           F->InsertSQL));
    const unsigned short length = text.size();
    // A varying text is a two-byte length followed by the bytes, without a terminator.
    std::memcpy(var.sqldata, &length, sizeof length);
    std::memcpy(var.sqldata + sizeof length, text.constData(), length);
}

void TDACBulkInsert::SetDate(int aIndex, QDate aValue)
{
    // Counts days from the engine's day 0: 1858-11-18 gives 1 and 2000-01-01 gives 51544. The date
    // has to be valid, since daysTo returns 0 for an invalid one.
    const ISC_DATE days = ISC_DATE(EngineEpoch.daysTo(aValue));
    std::memcpy(F->Parameter(aIndex, pkDate).sqldata, &days, sizeof days);
}

void TDACBulkInsert::SetInteger(int aIndex, int aValue)
{
    const ISC_LONG value = aValue;
    std::memcpy(F->Parameter(aIndex, pkInteger).sqldata, &value, sizeof value);
}

void TDACBulkInsert::SetFloat(int aIndex, double aValue)
{
    std::memcpy(F->Parameter(aIndex, pkFloat).sqldata, &aValue, sizeof aValue);
}

void TDACBulkInsert::Insert()
{
    // The buffer is not cleared afterwards, so a parameter that is not set again keeps the value
    // of the row before.
    isc_dsql_execute(F->Status, &F->Transaction, &F->Statement, SQL_DIALECT_V6, F->Parameters);
    F->Check(F->InsertSQL);
}

void TDACBulkInsert::Commit()
{
    // The statement goes first, while its transaction still exists. If the commit fails, Check
    // throws before the handle is cleared, and the destructor then rolls the transaction back.
    isc_dsql_free_statement(F->Status, &F->Statement, DSQL_drop);
    F->Statement = 0;
    isc_commit_transaction(F->Status, &F->Transaction);
    F->Check(QStringLiteral("COMMIT"));
    F->Transaction = 0;
}
