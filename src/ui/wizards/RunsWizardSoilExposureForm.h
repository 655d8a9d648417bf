#pragma once
// The soil exposure wizard: three pages (transfer files, application date,
// project) and Finish, which makes one soil-exposure run per listed file.
// Reading and checking the files and generating the runs are Widgets-free
// (TervasFileCheck.h, SoilExposureRunGenerator.h); this window shows them.
// Its result is Accepted after a successful Finish.
//
//   TfrmRunsWizardSoilExposure wizard(dm, kemo, parent);
//   wizard.SetProjectIDCurrent(projectID);
//   if (wizard.exec() == QDialog::Accepted) show(wizard.GetCreateRunID());

#include "RunsWizardFrame.h"

#include <climits>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TdmVados;
class TKEMOInterface;
class TWizardProjectPage;

class TfrmRunsWizardSoilExposure : public TRunsWizardFrame
{
    Q_OBJECT
public:
    enum TWizardPage { wpSelectFile, wpApplicationSpecs, wpProjectSpecs, wpCount };

    TfrmRunsWizardSoilExposure(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent = nullptr);

    // The project the existing-project list preselects; set before the dialog is shown.
    void SetProjectIDCurrent(int aProjectID) { FProjectIDCurrent = aProjectID; }
    // The last run Finish made (NoRunToShow before).
    int GetCreateRunID() const { return FCreateRunID; }

    TWizardPage CurrentPage() const;

    // "Add files...": the files chosen in the file dialog. Tests replace it.
    std::function<QStringList()> ChooseFiles;
    // Reads and lists the files as "Add files..." does after the file dialog.
    void AddFiles(const QStringList &aPaths);

    QListWidget *lbxTervasFiles;
    QPushButton *btnAddFiles;
    QPushButton *btnRemoveFromList;
    QRadioButton *rbRelative;
    QRadioButton *rbAbsolute;
    QRadioButton *rbEmergence;
    QRadioButton *rbHarvest;
    QLineEdit *edtDays;
    QComboBox *cbxFirstDate;
    QLineEdit *edtProjectName;
    QRadioButton *rbCreateNewProject;
    QRadioButton *rbUseExistingProject;
    QComboBox *cbxProjects;

    static inline const QString ChooseDateEntry = QStringLiteral("<choose date>");

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QWidget *CreateFilesPage();
    QWidget *CreateApplicationPage();

    void EnterPage(int aPage) override;
    void SetButtons() override;
    void SetApplicationControls();
    void AddFilesClicked();
    void Finish() override;

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    int FProjectIDCurrent = INT_MIN;
    int FCreateRunID;
    TWizardProjectPage *FProjectPage;
    bool FActivated = false;
};

// The main window's soil-exposure branch of the "Wizard" button
// (TSoilExposureWizardStart of RunsWizardButton.h): the run to show after OK.
std::optional<int> StartSoilExposureWizard(QWidget *aParent, TdmVados &aDM, TKEMOInterface &aKEMO,
                                           int aProjectID);
