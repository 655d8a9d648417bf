/*
 * Turns the text of a column expression into postfix steps and computes its value for the words of
 * one record. Parse handles a bare column number itself and gives everything else to TParser,
 * whose methods call each other by precedence, Sum over Product over Factor, and append steps as
 * they go. Evaluate then runs through the steps with a value stack, so a text is parsed once and
 * can be evaluated for many records. Parsing failures carry a message, while a record that yields
 * no usable number just gives no value.
 */
#include "ColumnExpression.h"

#include <cmath>

namespace
{

using TStep = TColumnExpression::TStep;

// A recursive-descent parser writing postfix steps: sum := product {(+|-) product};
// product := factor {(*|/) factor}; factor := [+|-] factor | number | $column | ( sum ).
// Only signs and parentheses recurse, and they count against the nesting limit.
class TParser
{
public:
    explicit TParser(const QString &aText) : FText(aText) {}

    // Sum stops at the first character it cannot use, so anything left over is an error: "1 2"
    // fails at character 3. The result is read from FError, which covers both a failed Sum and
    // leftover text.
    bool ParseAll()
    {
        if (Sum()) {
            SkipBlanks();
            if (FPos < FText.size())
                Fail(QStringLiteral("an operator (+ - * /) or the end"));
        }
        return FError.isEmpty();
    }
    // Moves the steps out, so call it once, after ParseAll has succeeded.
    std::vector<TStep> TakeSteps() { return std::move(FSteps); }
    const QString &Error() const { return FError; }
    bool ExceedsLimit() const { return FExceedsLimit; }

private:
    void SkipBlanks()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }
    // Blanks are skipped even when the character does not match, which is what permits them
    // between the parts of an expression.
    bool Take(QChar aChar)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == aChar) {
            ++FPos;
            return true;
        }
        return false;
    }
    // Only the first error is kept, as it is the one nearest to the cause. The result is false so
    // that callers can return it directly. FText is inserted last, so a "%1" inside it is not
    // taken for a place marker.
    bool Fail(const QString &aExpected)
    {
        if (FError.isEmpty())
            FError = QStringLiteral("expected %1 at character %2 of \"%3\"")
                         .arg(aExpected)
                         .arg(FPos + 1)
                         .arg(FText);
        return false;
    }
    // aCharacter counts from 1.
    bool Refuse(const QString &aWhat, qsizetype aCharacter)
    {
        if (FError.isEmpty())
            FError = QStringLiteral("%1 at character %2 of the expression; simplify the expression")
                         .arg(aWhat)
                         .arg(aCharacter);
        // The flag lets the caller of Parse tell an expression beyond a limit from one with a
        // syntax error.
        FExceedsLimit = true;
        return false;
    }
    void Emit(TStep::TKind aKind) { FSteps.push_back({aKind, 0, 0}); }
    bool EmitTerm(const TStep &aStep, qsizetype aStart)
    {
        // Operators need no count of their own: there is one binary operator fewer than there are
        // terms, and the signs before a term are held by the nesting limit.
        if (++FTerms > TColumnExpression::MaxTerms)
            return Refuse(QStringLiteral("more than the limit of %1 numbers and columns")
                              .arg(TColumnExpression::MaxTerms),
                          aStart + 1);
        FSteps.push_back(aStep);
        return true;
    }
    // The operator is emitted after its right operand and before the next one is read, which makes
    // equal operators group from the left: "8-3-2" becomes 8 3 - 2 - and gives 3.
    bool Sum()
    {
        if (!Product())
            return false;
        for (;;) {
            TStep::TKind kind;
            if (Take('+'))
                kind = TStep::skAdd;
            else if (Take('-'))
                kind = TStep::skSubtract;
            else
                return true;
            if (!Product())
                return false;
            Emit(kind);
        }
    }
    // Works like Sum one level down, so "2+3*4" becomes 2 3 4 * + and gives 14.
    bool Product()
    {
        if (!Factor())
            return false;
        for (;;) {
            TStep::TKind kind;
            if (Take('*'))
                kind = TStep::skMultiply;
            else if (Take('/'))
                kind = TStep::skDivide;
            else
                return true;
            if (!Factor())
                return false;
            Emit(kind);
        }
    }
    // A sign or an opening parenthesis, just taken: the part inside, one level deeper.
    template <typename F> bool Nested(F aInner)
    {
        // The sign or parenthesis has been taken already, so FPos, which counts from 0, equals its
        // position counted from 1. The depth drops again on the way out: "(1)+(2)" never goes
        // beyond one level.
        if (FDepth >= TColumnExpression::MaxNesting)
            return Refuse(QStringLiteral("parentheses and signs nested deeper than the limit of %1")
                              .arg(TColumnExpression::MaxNesting),
                          FPos);
        ++FDepth;
        const bool ok = aInner();
        --FDepth;
        return ok;
    }
    bool Factor()
    {
        // A leading plus leaves no step behind, but it recurses like a minus and so counts as a
        // level.
        if (Take('+'))
            return Nested([this] { return Factor(); });
        if (Take('-'))
            return Nested([this] {
                if (!Factor())
                    return false;
                Emit(TStep::skNegate);
                return true;
            });
        if (Take('('))
            return Nested([this] { return Sum() && (Take(')') || Fail(QStringLiteral("\")\""))); });
        if (Take('$')) {
            const qsizetype dollar = FPos - 1;
            const qsizetype start = FPos;
            while (FPos < FText.size() && FText[FPos].isDigit())
                ++FPos;
            // With no digits, or a number too large for an int, toInt gives 0, and the test below
            // rejects it together with "$0".
            const int column = FText.mid(start, FPos - start).toInt();
            if (column < 1)
                return Fail(QStringLiteral("a column number of 1 or more after \"$\""));
            return EmitTerm({TStep::skColumn, 0, column}, dollar);
        }
        SkipBlanks();
        const qsizetype start = FPos;
        // A sign belongs to the number only straight after an exponent letter: "1e-3" is read as
        // one number, while "1-3" stops at the minus and leaves it to Sum.
        while (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == '.' ||
                                       ((FText[FPos] == 'e' || FText[FPos] == 'E') && FPos > start) ||
                                       ((FText[FPos] == '+' || FText[FPos] == '-') && FPos > start &&
                                        (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E'))))
            ++FPos;
        bool ok = false;
        const double value = FText.mid(start, FPos - start).toDouble(&ok);
        if (!ok) {
            // Going back to the start makes the message point at the beginning of the faulty text.
            FPos = start;
            return Fail(QStringLiteral("a number, \"$\" and a column number, or \"(\""));
        }
        return EmitTerm({TStep::skNumber, value, 0}, start);
    }

    QString FText;
    qsizetype FPos = 0;
    int FDepth = 0;
    int FTerms = 0;
    QString FError;
    bool FExceedsLimit = false;
    std::vector<TStep> FSteps;
};

// Columns count from 1, and aColumn must be at least 1; both places in the parsing code that
// create a column step ensure this.
std::optional<double> ColumnValue(int aColumn, const QStringList &aWords)
{
    if (aColumn > aWords.size())
        return std::nullopt;
    bool ok = false;
    const double value = aWords[aColumn - 1].toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

std::optional<TColumnExpression> TColumnExpression::Parse(const QString &aText, QString *aError,
                                                          bool *aExceedsLimit)
{
    // Cleared at once, so the flag is also defined after success or a plain syntax error.
    if (aExceedsLimit)
        *aExceedsLimit = false;
    TColumnExpression result;
    result.FText = aText;
    // A bare whole number names a column, as in "data R.out 1 $4 ...".
    bool isColumn = false;
    const int column = aText.toInt(&isColumn);
    // With a sign the text is a constant: "4" means column 4, but "-4" goes to the parser and
    // means the number -4.
    if (isColumn && !aText.startsWith('+') && !aText.startsWith('-')) {
        if (column < 1) {
            *aError = QStringLiteral("expected a column number of 1 or more, found \"%1\"").arg(aText);
            return std::nullopt;
        }
        result.FSteps.push_back({TStep::skColumn, 0, column});
        return result;
    }
    TParser parser(aText);
    if (!parser.ParseAll()) {
        *aError = parser.Error();
        if (aExceedsLimit)
            *aExceedsLimit = parser.ExceedsLimit();
        return std::nullopt;
    }
    result.FSteps = parser.TakeSteps();
    return result;
}

// For "($5+$6)/2" with 3 and 5 in those columns, the stack goes from 3 to 3 5, then 8, 8 2 and
// finally 4.
std::optional<double> TColumnExpression::Evaluate(const QStringList &aWords) const
{
    if (FSteps.empty())
        return std::nullopt;
    // The parser wrote well-formed postfix: every operator finds its operands on the stack.
    std::vector<double> stack;
    // No step adds more than one value, so the stack never outgrows this reservation.
    stack.reserve(FSteps.size());
    for (const TStep &step : FSteps) {
        switch (step.Kind) {
        case TStep::skNumber:
            stack.push_back(step.Number);
            continue;
        case TStep::skColumn: {
            const auto value = ColumnValue(step.Column, aWords);
            if (!value)
                return std::nullopt;
            stack.push_back(*value);
            continue;
        }
        case TStep::skNegate:
            stack.back() = -stack.back();
            continue;
        default:
            break;
        }
        // The right operand was pushed last and comes off first; the order matters for subtraction
        // and division. The result overwrites the left operand in place.
        const double right = stack.back();
        stack.pop_back();
        double &left = stack.back();
        switch (step.Kind) {
        case TStep::skAdd:
            left += right;
            break;
        case TStep::skSubtract:
            left -= right;
            break;
        case TStep::skMultiply:
            left *= right;
            break;
        default:
            // Only division is left for this branch. A zero divisor gives no value for the record.
            if (right == 0)
                return std::nullopt;
            left /= right;
            break;
        }
    }
    // One value remains at the end. An overflow such as 1e308*10 becomes infinite and counts as no
    // value.
    const double value = stack.back();
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}
