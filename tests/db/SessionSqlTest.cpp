// Executing SQL through a connected session: errors carry their statement,
// single values, queries, nested transactions, identifiers, script files,
// the server clock, and the user's sentences for the engine's errors.

#include "ExpectError.h"
#include "Logging.h"
#include "TemplateCopy.h"

#include <QFile>

namespace
{

// With aWhere left out, SingleValueFetch gets an empty filter and builds a statement without a
// WHERE clause, so the whole table is counted.
int Count(TDACDatabase &aDB, const QString &aTable, const QString &aWhere = QString())
{
    return aDB.SingleValueFetch(QStringLiteral("COUNT(*)"), aTable, aWhere).toInt();
}

// Hands back a copy of the EDatabaseError that aCall raised, so a test can look at its message and
// native code afterwards. An exception of another type is not caught here and fails the test
// through the framework. When nothing is raised the test is marked as failed but runs on, since
// ADD_FAILURE does not stop it, and the caller compares against an error made from an empty text.
EDatabaseError CaughtDBError(const std::function<void()> &aCall)
{
    try {
        aCall();
    } catch (const EDatabaseError &error) {
        return error;
    }
    ADD_FAILURE() << "no database error was raised";
    return EDatabaseError(QString());
}

} // namespace

using SessionSql = TemplateSessionTest;

TEST_F(SessionSql, ExecuteDirectReturnsRowsAffectedAndErrorsCarryTheStatement)
{
    // Setting NAME to itself changes no value, yet both rows of the template's CROPEVENTS, Emg and
    // Har, count as affected.
    EXPECT_EQ(FDB.ExecuteDirect(QStringLiteral("UPDATE CROPEVENTS SET NAME=NAME")), 2);
    const QString bad = QStringLiteral("UPDATE NOSUCHTABLE SET X=1");
    const EDatabaseError error = CaughtDBError([&] { FDB.ExecuteDirect(bad); });
    // The statement is put behind the engine's own text, so the message has to end with ,
    // SQL="UPDATE NOSUCHTABLE SET X=1". The checks after it make sure that the engine's text and
    // code are still there.
    EXPECT_TRUE(error.message().endsWith(QStringLiteral(", SQL=\"%1\"").arg(bad)))
        << error.message().toStdString();
    EXPECT_TRUE(error.message().contains(QLatin1String("NOSUCHTABLE")));
    EXPECT_FALSE(error.nativeCode().isEmpty());
}

TEST_F(SessionSql, SingleValueFetchReadsColumnMValueOrSaysTheRecordsetIsEmpty)
{
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("NAME"), QStringLiteral("CROPEVENTS"),
                                   QStringLiteral("CROPEVENTCODE='Har'"))
                  .toString(),
              QStringLiteral("Harvest"));
    // A filter of blanks counts as no filter. If it were taken literally, the statement would end
    // in a WHERE without a condition and the engine would refuse it.
    EXPECT_EQ(
        FDB.SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("CROPEVENTS"), QStringLiteral("   "))
            .toInt(),
        2);
    EXPECT_TRUE(ThrowsWithMessage(
        [&] {
            // A query that finds no row raises an error instead of returning an empty value, so
            // callers must expect it for a key that may be absent. The message quotes the
            // generated statement, where the requested column has the alias MVALUE.
            FDB.SingleValueFetch(QStringLiteral("RUNID"), QStringLiteral("RUNS"), QStringLiteral("RUNID=42"));
        },
        QStringLiteral("TDACDatabase.SingleValueFetch: Empty recordset for query \"SELECT RUNID AS MVALUE "
                       "FROM RUNS WHERE RUNID=42\".")));
    const EDatabaseError error = CaughtDBError(
        [&] { FDB.SingleValueFetch(QStringLiteral("NOSUCHCOLUMN"), QStringLiteral("RUNS"), QString()); });
    // With an empty filter the statement stops right after the table name.
    EXPECT_TRUE(
        error.message().endsWith(QStringLiteral(", SQL=\"SELECT NOSUCHCOLUMN AS MVALUE FROM RUNS\"")));
}

