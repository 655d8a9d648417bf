#pragma once
// The project a wizard's runs go into: a new one, appended to the Projects
// table with today's dates and the given description (it becomes the current
// row), or an existing one by id. Both wizards choose it the same way.

#include <QString>

class TdmVados;

struct TWizardProjectChoice {
    bool NewProject = true;
    int ProjectID = -1;  // the existing project when not NewProject
    QString ProjectName; // the new project's description
};

// Returns the target project's id and refreshes the Projects table.
int ChooseWizardTargetProject(TdmVados &aDM, const TWizardProjectChoice &aChoice, const char *aCaller);

// A new id of aTable's aKeyColumn; "Failed to find new ID" when there is none.
int WizardNewID(TdmVados &aDM, const QString &aTable, const QString &aKeyColumn);
