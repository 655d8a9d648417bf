// Column expressions of data lines, evaluated on the words of one record.

#include "ColumnExpression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Columns count from 1, so $1 is 2192, $4 is 0.25 and $5 is -1.5. Columns 2, 3 and 6 hold text
// that is not a number, and there is no column 7; the test of missing values depends on both.
const QStringList Record = {"2192", "02-Jan-1907", "FLVLIQ", "0.25", "-1.5", "x"};

} // namespace

// A whole number standing alone is a column number, so "1" gives 2192 and not 1. Inside a longer
// expression a number is a constant and a column needs its "$", as in "-2191+$1", which gives 2192
// - 2191 = 1.
TEST(ColumnExpressionTest, EvaluatesTheFormsTheSystemWrites)
{
    struct TCase {
        const char *Text;
        double Expected;
    };
    // A sign may follow an operator: "2*-$5" is 2 * 1.5 = 3. Parentheses go first, so "($4+$5)/2"
    // is (0.25 - 1.5) / 2 = -0.625. Spaces around the parts do not matter.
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
        // ASSERT leaves the test here, because the lines below dereference the optional.
        ASSERT_TRUE(expression.has_value()) << error.toStdString();
        const auto value = expression->Evaluate(Record);
        ASSERT_TRUE(value.has_value());
        // A product such as 0.001*0.25 has no exact binary form, hence the small tolerance.
        EXPECT_NEAR(*value, c.Expected, 1e-12);
    }
}

// These texts are well formed, so Parse accepts them; whether a column exists and holds a number
// is known only when a record is evaluated.
TEST(ColumnExpressionTest, AMissingOrNonNumericColumnGivesNoValue)
{
    QString error;
    // $3 and $6 hold text, $7 and $9 lie beyond the six columns, and $4/($4-$4) divides by 0.25 -
    // 0.25 = 0, which must give no value rather than infinity.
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
    // Character positions count from 1 and may lie just past the end: "2*" has two characters and
    // its operand is missing at character 3. "$4$5" stops at character 3 because two operands need
    // an operator between them. The lone "0" is taken as a column number and so gets a message
    // without a position.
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

// Nesting and length are bounded: at the limits an expression is evaluated (in postfix, without
// recursion), beyond them it is refused with the limit named, however deep or long the text.
TEST(ColumnExpressionTest, NestingAndTermsAreBoundedAndEvaluatedWithoutRecursion)
{
    // The inputs follow the constants, but the expected messages below spell out 100 and 1000, so
    // a changed limit means changing those texts too.
    const int nesting = TColumnExpression::MaxNesting;
    const int terms = TColumnExpression::MaxTerms;
    // A depth of 2 gives "(($4))".
    auto parenthesised = [](int aDepth) {
        return QString(aDepth, '(') + QStringLiteral("$4") + QString(aDepth, ')');
    };
    // The last term carries no plus, hence one repeat fewer: 3 terms give "$4+$4+$4". Each earlier
    // term takes three characters, so term 1001 begins at character 3001, the position named in
    // the messages.
    auto sum = [](int aTerms) { return QStringLiteral("$4+").repeated(aTerms - 1) + QStringLiteral("$4"); };
    // The limit of 100 is even, so that many minus signs cancel out and the value stays 0.25.
    auto negated = [](int aSigns) { return QString(aSigns, '-') + QStringLiteral("$4"); };

    struct TCase {
        const char *Name;
        QString Text;
        std::optional<double> Value; // nothing: refused
        QString Error;
    };
    // One level too many and 50,000 levels give the same position, 101, because parsing stops at
    // the first level beyond the limit. Signs count against the same limit as parentheses.
    const TCase cases[] = {
        {"parentheses at the limit", parenthesised(nesting), 0.25, {}},
        {"signs at the limit", negated(nesting), 0.25, {}},
        {"terms at the limit", sum(terms), 0.25 * terms, {}},
        {"one parenthesis too many", parenthesised(nesting + 1), std::nullopt,
         QStringLiteral("parentheses and signs nested deeper than the limit of 100 at character 101 of the "
                        "expression; simplify the expression")},
        {"50,000 nested parentheses", parenthesised(50000), std::nullopt,
         QStringLiteral("parentheses and signs nested deeper than the limit of 100 at character 101 of the "
                        "expression; simplify the expression")},
        {"50,000 signs", negated(50000), std::nullopt,
         QStringLiteral("parentheses and signs nested deeper than the limit of 100 at character 101 of the "
                        "expression; simplify the expression")},
        {"one term too many", sum(terms + 1), std::nullopt,
         QStringLiteral("more than the limit of 1000 numbers and columns at character 3001 of the "
                        "expression; simplify the expression")},
        {"a sum of 100,000 terms", sum(100000), std::nullopt,
         QStringLiteral("more than the limit of 1000 numbers and columns at character 3001 of the "
                        "expression; simplify the expression")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        // This starts as true so that the accepted cases prove that Parse sets it to false.
        bool exceedsLimit = true;
        const auto expression = TColumnExpression::Parse(c.Text, &error, &exceedsLimit);
        EXPECT_EQ(exceedsLimit, !c.Value.has_value());
        if (!c.Value) {
            EXPECT_FALSE(expression.has_value());
            EXPECT_EQ(error.toStdString(), c.Error.toStdString());
            continue;
        }
        ASSERT_TRUE(expression.has_value()) << error.toStdString();
        const auto value = expression->Evaluate(Record);
        ASSERT_TRUE(value.has_value());
        EXPECT_NEAR(*value, *c.Value, 1e-9);
    }
}

// Postfix keeps the precedence and the order of the operands.
TEST(ColumnExpressionTest, OperatorsKeepPrecedenceAndOrder)
{
    struct TCase {
        const char *Text;
        double Expected;
    };
    // Equal operators group from the left: "1-2-3" is (1-2)-3 = -4, not 1-(2-3) = 2, and "8/4/2"
    // is 1, not 4. "-2*-3-(-1)" is 6 + 1 = 7, and "$1-$4*4/2" is 2192 - 0.5 = 2191.5.
    for (const TCase &c : {TCase{"1-2-3", -4},
                           {"8/4/2", 1},
                           {"2+3*4", 14},
                           {"(2+3)*4", 20},
                           {"-2*-3-(-1)", 7},
                           {"$1-$4*4/2", 2191.5},
                           {"10-+-2", 12}}) {
        SCOPED_TRACE(c.Text);
        QString error;
        const auto expression = TColumnExpression::Parse(QString::fromLatin1(c.Text), &error);
        ASSERT_TRUE(expression.has_value()) << error.toStdString();
        // The operands and results here are exact in binary, so no tolerance is needed. An empty
        // optional compares unequal to a number, so a missing value fails here as well.
        EXPECT_EQ(expression->Evaluate(Record), c.Expected);
    }
}