TEST_F(SessionSql, OpenQueryReplacesTextFromAListAndAddsAString)
{
    std::unique_ptr<TDACQuery> query;
    // The pointer starts out null and the call fills it. The list entries become one statement,
    // joined by a blank, as the error text for SELECT X and FROM NOSUCHTABLE shows further down.
    FDB.OpenQuery(QStringList{QStringLiteral("SELECT CROPEVENTCODE FROM CROPEVENTS"),
                              QStringLiteral("ORDER BY CROPEVENTCODE")},
                  query);
    ASSERT_TRUE(query);
    QStringList codes;
    while (query->Query().next())
        codes << query->Query().value(0).toString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("Emg"), QStringLiteral("Har")}));

    // The string form adds to the text the query already has. Without this line the count would be
    // appended to the SELECT left by the list form.
    query->SQL.clear();
    FDB.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM CROPEVENTS"), query);
    // A freshly opened query stands before its first record, so next() must succeed before value()
    // can be read.
    ASSERT_TRUE(query->Query().next());
    EXPECT_EQ(query->Query().value(0).toInt(), 2);

    std::unique_ptr<TDACQuery> failing;
    const EDatabaseError error = CaughtDBError([&] {
        FDB.OpenQuery(QStringList{QStringLiteral("SELECT X"), QStringLiteral("FROM NOSUCHTABLE")}, failing);
    });
    EXPECT_TRUE(error.message().endsWith(QStringLiteral(", SQL=\"SELECT X FROM NOSUCHTABLE\"")));
    // Blank text and a list without entries are mistakes of the caller. They raise
    // EAssertionFailed, not EDatabaseError, so code that handles only database errors does not
    // swallow them.
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([&] { FDB.OpenQuery(QStringLiteral("  "), query); },
                                            QStringLiteral("TDACDatabase.OpenQuery: SQLString empty")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { FDB.OpenQuery(QStringList(), query); },
                                                    QStringLiteral("TDACDatabase.OpenQuery: empty SQLList")));
}

TEST_F(SessionSql, NestedTransactionsEndOnlyAtTheOutermostLevel)
{
    // The two cases insert different identifiers, 11 and 12, so that neither count can be
    // satisfied by a row of the other case.
    const QString insert = QStringLiteral("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION) VALUES (%1, 'p')");

    // An inner commit does not commit: the outer rollback removes the row.
    FDB.StartTransaction();
    FDB.StartTransaction();
    FDB.ExecuteDirect(insert.arg(11));
    FDB.Commit();
    // Two starts and one commit leave one level open. The rollback that follows closes this last
    // level, and so it decides what happens to row 11.
    EXPECT_TRUE(FDB.InTransaction());
    FDB.Rollback();
    EXPECT_FALSE(FDB.InTransaction());
    EXPECT_EQ(Count(FDB, QStringLiteral("PROJECTS"), QStringLiteral("PROJECTID=11")), 0);

    // An inner rollback does not roll back: the outer commit keeps the row.
    FDB.StartTransaction();
    FDB.StartTransaction();
    FDB.ExecuteDirect(insert.arg(12));
    // This lowers the nesting from two levels to one and leaves the row pending. Code that rolls
    // back inside an outer transaction must therefore not rely on its changes being gone; the
    // outer level has the last word.
    FDB.Rollback();
    FDB.Commit();
    EXPECT_EQ(Count(FDB, QStringLiteral("PROJECTS"), QStringLiteral("PROJECTID=12")), 1);

    // Committed data survives a reconnect.
    FDB.Disconnect();
    // Opening the same database file again makes the count come from what was really written, not
    // from the state of the old connection.
    ConnectSession(FDB, FPath);
    EXPECT_EQ(Count(FDB, QStringLiteral("PROJECTS"), QStringLiteral("PROJECTID=12")), 1);
}

