/*
 * Fills a project drop-down and moves a run by rewriting the PROJECTID of its RUNS row. The list
 * comes from a query whose columns are named ITEM1 and ITEM2, and text and id share one index. The
 * move works on the database in two ways: it repositions the data module's PROJECTS dataset, then
 * changes the run with a direct UPDATE.
 */
#include "RunMove.h"

#include "DACErrors.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "UserInteraction.h"

#include <QSqlError>
#include <QSqlQuery>

TComboItems FillComboItems(TdmVados &aDM, const QString &aSQL, const QString &aComboName)
{
    auto query = aDM.SelectQuery(aSQL);
    TComboItems items;
    // SelectQuery leaves the query on its first row, so the loop tests isValid() before it calls
    // next(); starting with next() would lose that row.
    for (bool row = query->Query().isValid(); row; row = query->Query().next()) {
        items.Items << query->Query().value(QStringLiteral("ITEM1")).toString();
        items.IDs << query->Query().value(QStringLiteral("ITEM2")).toInt();
    }
    if (items.Items.isEmpty())
        UserInteraction().Error(QStringLiteral("No items found for combo box %1").arg(aComboName));
    return items;
}

TComboItems ProjectComboItems(TdmVados &aDM, const QString &aComboName)
{
    return FillComboItems(
        aDM,
        QStringLiteral("SELECT CAST(DESCRIPTION AS VARCHAR(200))||' (ID='||PROJECTID||')' AS ITEM1, "
                       "PROJECTID AS ITEM2 FROM PROJECTS"),
        aComboName);
}

bool MoveRunToProject(TdmVados &aDM, int aRunID, int aNewProjectID, int aProjectIDOld)
{
    // The target becomes the current project: the caller shows the moved run among its runs.
    TTableDataset &projects = aDM.Table(QStringLiteral("PROJECTS"));
    aDM.OpenOrRefresh(projects);
    if (!projects.Locate(QStringLiteral("PROJECTID"), aNewProjectID))
        throw ETraxoError(QStringLiteral("Internal error"));
    // Tested after Locate, so the chosen project becomes current even when the run stays where it
    // is.
    if (aNewProjectID == aProjectIDOld)
        return false;
    QSqlQuery update(aDM.GetFDConnection());
    update.prepare(QStringLiteral("UPDATE RUNS SET PROJECTID=:PROJECTID WHERE RUNID=:RUNID"));
    update.bindValue(QStringLiteral(":PROJECTID"), aNewProjectID);
    update.bindValue(QStringLiteral(":RUNID"), aRunID);
    if (!update.exec())
        throw EDatabaseError::fromSqlError(update.lastError());
    return true;
}
