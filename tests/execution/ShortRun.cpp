/*
 * Builds a run's column values as a map: most are constants, while the cultivation sequence and
 * irrigation scheme are looked up in the given database, which must therefore already hold the
 * standard maize and Cork combination.
 */
#include "ShortRun.h"

#include <QDate>
#include <QSqlQuery>

namespace
{

QVariant StandardValue(const QSqlDatabase &aDatabase, const QString &aColumn)
{
    QSqlQuery query(aDatabase);
    // A column name cannot be bound as a query value, so it goes into the text itself.
    query.exec(QStringLiteral("SELECT %1 FROM TRAXOCROPSXLOCATIONS WHERE CROPCODE = 'Maize' AND LOCATIONCODE = 'Cork'")
                   .arg(aColumn));
    // A failed query and a missing row both give an invalid QVariant instead of an error.
    return query.next() ? query.value(0) : QVariant();
}

} // namespace

QVariantMap ShortMaizeRunValues(const QSqlDatabase &aDatabase, const QString &aName, const QString &aSubstanceGUID)
{
    return {{"NAME", aName},
            {"LOCATIONCODE", "Cork"},
            {"CULTIVATIONSEQUENCECODE", StandardValue(aDatabase, "CULTIVATIONSEQUENCECODE")},
            {"IRRIGATIONSCHEMECODE", StandardValue(aDatabase, "IRRIGATIONSCHEMECODE")},
            {"APPLICATIONSCHEMECODE", "SOIL_EMG-1"},
            {"DEPOSITIONSCHEMECODE", "No"},
            {"OPTEXPOSURETYPECODE", "Groundwater"},
            {"OPTDELTIMEVT", "1"},
            {"SUBSTANCEASS", "Parent"},
            {"SUBSTANCEGUID", aSubstanceGUID},
            {"OPTSYSCODE", "Cropped"},
            {"TIMSTART", QDate(1901, 1, 1)},
            {"TIMEND", QDate(1901, 12, 31)},
            {"ZGRWLEVSTA", -1000},
            {"OPTDELTIMPRNCODE", "Year"},
            {"SELECTEDFOREXECUTION", "Yes"}};
}