TEST_F(SessionSql, GetNewIDStartsAtZeroAndCounts)
{
    EXPECT_FALSE(FDB.SysTablesThere());
    // The first call creates SYSTABLES, which the template does not have. The result is 0 although
    // PROJECTS already holds project 1: without a reset the stored counter decides, not the
    // contents of the table.
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("projects"), QStringLiteral("ProjectID")), 0);
    EXPECT_TRUE(FDB.SysTablesThere());
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("projects"), QStringLiteral("ProjectID")), 1);
    // The case of the table name makes no difference, so this continues the counter begun under
    // "projects": the highest value 1 plus the increment 5 gives 6.
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("PROJECTS"), QStringLiteral("ProjectID"), 5), 6);
    // The reset takes the largest identifier in the table (the default project: 1).
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("PROJECTS"), QStringLiteral("ProjectID"), 1, true), 2);
    // With RUNS emptied there is no largest RUNID to take. The first number is 0, and the highest
    // identifier still reads as 0 after the reset.
    FDB.ExecuteDirect(QStringLiteral("DELETE FROM RUNS"));
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("RUNS"), QStringLiteral("RUNID")), 0);
    FDB.ResetHighestID(QStringLiteral("RUNS"));
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("HIGHESTID"), QStringLiteral("SYSTABLES"),
                                   QStringLiteral("TABLENAME='RUNS'"))
                  .toLongLong(),
              0);

    // A reconnect finds SYSTABLES and goes on where it was.
    FDB.Disconnect();
    ConnectSession(FDB, FPath);
    EXPECT_TRUE(FDB.SysTablesThere());
    // The last number given out for PROJECTS was 2, after the reset, so the next is 3. The calls
    // for RUNS in between do not disturb it, as SYSTABLES keeps a row per table name.
    EXPECT_EQ(FDB.GetNewID(QStringLiteral("PROJECTS"), QStringLiteral("ProjectID")), 3);

    // Three arguments are refused: a table name of 32 characters, an increment of 0, which would
    // give out the same number twice, and a name that holds more than a plain identifier.
    EXPECT_THROW(FDB.GetNewID(QString(32, QLatin1Char('T')), QStringLiteral("ID")), EAssertionFailed);
    EXPECT_THROW(FDB.GetNewID(QStringLiteral("RUNS"), QStringLiteral("RUNID"), 0), EAssertionFailed);
    EXPECT_THROW(FDB.GetNewID(QStringLiteral("RUNS; DROP TABLE RUNS"), QStringLiteral("RUNID")),
                 EAssertionFailed);
}

TEST_F(SessionSql, RunSQLFileExecutesOneStatementPerLine)
{
    // The script mixes the line forms that must be accepted: a comment, an empty line, blanks
    // around a statement and a carriage return before the line feed. The UPDATE needs the row of
    // the INSERT, so reading "changed" proves that both ran, in the order of the file.
    const QString script =
        FDir.WriteFile(QStringLiteral("script.sql"),
                       "-- a comment line\n"
                       "\n"
                       "  INSERT INTO PROJECTS (PROJECTID, DESCRIPTION) VALUES (21, 'from a file')  \r\n"
                       "UPDATE PROJECTS SET DESCRIPTION='changed' WHERE PROJECTID=21\n");
    FDB.RunSQLFile(script);
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("DESCRIPTION"), QStringLiteral("PROJECTS"),
                                   QStringLiteral("PROJECTID=21"))
                  .toString(),
              QStringLiteral("changed"));

    // The comment line is passed over, but a lone semicolon holds no statement. The error names
    // the file and quotes the line, so the user can find it.
    const QString broken = FDir.WriteFile(QStringLiteral("broken.sql"), "-- fine\n;\n");
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { FDB.RunSQLFile(broken); },
        QStringLiteral("Syntax error in file \"%1\" while reading line \";\"").arg(broken)));
}

TEST_F(SessionSql, ServerDateTimeIsTheEngineClock)
{
    // Five seconds on either side leave room for small differences between the engine's clock and
    // the clock of this process.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const QDateTime server = FDB.ServerDateTime();
    EXPECT_TRUE(server.isValid());
    EXPECT_GE(server, before);
    EXPECT_LE(server, QDateTime::currentDateTime().addSecs(5));
}

