#pragma once
// SQL literals in the dialect of a database kind: booleans, date-times,
// floats, upper-casing, and the quoting helper that every value from data
// goes through. The session holds one for its current kind; it is a value of
// its own so the formats of every kind can be used and checked without a
// connection.

#include "DACTypes.h"

#include <QDateTime>
#include <QStringList>

// 'text' with inner single quotes doubled. Every value that comes from data or
// from a user enters SQL through this (or a bound parameter).
QString QuotedSQLStr(const QString &aText);

// The literal formats of a kind. Date and time formats use Qt's notation.
struct TDACLiteralFormats {
    QChar DateSeparator;
    QString ShortDateFormat;
    QChar TimeSeparator;
    QString LongTimeFormat;
    QChar DecimalSeparator;
    QStringList ShortMonthNames; // from the running system's locale

    static TDACLiteralFormats ForKind(TDACServerDBType aDBType);
};

class TDACLiterals
{
public:
    TDACLiterals();
    explicit TDACLiterals(TDACServerDBType aDBType);

    TDACServerDBType DBType() const { return FDBType; }
    // Takes the formats of another kind; the boolean texts stay.
    void SetDBType(TDACServerDBType aDBType);
    const TDACLiteralFormats &Formats() const { return FFormats; }

    // The texts that stand for true and false; setting either trims it and
    // makes the size the length of the longer one.
    QString BoolTrue() const { return FBoolTrue; }
    QString BoolFalse() const { return FBoolFalse; }
    int BoolSize() const { return FBoolSize; }
    void SetBoolTrue(const QString &aText);
    void SetBoolFalse(const QString &aText);

    QString ServerBooleanToStr(bool aBool, bool aQuotedResult) const;
    bool ServerStrToBoolean(const QString &aText) const;
    QString ServerDateTimeToStr(const QDateTime &aDate, bool aQuotedResult) const;
    QString ServerFloatToStr(double aFloat, bool aQuotedResult) const;
    QString ServerSQLUpperCase(const QString &aExpression) const;
    QString ServerDateTimeToDateStr(const QDateTime &aDate, TDACServerDBType aTargetServerDBType) const;

private:
    TDACServerDBType FDBType;
    TDACLiteralFormats FFormats;
    QString FBoolTrue = QStringLiteral("YES");
    QString FBoolFalse = QStringLiteral("NO");
    int FBoolSize = -1;
};
