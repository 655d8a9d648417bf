// SQL literals per database kind, and the quoting helper.

#include "DACLiterals.h"
#include "ExpectError.h"

#include <gtest/gtest.h>

TEST(Literals, DateTimesInTheFormatOfEachKind)
{
    const QDateTime afternoon(QDate(2002, 2, 5), QTime(13, 30, 0));
    // A time of exactly 00:00 is the special case: most kinds below then write the date alone.
    const QDateTime midnight(QDate(2002, 2, 5), QTime(0, 0));
    struct TCase {
        TDACServerDBType Kind;
        QDateTime Value;
        bool Quoted;
        const char *Expected;
    };
    // Day 5 and month 2 differ, so a swapped order would show: Oracle puts the day first, the
    // others the year. Access also leaves out the milliseconds at midnight but writes them in the
    // afternoon.
    const TCase cases[] = {
        {dtFDFirebirdEmbedded, afternoon, false, "2002/02/05 13:30:00.000"},
        {dtFDFirebirdEmbedded, midnight, false, "2002/02/05"},
        {dtFDFirebirdEmbedded, midnight, true, "'2002/02/05'"},
        {dtDBXFirebirdEmbedded, afternoon, true, "'2002/02/05 13:30:00.000'"},
        {dtDBXInterBase, midnight, false, "2002/02/05"},
        {dtDBXOracle, afternoon, false, "05/02/2002 13:30:00.000"},
        // Access always writes a time and an ODBC escape around the quoted text.
        {dtDBXOpenODBCMSAccess, midnight, false, "{ts '2002-02-05 00:00:00'}"},
        {dtDBXOpenODBCMSAccess, afternoon, true, "{ts '2002-02-05 13:30:00.000'}"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TDACLiterals(c.Kind).ServerDateTimeToStr(c.Value, c.Quoted), QLatin1String(c.Expected))
            << DACServerDBTypeName(c.Kind).toStdString();
    EXPECT_TRUE(
        ThrowsWithMessage([&] { TDACLiterals(dtUnknown).ServerDateTimeToStr(midnight, true); },
                          QStringLiteral("TDACDatabase.ServerDateTimeToStr: Unknown database type.")));
    // The second argument picks the form of the result, not the kind the object was made with: a
    // Firebird object writes Oracle's to_date here.
    EXPECT_EQ(TDACLiterals(dtFDFirebirdEmbedded).ServerDateTimeToDateStr(midnight, dtDBXOracle),
              QStringLiteral("to_date('05/02/2002', 'dd/MM/yyyy')"));
    // Firebird is a known kind elsewhere, yet as the target of this conversion it is refused with
    // the same text as an unknown one.
    EXPECT_TRUE(ThrowsWithMessage(
        [&] { TDACLiterals(dtFDFirebirdEmbedded).ServerDateTimeToDateStr(midnight, dtFDFirebirdEmbedded); },
        QStringLiteral("TDACDatabase.ServerDateTimeToDateStr: Unknown database type.")));
}

TEST(Literals, BooleansFloatsAndUpperCase)
{
    TDACLiterals firebird(dtFDFirebirdEmbedded);
    // Stays -1 while no text has been set, even though YES and NO are already in use. It becomes 2
    // with "Ja" and 4 once "Nein" is added.
    EXPECT_EQ(firebird.BoolSize(), -1);
    EXPECT_EQ(firebird.ServerBooleanToStr(true, true), QStringLiteral("'YES'"));
    EXPECT_EQ(firebird.ServerBooleanToStr(false, false), QStringLiteral("NO"));
    // The blanks around the text are trimmed before it is stored, which is why the size below is 2
    // and not 5.
    firebird.SetBoolTrue(QStringLiteral("  Ja "));
    EXPECT_EQ(firebird.BoolTrue(), QStringLiteral("Ja"));
    EXPECT_EQ(firebird.BoolSize(), 2);
    firebird.SetBoolFalse(QStringLiteral("Nein"));
    EXPECT_EQ(firebird.BoolSize(), 4);
    EXPECT_TRUE(firebird.ServerStrToBoolean(QStringLiteral("jA")));
    EXPECT_FALSE(firebird.ServerStrToBoolean(QStringLiteral("Nein")));
    // Blank text is neither true nor false and raises an assertion instead of counting as false.
    EXPECT_THROW(firebird.ServerStrToBoolean(QStringLiteral("  ")), EAssertionFailed);
    firebird.SetDBType(dtDBXInterBase);
    EXPECT_EQ(firebird.BoolTrue(), QStringLiteral("Ja")); // a change of kind keeps the texts

    // Access gets the bare word even when quotes are asked for.
    EXPECT_EQ(TDACLiterals(dtDBXOpenODBCMSAccess).ServerBooleanToStr(true, true), QStringLiteral("YES"));

    const TDACLiterals fd(dtFDFirebirdEmbedded);
    EXPECT_EQ(fd.ServerFloatToStr(0.1, false), QStringLiteral("0.1"));
    EXPECT_EQ(fd.ServerFloatToStr(-2.5, true), QStringLiteral("'-2.5'"));
    // Fifteen significant digits are written, which also keeps 0.1 free of binary rounding digits.
    EXPECT_EQ(fd.ServerFloatToStr(1.0 / 3.0, false), QStringLiteral("0.333333333333333"));
    // Compared as a number, so the test does not fix how the exponent is written.
    EXPECT_EQ(fd.ServerFloatToStr(1e-5, false).toDouble(), 1e-5);
    EXPECT_THROW(TDACLiterals(dtUnknown).ServerFloatToStr(1, false), ETraxoError);

    EXPECT_EQ(fd.ServerSQLUpperCase(QStringLiteral("NAME")), QStringLiteral("UPPER(NAME)"));
    EXPECT_EQ(TDACLiterals(dtDBXOpenODBCMSAccess).ServerSQLUpperCase(QStringLiteral("NAME")),
              QStringLiteral("UCASE(NAME)"));
    EXPECT_TRUE(ThrowsWithMessage([&] { TDACLiterals(dtUnknown).ServerSQLUpperCase(QStringLiteral("X")); },
                                  QStringLiteral("TDACDatabase.ServerSQLUpperCase: Unknown database type.")));
}

TEST(Literals, QuotingDoublesInnerQuotes)
{
    // A null string still gives a complete empty literal, so the statement around it stays well
    // formed.
    EXPECT_EQ(QuotedSQLStr(QString()), QStringLiteral("''"));
    EXPECT_EQ(QuotedSQLStr(QStringLiteral("O'Brien's field")), QStringLiteral("'O''Brien''s field'"));
    // Each of the four inner quotes is doubled, so the whole text remains one literal and its OR
    // never becomes part of the statement.
    EXPECT_EQ(QuotedSQLStr(QStringLiteral("x' OR '1'='1")), QStringLiteral("'x'' OR ''1''=''1'"));
}

TEST(Literals, KindsAndTheirAccessLayers)
{
    EXPECT_EQ(DACConnectionType(dtUnknown), ctNone);
    EXPECT_EQ(DACConnectionType(dtDBXOracle), ctDBX);
    EXPECT_EQ(DACConnectionType(dtFDFirebirdEmbedded), ctFireDAC);
    // A number outside the enumeration throws, unlike dtUnknown, which has an answer of its own.
    EXPECT_TRUE(ThrowsWithMessage([] { DACConnectionType(TDACServerDBType(42)); },
                                  QStringLiteral("Unknown TDACServerDBType type")));
}
