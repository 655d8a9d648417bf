#pragma once
// A query on a session's connection that keeps its SQL as lines, the way
// callers build it before opening: a list replaces the text, a single string
// is added as one more line.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

class TDACQuery
{
public:
    explicit TDACQuery(const QSqlDatabase &aDatabase);

    QStringList SQL;

    // The statement as sent to the engine: the lines joined by line breaks.
    QString Text() const { return SQL.join(QLatin1Char('\n')); }

    QSqlQuery &Query() { return FQuery; }
    bool Active() const { return FQuery.isActive(); }
    void Close() { FQuery.finish(); }

private:
    QSqlQuery FQuery;
};
