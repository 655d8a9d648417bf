#pragma once
// The last page both run wizards share: "Create New Project" with a name, or
// "Use Existing Project" from the list of projects. Characters of code 128 or
// higher typed into the name are removed; the name is read-only and the list
// disabled unless their choice is made.

#include "WizardTargetProject.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QRadioButton;
class TdmVados;

class TWizardProjectPage : public QWidget
{
    Q_OBJECT
public:
    // aNewProject: which choice is made at first.
    TWizardProjectPage(bool aNewProject, QWidget *aParent);

    // The first visit: the project list, the default name; aProjectID preselected when not -1
    // (false when the list does not hold it).
    bool Fill(TdmVados &aDM, const QString &aDefaultName, int aProjectID = -1);
    // The choice as the generators take it.
    TWizardProjectChoice Choice() const;
    void SetControls();

    QLineEdit *edtProjectName;
    QRadioButton *rbCreateNewProject;
    QRadioButton *rbUseExistingProject;
    QComboBox *cbxProjects;

private:
    void NameEdited(const QString &aText);

    QStringList FPrjIDList; // PROJECTID of each entry of cbxProjects
};
