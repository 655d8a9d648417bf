// The field formatters and number texts, with expected texts from the
// formatting rules; the repetition classes at their bounds.

#include "FieldFormat.h"
#include "CompoundValue.h"
#include "ExpectError.h"
#include "SectionControl.h"

#include <gtest/gtest.h>

namespace
{

// Actual is computed while the list of cases is built, so every formatter in a list runs before
// the first comparison. A formatter that throws ends the test without any case being compared.
struct TTextCase {
    QString Actual;
    const char *Expected;
};

// A mismatch does not stop the loop, so one run shows all the wrong cases of a list. The case
// number in the message counts from 0.
void ExpectCases(const std::vector<TTextCase> &aCases)
{
    for (size_t i = 0; i < aCases.size(); ++i)
        EXPECT_EQ(aCases[i].Actual.toStdString(), aCases[i].Expected) << "case " << i;
}

} // namespace

TEST(FieldFormatTest, AlignmentKeepsValueAndKeyApart)
{
    // A text that fills or exceeds its width is not cut and gets one blank after it. "12345" in
    // width 5 therefore becomes "12345 " even when aligned right, which keeps the value apart from
    // the key that follows. KeyLine pads to 18: "Yes" takes 3 characters and 15 blanks.
    ExpectCases({
        {LeftAlign("Groundwater", 18), "Groundwater       "},
        {LeftAlign("ABCDEFGHIJKLMNOPQR", 18), "ABCDEFGHIJKLMNOPQR "},
        {LeftAlign("ABCDEFGHIJKLMNOPQRS", 18), "ABCDEFGHIJKLMNOPQRS "},
        {RightAlign("1901", 5), " 1901"},
        {RightAlign("12345", 5), "12345 "},
        {IntLeftAlign(3, 7), "3      "},
        {IntRightAlign(-12, 4), " -12"},
        {YesNoLeftAlign(true, 4), "Yes "},
        {YesNoLeftAlign(false, 2), "No "},
        {KeyLine("Yes", "OptScreen"), "Yes               OptScreen"},
        {DashLine(), "*-------------------------------------------------------------------------------"},
    });
    // One star and 79 dashes.
    EXPECT_EQ(DashLine().size(), 80);
}

TEST(FieldFormatTest, GeneralNumberText)
{
    // Numbers carry at most 15 significant digits, so 0.1 + 0.2 gives 0.3 without its binary
    // remainder. 999999999999999 has 15 digits and stays plain, while 1E15 would need 16 and takes
    // an exponent. On the small side 0.0001 is still plain and 0.00001 is not. The last argument
    // of the final case is the least number of exponent digits: 4 turns E-5 into E-0005.
    ExpectCases({
        {GeneralNumberText(0.5), "0.5"},
        {GeneralNumberText(1234.5), "1234.5"},
        {GeneralNumberText(100), "100"},
        {GeneralNumberText(0), "0"},
        {GeneralNumberText(0.0001), "0.0001"},
        {GeneralNumberText(0.00001), "1E-5"},
        {GeneralNumberText(-0.000012), "-1.2E-5"},
        {GeneralNumberText(2.5E20), "2.5E20"},
        {GeneralNumberText(1E15), "1E15"},
        {GeneralNumberText(999999999999999), "999999999999999"},
        {GeneralNumberText(1.0 / 3), "0.333333333333333"},
        {GeneralNumberText(0.1 + 0.2), "0.3"},
        {GeneralNumberText(0.00001, 15, 4), "1E-0005"},
    });
}

TEST(FieldFormatTest, FloatFieldsAddPointZeroOnlyToIntegers)
{
    // The ".0" goes to whole numbers within the 32-bit integer range: 2147483647 gets it, 3E9 does
    // not. With "%13.3g" the blanks the format puts in front are dropped before the text is padded
    // to its own width, so 0.1234 becomes "0.123" and one blank.
    ExpectCases({
        {FloatLeftAlign(6, 80), "80.0  "},
        {FloatLeftAlign(4, 0.2), "0.2 "},
        {FloatLeftAlign(4, 0.00001), "1E-5 "},
        {FloatLeftAlign(4, 1), "1.0 "},
        {FloatLeftAlign(4, -3), "-3.0 "},
        {FloatLeftAlign(4, 0.25), "0.25 "},
        {FloatLeftAlign(4, 2147483647), "2147483647.0 "},
        {FloatLeftAlign(4, 3E9), "3000000000 "},
        {FloatLeftAlign(4, 2.5E20), "2.5E20 "},
        {FormatFloatLeftAlign(6, "%13.3g", 0), "0.0   "},
        {FormatFloatLeftAlign(6, "%13.3g", 1.5), "1.5   "},
        {FormatFloatLeftAlign(6, "%13.3g", 0.1234), "0.123 "},
        {FormatFloatLeftAlign(6, "%13.3g", 100), "100.0 "},
        {GeneralFloatRightAlign(9, 15, 4, 1234.5), "   1234.5"},
        {GeneralFloatRightAlign(7, 15, 4, -2), "     -2"},
        // Eight characters in a 7-wide column: one blank after instead of blanks before.
        {GeneralFloatRightAlign(7, 15, 4, -12.3456), "-12.3456 "},
    });
    EXPECT_THROW(FormatFloatLeftAlign(6, "", 1), EAssertionFailed);
}

