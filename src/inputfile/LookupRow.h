#pragma once
// One row of a lookup read by column name. A name the row does not have is a
// fault of the code (a misspelt column), raised instead of reading as empty or zero.

#include <QDateTime>
#include <QSqlRecord>
#include <QString>

class TLookupRow
{
public:
    explicit TLookupRow(const QSqlRecord &aRecord) : FRecord(aRecord) {}
    QString Text(const char *aColumn) const;
    double Number(const char *aColumn) const { return Value(aColumn).toDouble(); }
    int Integer(const char *aColumn) const { return Value(aColumn).toInt(); }
    bool Flag(const char *aColumn) const { return Text(aColumn).toUpper() == QLatin1String("YES"); }
    QDateTime Moment(const char *aColumn) const { return Value(aColumn).toDateTime(); }

private:
    QVariant Value(const char *aColumn) const;

    QSqlRecord FRecord;
};
