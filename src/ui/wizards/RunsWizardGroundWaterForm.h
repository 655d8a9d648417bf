#pragma once
// The groundwater wizard: four pages (crops, locations, substance with
// application scheme and repeat interval, project) and Finish, which
// generates one standard run per selected crop at each selected standard
// location. What the pages offer and store and the generation itself are
// Widgets-free (GroundwaterWizardChoices.h, GroundwaterRunGenerator.h); this
// window shows them. Its result is Accepted after a successful Finish.

#include "GroundwaterWizardChoices.h"

#include "RunsWizardFrame.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TdmVados;
class TKEMOInterface;
class TWizardDualList;
class TWizardProjectPage;

class TfrmRunsWizardGroundWater : public TRunsWizardFrame
{
    Q_OBJECT
public:
    enum TWizardPage { wpCrops, wpLocations, wpMiscellaneous, wpProject, wpCount };

    TfrmRunsWizardGroundWater(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent = nullptr);

    TWizardPage CurrentPage() const;

    QListWidget *lbxCropsAvailable;
    QListWidget *lbxCropsSelected;
    QListWidget *lbxLocationsAvailable;
    QListWidget *lbxLocationsSelected;
    QPushButton *btnCropsAdd, *btnCropsAddAll, *btnCropsRemove, *btnCropsRemoveAll;
    QPushButton *btnLocationsAdd, *btnLocationsAddAll, *btnLocationsRemove, *btnLocationsRemoveAll;
    QComboBox *cbxSubstance;
    QComboBox *cbxApplicationScheme;
    QComboBox *cbxRepeatInterval;
    QLineEdit *edtProjectName;
    QRadioButton *rbCreateNewProject;
    QRadioButton *rbUseExistingProject;
    QComboBox *cbxProjects;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QWidget *CreateListPage(const QString &aQuestion, const QString &aWhat, QListWidget *&aAvailable,
                            QListWidget *&aSelected, QPushButton *aButtons[4], const QString &aName);
    QWidget *CreateMiscellaneousPage();

    void EnterPage(int aPage) override;
    bool LeavePage(int aPage, bool aForward) override;
    void FillSubstances();
    void SetButtons() override;
    void Finish() override;

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    TWizardDualList *FCrops;
    TWizardDualList *FLocations;
    TWizardProjectPage *FProjectPage;
    QList<TWizardSubstance> FSubstances;
    bool FActivated = false;
};
