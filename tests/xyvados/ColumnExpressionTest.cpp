// Column expressions of data lines, evaluated on the words of one record.

#include "ColumnExpression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Expressions count columns from 1: $1 is 2192, $4 is 0.25 and $5 is -1.5, while $3 and $6 are
// words.
const QStringList Record = {"2192", "02-Jan-1907", "FLVLIQ", "0.25", "-1.5", "x"};

} // namespace

TEST(ColumnExpressionTest, EvaluatesTheFormsTheSystemWrites)
{
    struct TCase {
        const char *Text;
        double Expected;
    };
    // A number standing alone is a column, so "1" gives 2192, but inside a longer expression it is
    // a constant: -2191+$1 is 1. Brackets come first, (0.25-1.5)/2 = -0.625, and a minus sign may
    // follow an operator, as in 2*-$5 = 3.
    for (const TCase &c : {TCase{"1", 2192},
                           {"$4", 0.25},
                           {"0.001*$4", 0.00025},
                           {"-2191+$1", 1},
                           {"-1.0*$5", 1.5},
                           {"($4+$5)/2", -0.625},
                           {"1e3*$4", 250},
                           {"2*-$5", 3},
                           {" $4 * 4 ", 1}}) {
        SCOPED_TRACE(c.Text);
        QString error;
        const auto expression = TColumnExpression::Parse(QString::fromLatin1(c.Text), &error);
        ASSERT_TRUE(expression.has_value()) << error.toStdString();
        const auto value = expression->Evaluate(Record);
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, c.Expected, 1e-12);
    }
}

TEST(ColumnExpressionTest, AMissingOrNonNumericColumnGivesNoValue)
{
    QString error;
    // All of these parse; only the evaluation gives no value. $3 and $6 are not numbers, $7 and $9
    // lie beyond the six columns, and the last one divides by zero.
    for (const char *text : {"$3", "$6", "$7", "2*$9", "$4/($4-$4)"}) {
        SCOPED_TRACE(text);
        const auto expression = TColumnExpression::Parse(QString::fromLatin1(text), &error);
        ASSERT_TRUE(expression.has_value()) << error.toStdString();
        EXPECT_FALSE(expression->Evaluate(Record).has_value());
    }
}

TEST(ColumnExpressionTest, MalformedExpressionsSayWhatWasExpected)
{
    struct TCase {
        const char *Text;
        const char *Error;
    };
    // Characters are counted from 1, and a text that ends too soon is reported one past its end:
    // "2*" at character 3. A lone "0" is read as a column number, hence its different message.
    for (const TCase &c :
         {TCase{"0", "expected a column number of 1 or more, found \"0\""},
          {"$", "expected a column number of 1 or more after \"$\" at character 2 of \"$\""},
          {"$0", "expected a column number of 1 or more after \"$\" at character 3 of \"$0\""},
          {"2*", "expected a number, \"$\" and a column number, or \"(\" at character 3 of \"2*\""},
          {"($4", "expected \")\" at character 4 of \"($4\""},
          {"$4$5", "expected an operator (+ - * /) or the end at character 3 of \"$4$5\""},
          {"abc", "expected a number, \"$\" and a column number, or \"(\" at character 1 of \"abc\""},
          {"", "expected a number, \"$\" and a column number, or \"(\" at character 1 of \"\""}}) {
        SCOPED_TRACE(c.Text);
        QString error;
        EXPECT_FALSE(TColumnExpression::Parse(QString::fromLatin1(c.Text), &error).has_value());
        EXPECT_EQ(error.toStdString(), c.Error);
    }
}
