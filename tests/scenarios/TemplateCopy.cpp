/*
 * Copies the built template database into a temporary folder, opens the copy under its own
 * connection name and gives tests small query helpers on it. The constructor reports trouble
 * through FProblem instead of failing a test itself; the fixture's SetUp turns that text into a
 * failed assertion. Value builds on Rows and ExpectInRanges on both, so a failing statement is
 * reported by Rows wherever it came from.
 */
#include "TemplateCopy.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace
{
// Numbers the connections, because addDatabase replaces an existing connection that has the same
// name.
int GConnectionCount = 0;

// The engine reads FIREBIRD_LOCK once, at its first open, so the folder must
// outlive every copy of this process.
void UsePrivateLockFolder()
{
    static QTemporaryDir lockDir;
    // A folder set from outside wins, and without a valid temporary folder the variable stays
    // unset.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && lockDir.isValid())
        qputenv("FIREBIRD_LOCK", lockDir.path().toLocal8Bit());
}
} // namespace

TTemplateCopy::TTemplateCopy() : FConnection(QStringLiteral("scenarios%1").arg(++GConnectionCount))
{
    const QString stage = qEnvironmentVariable("TRAXO_STAGE_DIR");
    const QString source = stage + QStringLiteral("/DatabaseTemplate/VadosDB.fdb");
    if (stage.isEmpty() || !QFile::exists(source)) {
        FProblem =
            QStringLiteral("No built template at \"%1\"; build the target traxo_template first.").arg(source);
        return;
    }
    // Lock files go to a folder of this test program, not to a shared /tmp/firebird.
    UsePrivateLockFolder();
    const QString copy = FDir.filePath(QStringLiteral("VadosDB.fdb"));
    // QFile::copy takes over the permissions of the source, so a read-only template would
    // otherwise give a read-only copy.
    if (!QFile::copy(source, copy) || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner)) {
        FProblem = QStringLiteral("Cannot copy the template to \"%1\".").arg(copy);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FConnection);
    db.setDatabaseName(copy);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(QStringLiteral("masterkey"));
    if (!db.open())
        FProblem = QStringLiteral("Cannot open the template copy: %1").arg(db.lastError().text());
}

TTemplateCopy::~TTemplateCopy()
{
    {
        // The handle lives in an inner scope because removeDatabase expects no QSqlDatabase for
        // the connection to be left. After an early return in the constructor the name was never
        // registered; the handle is then invalid and the removal does nothing. FDir deletes the
        // copy only after this body has closed it.
        QSqlDatabase db = QSqlDatabase::database(FConnection, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

QSqlDatabase TTemplateCopy::Database() const
{
    return QSqlDatabase::database(FConnection, false);
}

QVector<TRow> TTemplateCopy::Rows(const QString &aSql) const
{
    QVector<TRow> rows;
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    if (!query.exec(aSql)) {
        // This failure is not fatal: the caller goes on with an empty result, so it must check for
        // rows before indexing.
        ADD_FAILURE() << "query failed: " << aSql.toStdString() << "\n"
                      << query.lastError().text().toStdString();
        return rows;
    }
    const int columns = query.record().count();
    while (query.next()) {
        TRow row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = query.value(i);
        rows.append(row);
    }
    return rows;
}

QVariant TTemplateCopy::Value(const QString &aSql) const
{
    const QVector<TRow> rows = Rows(aSql);
    if (rows.isEmpty() || rows.first().isEmpty()) {
        ADD_FAILURE() << "no value from: " << aSql.toStdString();
        return {};
    }
    return rows.first().first();
}

QString SourceDir()
{
    return qEnvironmentVariable("TRAXO_SOURCE_DIR");
}

void ExpectInRanges(const TTemplateCopy &aDb, const char *aTable, const char *aKeyExpression,
                    std::initializer_list<TRange> aRanges)
{
    // Ranges checked on no rows at all would pass on an emptied table.
    EXPECT_GT(aDb.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(aTable))).toInt(),
              0)
        << aTable << " holds no rows";
    for (const TRange &range : aRanges) {
        const QString column = QString::fromLatin1(range.Column);
        // NULL needs its own test, since a comparison with NULL is never true. Seventeen
        // significant digits carry the double bounds into the SQL text without loss.
        const auto rows =
            aDb.Rows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NULL OR %2 < %4 OR %2 > %5")
                         .arg(QString::fromLatin1(aKeyExpression), column, QString::fromLatin1(aTable))
                         .arg(range.Low, 0, 'g', 17)
                         .arg(range.High, 0, 'g', 17));
        EXPECT_TRUE(rows.isEmpty()) << aTable << "." << range.Column << " outside [" << range.Low << ", "
                                    << range.High << "] in " << rows.size() << " rows, first "
                                    << rows.value(0).value(0).toString().toStdString() << ": "
                                    << rows.value(0).value(1).toString().toStdString();
    }
}
