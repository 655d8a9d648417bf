#pragma once
// A column expression of a data line: a bare column number ("1"), or arithmetic on columns and numbers
// ("$4", "0.001*$4", "-2191+$1", "-1.0*$4", "($5+$6)/2"). Evaluated on the blank-separated words of one
// record; a missing or non-numeric column gives no value.
//
// The expression is kept in postfix order and evaluated with a value stack, so neither evaluating nor
// destroying it recurses; the parser's recursion is bounded by the nesting limit.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TColumnExpression
{
public:
    // Far above what any graph needs ("($5+$6)/2" nests once and has three terms); they keep a hostile
    // line from costing more than a few microseconds per record.
    static constexpr int MaxNesting = 100; // parentheses and signs inside each other
    static constexpr int MaxTerms = 1000;  // numbers and columns

    struct TStep {
        enum TKind { skNumber, skColumn, skAdd, skSubtract, skMultiply, skDivide, skNegate } Kind = skNumber;
        double Number = 0;
        int Column = 0;
    };

    // Parses aText; on failure returns nothing and sets aError to what was expected where. When the text
    // goes beyond MaxNesting or MaxTerms, *aExceedsLimit (when given) is set as well.
    static std::optional<TColumnExpression> Parse(const QString &aText, QString *aError,
                                                  bool *aExceedsLimit = nullptr);

    std::optional<double> Evaluate(const QStringList &aWords) const;
    const QString &Text() const { return FText; }

private:
    QString FText;
    std::vector<TStep> FSteps; // postfix; empty for a default-constructed expression
};
