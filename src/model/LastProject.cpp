/*
 * Reads and updates the project ID kept in the first row of PROJECTLAST.
 */
#include "LastProject.h"

#include "DataModule.h"

QVariant LastProjectID(TdmVados &aDM)
{
    TTableDataset &last = aDM.Table(QStringLiteral("PROJECTLAST"));
    aDM.OpenOrRefresh(last);
    last.First();
    return last.IsEmpty() ? QVariant() : last.Value(QStringLiteral("PROJECTID"));
}

void RememberCurrentProject(TdmVados &aDM)
{
    TTableDataset &projects = aDM.Table(QStringLiteral("PROJECTS"));
    if (!projects.Active() || projects.IsEmpty())
        return;
    const QVariant projectID = projects.Value(QStringLiteral("PROJECTID"));
    // Unless the ID is null, this call also opens or refreshes PROJECTLAST and moves to its first
    // row, which the edit below relies on.
    if (projectID.isNull() || LastProjectID(aDM) == projectID)
        return;
    TTableDataset &last = aDM.Table(QStringLiteral("PROJECTLAST"));
    if (last.IsEmpty())
        last.Append();
    else
        last.Edit();
    last.SetValue(QStringLiteral("PROJECTID"), projectID);
    // The protection is lifted right before the post it has to let through.
    aDM.UnProtectTables();
    last.Post();
}
