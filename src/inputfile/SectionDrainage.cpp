/*
 * Writes whether a run's location drains and, if it does, the data of its drainage systems. The
 * systems are gathered in a separate list first, because their number has to stand ahead of them
 * and is known only when the query is exhausted. Level numbers left over up to five then get a
 * name line without data.
 */
#include "SectionDrainage.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "FieldFormat.h"
#include "RunValues.h"

namespace
{

// The kernel knows five drainage systems; the unused ones are named without data.
constexpr int DrainageSystems = 5;

} // namespace

void TSectionDrainage::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionDrainage");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const QString location = TRunValues(dm, RunNr).Text(QStringLiteral("LOCATIONCODE"));
    const bool drains = dm.GetValueBoolStr(dm.Table(QStringLiteral("LOCATIONS")), location,
                                           QStringLiteral("LOCATIONCODE"), QStringLiteral("OPTDRA"));
    lines << KeyLine(drains ? QStringLiteral("Basic") : QStringLiteral("No"), QStringLiteral("OptDra"))
          << KeyLine(QStringLiteral("No"), QStringLiteral("OptSurDra"));
    // Without drains the section ends here, with zero levels, and the drainage table is not
    // queried.
    if (!drains) {
        lines << KeyLine(QStringLiteral("0"), QStringLiteral("NumDraLev")) << QString();
        return;
    }
    TDACQuery drainage(dm.GetFDConnection());
    dm.GetDrainage(location, drainage);
    QStringList systems;
    int count = 0;
    int highestLevel = 0;
    for (bool row = drainage.Query().isValid(); row; row = drainage.Query().next()) {
        ++count;
        QSqlQuery &values = drainage.Query();
        const QString n = QString::number(values.value(QStringLiteral("DRAINAGELEVEL")).toInt());
        // Takes the level of the latest row, not a maximum, so the rows have to arrive in
        // ascending order of level.
        highestLevel = values.value(QStringLiteral("DRAINAGELEVEL")).toInt();
        // Reads from the current row and appends its level number to the key, so "RstDra_" becomes
        // "RstDra_2" for level 2.
        auto value = [&](const char *aColumn, const char *aKey, const char *aUnit) {
            return FloatLeftAlign(18, values.value(QLatin1String(aColumn)).toDouble()) +
                   LeftAlign(QLatin1String(aKey) + n, 16) + QLatin1String(aUnit);
        };
        systems << QString() << LeftAlign(n, 18) + QStringLiteral("SysDra_") + n
                << LeftAlign(ColumnText(drainage, QStringLiteral("OPTDRAINAGETYPECODE")), 18) +
                       QStringLiteral("TypDra_") + n
                << value("RSTDRA", "RstDra_", " (d)") << value("RSTINF", "RstInf_", " (d)")
                << value("DISTDRA", "DistDra_", " (m)")
                << value("ZDRA", "ZDra_", " (m)")
                // The surface water of a system stands at its drain depth.
                << value("ZDRA", "ZSurWat_", " (m)");
    }
    lines << KeyLine(QString::number(count), QStringLiteral("NumDraLev")) << systems;
    // With levels 1 and 2 present this names 3, 4 and 5; with no rows it names all five, and with
    // level 5 present none.
    for (int level = highestLevel + 1; level <= DrainageSystems; ++level)
        lines << LeftAlign(QString::number(level), 18) + QStringLiteral("SysDra_") + QString::number(level);
}
