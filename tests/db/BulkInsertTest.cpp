// The bulk insert on a template copy: every kind of value, the transaction
// that keeps nothing unless committed, and its errors.

#include "DACBulkInsert.h"
#include "DACErrors.h"
#include "ExpectError.h"
#include "TemplateCopy.h"

#include <QSqlQuery>

namespace
{

// The placeholders are numbered from 0 in column order: 0 station, 1 date, 2 hour, 3 value. The
// tests also expect this exact text at the end of error messages.
const QString HourlyInsert =
    "INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT) VALUES (?, ?, ?, ?)";

class BulkInsert : public TemplateSessionTest
{
protected:
    void SetUp() override
    {
        TemplateSessionTest::SetUp();
        // The station code contains apostrophes, doubled in SQL literals but single in SetText.
        // Bound and literal values must therefore meet in the same row.
        FDB.ExecuteDirect(
            "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
            "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('Bulk ''n'' co', 'n', 'c', 5, 52, 0, 'Input', 'No')");
        // This row serves two purposes: it is what must reappear when a delete is undone, and its
        // key is the one that the duplicate test hits.
        FDB.ExecuteDirect(
            "INSERT INTO METEODATA_HOURLY (METEOSTATIONCODE, MDATE, MHOUR, RADINT) VALUES ('Bulk ''n'' "
            "co', '1990-01-01', 0, 1)");
    }

    // Sets the four parameters and sends one row. It does not commit, so the calling test decides
    // whether the row stays.
    void InsertRow(TDACBulkInsert &aInsert, QDate aDate, int aHour, double aValue)
    {
        aInsert.SetText(0, "Bulk 'n' co");
        aInsert.SetDate(1, aDate);
        aInsert.SetInteger(2, aHour);
        aInsert.SetFloat(3, aValue);
        aInsert.Insert();
    }

    // Reads through the fixture's own connection and returns "date|hour|value" texts. The ORDER BY
    // fixes the order that the list comparisons depend on.
    QStringList Rows()
    {
        QSqlQuery query(FDB.FDDatabase());
        // ASSERT macros cannot be used in a function that returns a value, so a failed query is
        // noted and the reading goes on.
        EXPECT_TRUE(query.exec(
            "SELECT MDATE, MHOUR, RADINT FROM METEODATA_HOURLY WHERE METEOSTATIONCODE = 'Bulk ''n'' "
            "co' ORDER BY MDATE, MHOUR"));
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + "|" + query.value(1).toString() + "|" +
                        query.value(2).toString();
        return rows;
    }
};

} // namespace

// The delete shares the transaction of the inserts, so one Commit keeps both and the row from
// SetUp is gone. The values probe distant dates, a negative fraction and a very large double.
TEST_F(BulkInsert, CommittedRowsAndTheDeleteBeforeThemStay)
{
    {
        TDACBulkInsert insert(FDB.FDDatabase(), HourlyInsert);
        insert.ExecSQL("DELETE FROM METEODATA_HOURLY WHERE METEOSTATIONCODE = 'Bulk ''n'' co'");
        InsertRow(insert, QDate(1858, 11, 17), 23, -0.1);
        InsertRow(insert, QDate(2099, 12, 31), 0, 1e300);
        insert.Commit();
    }
    EXPECT_EQ(Rows(), QStringList({"1858-11-17|23|-0.1", "2099-12-31|0|1e+300"}));
}

TEST_F(BulkInsert, NothingStaysWithoutCommitOrAfterAFailingRow)
{
    {
        // Leaving this block without Commit must undo the insert and also the delete, which is why
        // the row from SetUp is expected afterwards.
        TDACBulkInsert insert(FDB.FDDatabase(), HourlyInsert);
        insert.ExecSQL("DELETE FROM METEODATA_HOURLY");
        InsertRow(insert, QDate(2000, 1, 1), 1, 5);
    }
    EXPECT_EQ(Rows(), QStringList{"1990-01-01|0|1"});

    TDACBulkInsert insert(FDB.FDDatabase(), HourlyInsert);
    // The same key was sent in the block above; it is free again only because that work was
    // undone.
    InsertRow(insert, QDate(2000, 1, 1), 1, 5);
    try {
        // Same station, date and hour as the row from SetUp, so the unique key refuses it. The
        // value differs, which does not matter to the key.
        InsertRow(insert, QDate(1990, 1, 1), 0, 5);
        ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.nativeCode(), "-803");
        EXPECT_TRUE(error.message().contains("PRIMARY or UNIQUE KEY")) << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(", SQL=\"" + HourlyInsert + "\""))
            << error.message().toStdString();
    }
}

TEST_F(BulkInsert, ErrorsNameWhatWentWrong)
{
    TDACBulkInsert insert(FDB.FDDatabase(), HourlyInsert);
    // The length is checked when the value is set, before any Insert: 200 characters do not fit
    // into 124 bytes. The message repeats the text and the statement.
    EXPECT_TRUE(ThrowsWithMessage<EDatabaseError>(
        [&] { insert.SetText(0, QString(200, QLatin1Char('x'))); },
        QStringLiteral("The text \"%1\" is longer than its column allows (124 bytes), SQL=\"%2\"")
            .arg(QString(200, QLatin1Char('x')), HourlyInsert)));
    EXPECT_THROW(insert.SetFloat(0, 1.0), EAssertionFailed) << "a number for the text parameter";
    // Four placeholders give the indexes 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(insert.SetText(4, "x"), EAssertionFailed) << "a parameter the statement does not have";
    const QString bad = "DELETE FROM NOSUCHTABLE";
    try {
        insert.ExecSQL(bad);
        ADD_FAILURE() << "a statement on a missing table passed";
    } catch (const EDatabaseError &error) {
        // The message must end with the statement given to ExecSQL, not with the insert that the
        // object was built for.
        EXPECT_TRUE(error.message().endsWith(", SQL=\"" + bad + "\"")) << error.message().toStdString();
    }
    // The statement is already checked by the constructor, so a missing table shows before any
    // value is bound.
    EXPECT_THROW(TDACBulkInsert(FDB.FDDatabase(), "INSERT INTO NOSUCHTABLE (A) VALUES (?)"), EDatabaseError);
}
