/*
 * Lets the user name a new project or pick an existing one, and hands the answer over as a
 * TWizardProjectChoice. Fill loads the combo box and FPrjIDList together, and Choice relies on
 * both having the same order to turn the chosen row into a project ID. Fill has to run before
 * Choice can return an existing project.
 */
#include "WizardProjectPage.h"

#include "ComboFiller.h"
#include "GroundwaterWizardChoices.h"
#include "NamedWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TWizardProjectPage::TWizardProjectPage(bool aNewProject, QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("tsProjectSpecs"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("What name would you like to give to this project ?"), this));
    rbCreateNewProject = Named(new QRadioButton(QStringLiteral("Create New Project"), this),
                               QStringLiteral("rbCreateNewProject"));
    rbUseExistingProject = Named(new QRadioButton(QStringLiteral("Use Existing Project"), this),
                                 QStringLiteral("rbUseExistingProject"));
    edtProjectName = Named(new QLineEdit(this), QStringLiteral("edtProjectName"));
    cbxProjects = Named(new QComboBox(this), QStringLiteral("cbxProjects"));
    layout->addWidget(rbCreateNewProject);
    layout->addWidget(new QLabel(QStringLiteral("Project Name:"), this));
    layout->addWidget(edtProjectName);
    layout->addWidget(rbUseExistingProject);
    layout->addWidget(cbxProjects);
    layout->addStretch();
    (aNewProject ? rbCreateNewProject : rbUseExistingProject)->setChecked(true);
    // The two radio buttons share a parent and exclude each other, so watching one covers both.
    connect(rbCreateNewProject, &QRadioButton::toggled, this, &TWizardProjectPage::SetControls);
    // textEdited fires for user edits but not for setText, so NameEdited can rewrite the field
    // without calling itself.
    connect(edtProjectName, &QLineEdit::textEdited, this, &TWizardProjectPage::NameEdited);
}

bool TWizardProjectPage::Fill(TdmVados &aDM, const QString &aDefaultName, int aProjectID)
{
    FillComboFromSQL(aDM, WizardProjectListSQL, *cbxProjects, FPrjIDList);
    edtProjectName->setText(aDefaultName);
    SetControls();
    if (aProjectID == -1)
        return true;
    // With IDs 4 and 9 listed, 9 gives index 1 and true; 7 gives -1, which leaves no project
    // selected and returns false.
    const qsizetype index = FPrjIDList.indexOf(QString::number(aProjectID));
    cbxProjects->setCurrentIndex(int(index));
    return index >= 0;
}

TWizardProjectChoice TWizardProjectPage::Choice() const
{
    // With no row selected the index is -1, and value falls back to a project ID of -1.
    return {rbCreateNewProject->isChecked(),
            FPrjIDList.value(cbxProjects->currentIndex(), QStringLiteral("-1")).toInt(),
            edtProjectName->text()};
}

void TWizardProjectPage::SetControls()
{
    const bool create = rbCreateNewProject->isChecked();
    edtProjectName->setReadOnly(!create);
    cbxProjects->setEnabled(!create);
}

void TWizardProjectPage::NameEdited(const QString &aText)
{
    const QString kept = WithoutExtendedCharacters(aText);
    if (kept == aText)
        return;
    // setText puts the caret at the end, so its place is saved first. Typing one removed character
    // at position 4 leaves the caret at 5, and it goes back to 4.
    const int caret = edtProjectName->cursorPosition();
    edtProjectName->setText(kept);
    edtProjectName->setCursorPosition(std::max(0, caret - 1));
}
