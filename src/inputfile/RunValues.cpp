/*
 * Fetches single values for the sections in two ways. TRunValues passes each request to the data
 * module with the table RUNS, the run's ID and the key column, and caches nothing; the free
 * functions convert values of rows already fetched.
 */
#include "RunValues.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"

namespace
{

const QString RunKey = QStringLiteral("RUNID");

} // namespace

QString TRunValues::Text(const QString &aColumn) const
{
    return FDM.GetValueString(FDM.Table(QStringLiteral("RUNS")), FRunID, RunKey, aColumn);
}

double TRunValues::Number(const QString &aColumn) const
{
    return FDM.GetValueDouble(FDM.Table(QStringLiteral("RUNS")), FRunID, RunKey, aColumn);
}

int TRunValues::Integer(const QString &aColumn) const
{
    return FDM.GetValueInt(FDM.Table(QStringLiteral("RUNS")), FRunID, RunKey, aColumn);
}

bool TRunValues::Flag(const QString &aColumn) const
{
    return FDM.GetValueBool(FDM.Table(QStringLiteral("RUNS")), FRunID, RunKey, aColumn);
}

QDate TRunValues::Date(const QString &aColumn) const
{
    return FDM.GetValueDate(FDM.Table(QStringLiteral("RUNS")), FRunID, RunKey, aColumn);
}

QString ColumnText(const QVariant &aValue)
{
    // NULL is tested before the type, because a NULL of a floating-point column would otherwise be
    // written as "0".
    if (aValue.isNull() || !aValue.isValid())
        return {};
    switch (aValue.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Avoids QVariant's own number text, so values read from columns look like those written
        // elsewhere in the kernel file.
        return GeneralNumberText(aValue.toDouble());
    default:
        return aValue.toString();
    }
}

QString ColumnText(TDACQuery &aQuery, const QString &aColumn)
{
    return ColumnText(aQuery.Query().value(aColumn));
}

double ColumnNumber(const QVariant &aValue, const QString &aColumn)
{
    if (aValue.metaType().id() == QMetaType::Double)
        return aValue.toDouble();
    bool ok = false;
    const double value = aValue.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" is not a valid floating point value (%2)")
                                .arg(aValue.toString(), aColumn));
    return value;
}
