#pragma once
// A column expression of a data line: a bare column number ("1"), or arithmetic on columns and numbers
// ("$4", "0.001*$4", "-2191+$1", "-1.0*$4", "($5+$6)/2"). Evaluated on the blank-separated words of one
// record; a missing or non-numeric column gives no value.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class TColumnExpression
{
public:
    struct TNode;

    TColumnExpression();
    ~TColumnExpression();
    TColumnExpression(const TColumnExpression &aOther);
    TColumnExpression &operator=(const TColumnExpression &aOther);

    // Parses aText; on failure returns nothing and sets aError to what was expected where.
    static std::optional<TColumnExpression> Parse(const QString &aText, QString *aError);

    std::optional<double> Evaluate(const QStringList &aWords) const;
    const QString &Text() const { return FText; }

private:
    QString FText;
    std::shared_ptr<const TNode> FRoot;
};