// The user's sentences, made from the engine's real error texts.
TEST_F(SessionSql, GetDBErrorTurnsEngineErrorsIntoSentences)
{
    // One table can raise the three errors that get a sentence of their own: a violated check, a
    // missing value and a duplicate key. The sentence for the check shows the condition AMOUNT >
    // 0, not the name AMOUNT_POSITIVE.
    FDB.ExecuteDirect(QStringLiteral("CREATE TABLE CHECKED (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT INTEGER, "
                                     "CONSTRAINT AMOUNT_POSITIVE CHECK (AMOUNT > 0))"));

    const QString badCheck = QStringLiteral("INSERT INTO CHECKED (ID, AMOUNT) VALUES (1, -5)");
    const EDatabaseError check = CaughtDBError([&] { FDB.ExecuteDirect(badCheck); });
    EXPECT_EQ(FDB.GetDBError(check),
              QStringLiteral("The check condition \"CHECK (AMOUNT > 0)\" is violated.\r\r(SystemText=\"%1\")")
                  .arg(check.message()));

    const EDatabaseError missing = CaughtDBError(
        [&] { FDB.ExecuteDirect(QStringLiteral("INSERT INTO CHECKED (ID, AMOUNT) VALUES (NULL, 5)")); });
    EXPECT_EQ(
        FDB.GetDBError(missing),
        QStringLiteral("Field CHECKED.ID must have a value\r\r(SystemText=\"%1\")").arg(missing.message()))
        << missing.message().toStdString();

    // The duplicate needs a row with ID 1 to collide with. The two inserts before this failed and
    // left none.
    FDB.ExecuteDirect(QStringLiteral("INSERT INTO CHECKED (ID, AMOUNT) VALUES (1, 5)"));
    const EDatabaseError duplicate = CaughtDBError(
        [&] { FDB.ExecuteDirect(QStringLiteral("INSERT INTO CHECKED (ID, AMOUNT) VALUES (1, 6)")); });
    EXPECT_EQ(
        FDB.GetDBError(duplicate),
        QStringLiteral(
            "A unique constraint is violated. The problematic value is: \"ID\" = 1.\r\r(SystemText=\"%1\")")
            .arg(duplicate.message()));

    // This syntax error fits none of the known patterns. The fallback names the exception class
    // and passes the whole message on, without the SystemText part.
    const EDatabaseError other = CaughtDBError([&] { FDB.ExecuteDirect(QStringLiteral("SELEC nonsense")); });
    EXPECT_EQ(FDB.GetDBError(other),
              QStringLiteral("Unexpected error EDatabaseError (%1)").arg(other.message()));
}

// The older six-word form of a missing value and the twelve-word form of a
// check are recognised as well.
TEST(DBErrorTexts, OlderEngineWordingsAreRecognised)
{
    // The callback delivers the source of a trigger by name. A missing value can be reported
    // without it, so being called at all is a failure here.
    const auto noTrigger = [](const QString &) -> QString {
        ADD_FAILURE() << "trigger source asked for";
        return QString();
    };
    EXPECT_EQ(UserMessageForDBError(QStringLiteral("Field NAME must have a value"), QStringLiteral("full"),
                                    QStringLiteral("E"), noTrigger),
              QStringLiteral("Field NAME must have a value\r\r(SystemText=\"full\")"));
    QString asked;
    const auto source = [&](const QString &aTrigger) {
        asked = aTrigger;
        return QStringLiteral("CHECK (X > 0)");
    };
    // The trigger is the twelfth word of this text, 'CHECK_9'. Its quotes are removed before the
    // source is asked for, and the returned text lands in the sentence. The second argument,
    // "full", appears as the SystemText.
    EXPECT_EQ(UserMessageForDBError(
                  QStringLiteral(
                      "Operation violates CHECK constraint INTEG_5 on view or table RUNS At 'CHECK_9' now"),
                  QStringLiteral("full"), QStringLiteral("E"), source),
              QStringLiteral("The check condition \"CHECK (X > 0)\" is violated.\r\r(SystemText=\"full\")"));
    EXPECT_EQ(asked, QStringLiteral("CHECK_9"));
}

