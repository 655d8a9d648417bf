/*
 * Converts typed texts and other values to the types of table columns, and tests and compares such
 * values, with a null QVariant standing for NULL. CoerceToColumn picks its branch by the schema's
 * type for the column, then returns a converted value or NULL, or raises EConvertError.
 * ColumnValueOfText enters the same path with a text, so typed and assigned values follow one set
 * of rules.
 */
#include "FieldValues.h"

#include "Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace
{

[[noreturn]] void RaiseNotValid(const TTableSchema &aSchema, int aColumn, const QString &aText,
                                const char *aKind, const char *aHint = "")
{
    // One arg call fills all places in a single pass, so a typed text such as "%2" is shown as it
    // is and not replaced.
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value for field '%3'%4")
                            .arg(aText, QLatin1String(aKind), aSchema.Columns.at(aColumn), QLatin1String(aHint)));
}

const char *const WholeNumberHint = "; type a whole number.";
const char *const NumberHint = "; type a number with a \".\" for decimals.";

QDate DateOf(const QVariant &aValue, bool &aOk)
{
    aOk = true;
    if (aValue.metaType() == QMetaType::fromType<QDate>())
        return aValue.toDate();
    if (aValue.metaType() == QMetaType::fromType<QDateTime>())
        return aValue.toDateTime().date();
    const QString text = aValue.toString().trimmed();
    // Both slash formats put the day first, so 5/3/2024 is 5 March. A text that fits no format,
    // such as 31/02/2024, ends with aOk false.
    for (const char *format : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    aOk = false;
    return {};
}

} // namespace

TRecord EmptyRecord(const TTableSchema &aSchema)
{
    return TRecord(aSchema.Columns.size());
}

QVariant FromDriver(const QVariant &aValue)
{
    return aValue.isNull() ? QVariant() : aValue;
}

bool IsMissing(const QVariant &aValue)
{
    // Nothing is trimmed here, so a text of blanks counts as present.
    return aValue.isNull() ||
           (aValue.metaType() == QMetaType::fromType<QString>() && aValue.toString().isEmpty());
}

bool SameValue(const QVariant &aLeft, const QVariant &aRight)
{
    // Nulls are settled first, because a null turned into text would equal an empty text.
    if (aLeft.isNull() || aRight.isNull())
        return aLeft.isNull() && aRight.isNull();
    // One text side makes the whole comparison textual: the number 5 equals "5", but 1.5 differs
    // from "1.50".
    if (aLeft.metaType() == QMetaType::fromType<QString>() ||
        aRight.metaType() == QMetaType::fromType<QString>())
        return aLeft.toString() == aRight.toString();
    return aLeft == aRight;
}

QVariant CoerceToColumn(const TTableSchema &aSchema, int aColumn, const QVariant &aValue)
{
    if (aValue.isNull())
        return {};
    const QMetaType type = aSchema.Types.at(aColumn);
    // Text columns leave before the blank test below, so an empty text stays empty there and does
    // not become NULL.
    if (type == QMetaType::fromType<QString>())
        return aValue.toString();
    if (aValue.metaType() == QMetaType::fromType<QString>() && aValue.toString().trimmed().isEmpty())
        return {};

    const bool fromText = aValue.metaType() == QMetaType::fromType<QString>();
    const QString text = aValue.toString().trimmed();
    bool ok = true;
    if (type == QMetaType::fromType<int>()) {
        // Texts are read trimmed: " 12 " gives 12, while "12.5" clears ok and raises the error.
        const int value = fromText ? text.toInt(&ok) : aValue.toInt(&ok);
        if (!ok)
            RaiseNotValid(aSchema, aColumn, text, "integer", WholeNumberHint);
        return value;
    }
    if (type == QMetaType::fromType<qlonglong>()) {
        // The wider range matters for large numbers: 3000000000 fits here but is refused for an
        // int column.
        const qlonglong value = fromText ? text.toLongLong(&ok) : aValue.toLongLong(&ok);
        if (!ok)
            RaiseNotValid(aSchema, aColumn, text, "integer", WholeNumberHint);
        return value;
    }
    if (type == QMetaType::fromType<double>()) {
        // QString::toDouble reads "." whatever the user's locale, as every text of the system does.
        const double value = fromText ? text.toDouble(&ok) : aValue.toDouble(&ok);
        if (!ok)
            RaiseNotValid(aSchema, aColumn, text, "floating point", NumberHint);
        return value;
    }
    if (type == QMetaType::fromType<QDate>()) {
        const QDate date = DateOf(aValue, ok);
        if (!ok)
            RaiseNotValid(aSchema, aColumn, text, "date", "; type it as dd/mm/yyyy.");
        return date;
    }
    if (type == QMetaType::fromType<QDateTime>()) {
        // A plain date becomes midnight at the start of that day.
        if (aValue.metaType() == QMetaType::fromType<QDate>())
            return QDateTime(aValue.toDate(), QTime(0, 0));
        const QDateTime value = aValue.toDateTime();
        if (!value.isValid())
            RaiseNotValid(aSchema, aColumn, text, "date and time");
        return value;
    }
    if (type == QMetaType::fromType<QTime>()) {
        const QTime value = aValue.toTime();
        if (!value.isValid())
            RaiseNotValid(aSchema, aColumn, text, "time");
        return value;
    }
    // A column type not handled above takes the value unconverted.
    return aValue;
}

QVariant ColumnValueOfText(const TTableSchema &aSchema, int aColumn, const QString &aText)
{
    return CoerceToColumn(aSchema, aColumn, QVariant(aText));
}
