/*
 * Settles which project row a wizard's runs belong to: a new row takes its key from WizardNewID
 * and is posted before the Projects table is refreshed, while an existing id is passed on without
 * being looked up.
 */
#include "WizardTargetProject.h"

#include "DataModule.h"
#include "Exceptions.h"

#include <QDate>

int WizardNewID(TdmVados &aDM, const QString &aTable, const QString &aKeyColumn)
{
    const int id = aDM.GetNewID(aTable, aKeyColumn);
    // GetNewID reports failure as -1, which must not become a row's key.
    if (id == -1)
        throw ETraxoError(QStringLiteral("Failed to find new ID"));
    return id;
}

int ChooseWizardTargetProject(TdmVados &aDM, const TWizardProjectChoice &aChoice, const char *aCaller)
{
    TTableDataset &projects = aDM.Table(QStringLiteral("PROJECTS"));
    if (!projects.Active())
        projects.Open();
    int projectID = aChoice.ProjectID;
    if (aChoice.NewProject) {
        projectID = WizardNewID(aDM, QStringLiteral("Projects"), QStringLiteral("ProjectID"));
        projects.Append();
        projects.SetValue(QStringLiteral("PROJECTID"), projectID);
        projects.SetValue(QStringLiteral("CREATIONDATE"), QDate::currentDate());
        projects.SetValue(QStringLiteral("MODIFICATIONDATE"), QDate::currentDate());
        projects.SetValue(QStringLiteral("DESCRIPTION"), aChoice.ProjectName);
        aDM.UnProtectTables();
        projects.Post(); // the new project is the current row now
    }
    // Stops the default id of -1 when no new project was asked for.
    TRAXO_ASSERT(projectID > 0, QStringLiteral("%1 : no target project").arg(QLatin1String(aCaller)));
    projects.Refresh();
    return projectID;
}
