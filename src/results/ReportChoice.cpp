/*
 * Prepares what the report choices need: a notice that depends on the locale, and one database
 * lookup that ties a run to its summary path and project.
 */
#include "ReportChoice.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "RunFolders.h"

QString DecimalSeparatorNotice(const QLocale &aLocale)
{
    if (aLocale.decimalPoint() == QLatin1String("."))
        return QString();
    return QStringLiteral(
        "Please take note that the Decimal Separator character\rof this report is a dot !! (So two "
        "and a half is presented as 2.5)");
}

TReportRun ReportRunOf(TdmVados &aDM, int aRunID)
{
    auto run = aDM.SelectQuery(
        QStringLiteral("SELECT R.PROJECTID, P.DESCRIPTION FROM RUNS R LEFT JOIN PROJECTS P ON "
                       "P.PROJECTID = R.PROJECTID WHERE R.RUNID = %1")
            .arg(aRunID));
    // The left join keeps a run whose project record is missing, with an empty name, so no row
    // means no such run.
    if (!run->Query().isValid())
        throw ETraxoError(QStringLiteral("Reports : Run %1 not found.").arg(aRunID));
    return {aRunID, SumFilePath(aDM.getdbDirFileNameExt(), aRunID), run->Query().value(0).toInt(),
            run->Query().value(1).toString()};
}
