#pragma once
// Single values of one run's row and of query rows, as the sections write them.

#include <QDate>
#include <QString>
#include <QVariant>

class TdmVados;
class TDACQuery;

// The columns of one run's row in RUNS, read through the data module.
class TRunValues
{
public:
    TRunValues(TdmVados &aDM, int aRunID) : FDM(aDM), FRunID(aRunID) {}
    // Empty for NULL.
    QString Text(const QString &aColumn) const;
    double Number(const QString &aColumn) const;
    int Integer(const QString &aColumn) const;
    // The text upper-cased is "YES".
    bool Flag(const QString &aColumn) const;
    QDate Date(const QString &aColumn) const;

private:
    TdmVados &FDM;
    int FRunID;
};

// A column value "as text": numbers in the general number text without an
// added ".0", texts as stored, NULL as empty.
QString ColumnText(const QVariant &aValue);
// The column of the query's current row, as text.
QString ColumnText(TDACQuery &aQuery, const QString &aColumn);
// A number read from a column stored as text or number, with "." as decimal
// separator; raises EConvertError naming the column when it is no number.
double ColumnNumber(const QVariant &aValue, const QString &aColumn);
