/*
 * Parses a column expression into a tree of nodes once and evaluates that tree for the words of
 * each record. Parse takes a bare whole number as a column itself and gives other text to TParser,
 * whose Sum, Product and Factor call each other in order of precedence. A parse failure travels up
 * as a null node, with the text kept in FError; a failed evaluation travels up as an empty
 * optional.
 */
#include "ColumnExpression.h"

#include <cmath>

// Number counts only for nkNumber and Column only for nkColumn. The four binary kinds have both
// children, nkNegate only Left. Nodes are constant once they are in a tree, so copies of an
// expression can share them.
struct TColumnExpression::TNode {
    enum TKind { nkNumber, nkColumn, nkAdd, nkSubtract, nkMultiply, nkDivide, nkNegate } Kind = nkNumber;
    double Number = 0;
    int Column = 0;
    std::shared_ptr<const TNode> Left, Right;
};

namespace
{

using TNodePtr = std::shared_ptr<const TColumnExpression::TNode>;
using TNode = TColumnExpression::TNode;

// A recursive-descent parser: sum := product {(+|-) product}; product := factor {(*|/) factor};
// factor := [+|-] factor | number | $column | ( sum ).
class TParser
{
public:
    explicit TParser(const QString &aText) : FText(aText) {}

    TNodePtr ParseAll()
    {
        TNodePtr root = Sum();
        SkipBlanks();
        // Sum stops at the first character it cannot use. Text left over, such as the 5 in "$4 5",
        // is therefore an error although a valid tree was built.
        if (root && FPos < FText.size())
            Fail(QStringLiteral("an operator (+ - * /) or the end"));
        return FError.isEmpty() ? root : nullptr;
    }
    const QString &Error() const { return FError; }

private:
    void SkipBlanks()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }
    bool Take(QChar aChar)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == aChar) {
            ++FPos;
            return true;
        }
        return false;
    }
    TNodePtr Fail(const QString &aExpected)
    {
        // Only the first error is kept, as it is the one nearest the cause. Positions count from
        // 1. The null result lets a caller fail and return in one statement.
        if (FError.isEmpty())
            FError = QStringLiteral("expected %1 at character %2 of \"%3\"")
                         .arg(aExpected)
                         .arg(FPos + 1)
                         .arg(FText);
        return nullptr;
    }
    static TNodePtr Binary(TNode::TKind aKind, TNodePtr aLeft, TNodePtr aRight)
    {
        auto node = std::make_shared<TNode>();
        node->Kind = aKind;
        node->Left = std::move(aLeft);
        node->Right = std::move(aRight);
        return node;
    }
    TNodePtr Sum()
    {
        TNodePtr left = Product();
        // Each pass makes the tree so far the left operand of the next node, so operators of equal
        // rank group from the left: "8-3-2" is (8-3)-2 = 3.
        while (left) {
            if (Take('+'))
                left = Binary(TNode::nkAdd, left, Product());
            else if (Take('-'))
                left = Binary(TNode::nkSubtract, left, Product());
            else
                break;
            // An empty Right means that the operand after the operator failed to parse; the
            // half-built node must not get into the tree, as Eval follows both children.
            if (!left->Right)
                return nullptr;
        }
        return left;
    }
    TNodePtr Product()
    {
        // Factors are collected before Sum sees the next + or -, which makes * and / bind tighter:
        // "1+2*3" adds 1 to the product 6.
        TNodePtr left = Factor();
        while (left) {
            if (Take('*'))
                left = Binary(TNode::nkMultiply, left, Factor());
            else if (Take('/'))
                left = Binary(TNode::nkDivide, left, Factor());
            else
                break;
            if (!left->Right)
                return nullptr;
        }
        return left;
    }
    TNodePtr Factor()
    {
        if (Take('+'))
            return Factor();
        // A sign covers just the factor after it, so "-2191+$1" is (-2191)+$1 and not -(2191+$1).
        if (Take('-')) {
            TNodePtr operand = Factor();
            return operand ? Binary(TNode::nkNegate, operand, nullptr) : nullptr;
        }
        if (Take('(')) {
            TNodePtr inner = Sum();
            if (inner && !Take(')'))
                return Fail(QStringLiteral("\")\""));
            return inner;
        }
        if (Take('$')) {
            // Blanks are not skipped here, so the digits must follow the "$" at once. No digits,
            // "$0" and a number too large for an int all come out as 0 and are refused.
            const qsizetype start = FPos;
            while (FPos < FText.size() && FText[FPos].isDigit())
                ++FPos;
            const int column = FText.mid(start, FPos - start).toInt();
            if (column < 1)
                return Fail(QStringLiteral("a column number of 1 or more after \"$\""));
            auto node = std::make_shared<TNode>();
            node->Kind = TNode::nkColumn;
            node->Column = column;
            return node;
        }
        SkipBlanks();
        const qsizetype start = FPos;
        while (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == '.' ||
                                       ((FText[FPos] == 'e' || FText[FPos] == 'E') && FPos > start) ||
                                       ((FText[FPos] == '+' || FText[FPos] == '-') && FPos > start &&
                                        (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E'))))
            ++FPos;
        bool ok = false;
        const double value = FText.mid(start, FPos - start).toDouble(&ok);
        if (!ok) {
            // Going back to the start makes the message point at the operand: for "2*x" it names
            // character 3.
            FPos = start;
            return Fail(QStringLiteral("a number, \"$\" and a column number, or \"(\""));
        }
        auto node = std::make_shared<TNode>();
        node->Number = value;
        return node;
    }

    QString FText;
    qsizetype FPos = 0;
    QString FError;
};

std::optional<double> Eval(const TNode &aNode, const QStringList &aWords)
{
    switch (aNode.Kind) {
    case TNode::nkNumber:
        return aNode.Number;
    case TNode::nkColumn: {
        // The parser lets no column below 1 through, so only the upper end needs a test. A short
        // record gives no value.
        if (aNode.Column > aWords.size())
            return std::nullopt;
        bool ok = false;
        const double value = aWords[aNode.Column - 1].toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    case TNode::nkNegate: {
        const auto operand = Eval(*aNode.Left, aWords);
        return operand ? std::optional<double>(-*operand) : std::nullopt;
    }
    default:
        break;
    }
    // Only the four binary kinds get here, so both children exist.
    const auto left = Eval(*aNode.Left, aWords);
    const auto right = Eval(*aNode.Right, aWords);
    if (!left || !right)
        return std::nullopt;
    switch (aNode.Kind) {
    case TNode::nkAdd:
        return *left + *right;
    case TNode::nkSubtract:
        return *left - *right;
    case TNode::nkMultiply:
        return *left * *right;
    default:
        // Division is the one kind left for this branch. A zero divisor gives no value, so the
        // record gives no point.
        return *right == 0 ? std::nullopt : std::optional<double>(*left / *right);
    }
}

} // namespace

TColumnExpression::TColumnExpression() = default;
TColumnExpression::~TColumnExpression() = default;
TColumnExpression::TColumnExpression(const TColumnExpression &aOther) = default;
TColumnExpression &TColumnExpression::operator=(const TColumnExpression &aOther) = default;

std::optional<TColumnExpression> TColumnExpression::Parse(const QString &aText, QString *aError)
{
    TColumnExpression result;
    result.FText = aText;
    // A bare whole number names a column, as in "data R.out 1 $4 ...".
    bool isColumn = false;
    const int column = aText.toInt(&isColumn);
    // A sign makes the number a constant and sends it to the parser: "5" is column 5, but "-5" is
    // the value -5.
    if (isColumn && !aText.startsWith('+') && !aText.startsWith('-')) {
        if (column < 1) {
            *aError = QStringLiteral("expected a column number of 1 or more, found \"%1\"").arg(aText);
            return std::nullopt;
        }
        auto node = std::make_shared<TNode>();
        node->Kind = TNode::nkColumn;
        node->Column = column;
        result.FRoot = node;
        return result;
    }
    TParser parser(aText);
    result.FRoot = parser.ParseAll();
    if (!result.FRoot) {
        *aError = parser.Error();
        return std::nullopt;
    }
    return result;
}

std::optional<double> TColumnExpression::Evaluate(const QStringList &aWords) const
{
    // A default-constructed expression has no tree and gives no value.
    if (!FRoot)
        return std::nullopt;
    const auto value = Eval(*FRoot, aWords);
    // Overflow, or a word that reads as infinity or not-a-number, counts as no value, so callers
    // get finite numbers only.
    return value && std::isfinite(*value) ? value : std::nullopt;
}