TEST_F(SessionSql, StatementsAreLoggedOnlyWhenAskedFor)
{
    TLogging::CreateSingleton().SetForcedPathLogFile(FDir.FilePath(QStringLiteral("sql.log")));
    FDB.ExecuteDirect(QStringLiteral("UPDATE PROJECTS SET COMMENTS='quiet' WHERE PROJECTID=1"));
    FDB.SetSQLLogging(true);
    FDB.ExecuteDirect(QStringLiteral("UPDATE PROJECTS SET COMMENTS='logged' WHERE PROJECTID=1"));
    FDB.SingleValueFetch(QStringLiteral("COMMENTS"), QStringLiteral("PROJECTS"),
                         QStringLiteral("PROJECTID=1"));
    QStringList lines;
    TLogging::GetSingleton().GetLogFileContents(lines);
    // The contents have to be fetched before this. Without it the singleton would keep logging to
    // this test's file in the tests that follow.
    TLogging::DestroySingleton();
    lines = lines.filter(QStringLiteral("SQL="));
    // The 'quiet' update ran before logging was switched on, so two of the three statements
    // remain. ASSERT stops the test here because at(0) and at(1) would be out of range on a
    // shorter list.
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith(
        QStringLiteral(" : SQL=UPDATE PROJECTS SET COMMENTS='logged' WHERE PROJECTID=1")));
    EXPECT_TRUE(lines.at(1).endsWith(
        QStringLiteral(" : SQL=SELECT COMMENTS AS MVALUE FROM PROJECTS WHERE PROJECTID=1")));
}

TEST_F(SessionSql, KindDependentAnswersOfAFirebirdSession)
{
    EXPECT_TRUE(FDB.StringIndexCaseSensitive());
    EXPECT_TRUE(FDB.HasFreeSize(QStringLiteral("RUNS"), 1000000, true));
    EXPECT_THROW(FDB.HasFreeSize(QStringLiteral("RUNS"), 0, true), EAssertionFailed);
    // At midnight the literal is just the date. It brings its own quotes, so the UPDATE below
    // inserts it without adding any.
    EXPECT_EQ(FDB.ServerDateTimeToStr(QDateTime(QDate(2002, 2, 5), QTime(0, 0)), true),
              QStringLiteral("'2002/02/05'"));
    EXPECT_TRUE(FDB.ConnectionName().startsWith(QLatin1String("FDFirebirdConnection_")));
    EXPECT_TRUE(FDB.FDDatabase().isOpen());
    EXPECT_TRUE(ThrowsWithMessage([&] { FDB.DBXDatabase(); },
                                  QStringLiteral("TDACDatabase.DBXDatabase : Unknown TDACConnectionType")));
    // The engine reads the session's literals back as the same values.
    const QDateTime moment(QDate(2002, 2, 5), QTime(13, 30, 15, 250));
    FDB.ExecuteDirect(QStringLiteral("UPDATE PROJECTS SET CREATIONDATE=%1 WHERE PROJECTID=1")
                          .arg(FDB.ServerDateTimeToStr(QDateTime(moment.date(), QTime(0, 0)), true)));
    EXPECT_EQ(FDB.SingleValueFetch(QStringLiteral("CREATIONDATE"), QStringLiteral("PROJECTS"),
                                   QStringLiteral("PROJECTID=1"))
                  .toDate(),
              moment.date());
    // RDB$DATABASE is Firebird's system table with exactly one row, which makes it fit for
    // evaluating an expression. The moment has 250 milliseconds, so a literal that dropped
    // fractions of a second would not read back as equal.
    EXPECT_EQ(FDB.SingleValueFetch(
                     QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(FDB.ServerDateTimeToStr(moment, true)),
                     QStringLiteral("RDB$DATABASE"), QString())
                  .toDateTime(),
              moment);
    // The value has 15 significant digits. The expected side passes through a text of 15 digits
    // too, so both sides are rounded alike.
    const double value = -0.000123456789012345;
    EXPECT_EQ(FDB.SingleValueFetch(
                     QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(FDB.ServerFloatToStr(value, false)),
                     QStringLiteral("RDB$DATABASE"), QString())
                  .toDouble(),
              QString::number(value, 'g', 15).toDouble());

    // A second session in this process gets a connection of its own.
    TDACDatabase other;
    // The name exists before any connect. Qt keeps connections by name within a process, and
    // adding one under a name in use replaces the earlier one.
    EXPECT_NE(other.ConnectionName(), FDB.ConnectionName());
}