TEST(FieldFormatTest, KernelDates)
{
    // A date takes 11 characters, so width 15 adds four blanks and width 8 is exceeded and adds
    // one.
    ExpectCases({
        {ModelDateText(QDate(1901, 1, 1)), "01-Jan-1901"},
        {ModelDateText(QDate(1994, 3, 5)), "05-Mar-1994"},
        {ModelDateText(QDate(2020, 12, 31)), "31-Dec-2020"},
        {DateLeftAlign(15, QDate(1994, 5, 5)), "05-May-1994    "},
        {DateLeftAlign(8, QDate(1994, 5, 5)), "05-May-1994 "},
    });
    EXPECT_EQ(YearOfDate(QDate(1966, 7, 1)), 1966);
}

TEST(FieldFormatTest, CompoundValuesFromTheLibrary)
{
    // A whole number ends in a bare point, and an exponent gets a point before it if the mantissa
    // has none: "1e-5" becomes "1.E-5", but "1.5E-05" keeps its form and its exponent digits.
    // CleanFloatStr by itself drops such a point, and AddDecimalSeparator puts one in.
    ExpectCases({
        {FormatCompoundValue("10"), "10."},
        {FormatCompoundValue("0.50"), "0.5"},
        {FormatCompoundValue("1.5E-05"), "1.5E-05"},
        {FormatCompoundValue("1E-5"), "1.E-5"},
        {FormatCompoundValue("1e-5"), "1.E-5"},
        {FormatCompoundValue("1.25"), "1.25"},
        {FormatCompoundValue("2.0"), "2."},
        {FormatCompoundValue("0"), "0."},
        {FormatCompoundValue(" 007.50 "), "7.5"},
        {FormatCompoundValue(".5"), "0.5"},
        {FormatCompoundValue("-0.250"), "-0.25"},
        {CleanFloatStr("1.500"), "1.5"},
        {CleanFloatStr("2.0"), "2"},
        {CleanFloatStr("0.50"), "0.5"},
        {CleanFloatStr("1.E-5"), "1E-5"},
        {CleanFloatStr("100"), "100"},
        {AddDecimalSeparator("10"), "10."},
        {AddDecimalSeparator("1E-5"), "1.E-5"},
        {AddDecimalSeparator("1.5"), "1.5"},
    });
    // Both functions refuse an empty text but name different sources: FormatCompoundValue reports
    // AddDecimalSeparator, not CleanFloatStr. The compound section's tests expect that same
    // message for a missing value.
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>([] { CleanFloatStr(""); },
                                                 "SpecialNumberFormatting.CleanFloatStr : Empty string"));
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>(
        [] { FormatCompoundValue(""); }, "SpecialNumberFormatting.AddDecimalSeparator : Empty string"));
    EXPECT_TRUE(ThrowsWithMessage<EConvertError>(
        [] { CleanFloatStr("1,5"); },
        "SpecialNumberFormatting.CleanFloatStr : string \"1,5\" cannot be decoded into a float"));
}

TEST(FieldFormatTest, RepetitionClassesAtTheirBounds)
{
    struct TCase {
        double HalfLife, Sorption;
        int Expected;
    };
    // The pairs lie at and just below the bounds, and a bound belongs to the higher class. At
    // half-life 200, sorption 99.9 gives 1, 100 gives 3 and 500 gives 4. At half-life 199.9, a
    // sorption of 600 still gives 1. From half-life 1000 the same three sorption steps give 3, 4
    // and 8.
    const TCase cases[] = {
        {99.9, 1000, 0}, {100, 0, 1},       {199.9, 600, 1}, {200, 99.9, 1}, {200, 100, 3},
        {200, 500, 4},   {499.9, 499.9, 3}, {500, 0, 2},     {500, 100, 4},  {999.9, 500, 4},
        {1000, 99.9, 3}, {1000, 100, 4},    {1000, 500, 8},  {1e6, 1e6, 8},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(NumRepOfHalfLifeAndSorption(c.HalfLife, c.Sorption), c.Expected)
            << "D=" << c.HalfLife << " K=" << c.Sorption;
}
