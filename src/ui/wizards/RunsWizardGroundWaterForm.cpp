/*
 * Leads the user through crops, locations, substance with application scheme, and project, then
 * generates the groundwater runs. The first show fills the crops page; the other pages are filled
 * when GoTo first reaches them. LeavePage stores crops, locations, substance and repeat interval
 * through the data module, so the choices survive a step back and are in place before Finish.
 * Finish adds the scheme, interval and project as settings and hands over to the run generator. A
 * change in either pair of lists comes back to SetButtons, which decides where the user may go.
 */
#include "RunsWizardGroundWaterForm.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "GroundwaterRunGenerator.h"
#include "KEMOSubstances.h"
#include "NamedWidgets.h"
#include "ReportException.h"
#include "UserInteraction.h"
#include "WizardDualList.h"
#include "WizardProjectPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmRunsWizardGroundWater::TfrmRunsWizardGroundWater(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent)
    : TRunsWizardFrame(QStringLiteral("frmRunsWizardGroundWater"),
                       QStringLiteral("TRAXO wizard for groundwater run creation..."),
                       QStringLiteral("C592C3E1-C902-4B29-900C-EC6CDE1AC79C"), aParent),
      FDM(aDM), FKEMO(aKEMO)
{
    QPushButton *cropButtons[4], *locationButtons[4];
    // The pages have to be added in the order of TWizardPage, because CurrentPage casts the
    // stack's index to it.
    pgcWizard->addWidget(CreateListPage(QStringLiteral("Which crops do you want to do calculations for ?"),
                                        QStringLiteral("Crops"), lbxCropsAvailable, lbxCropsSelected,
                                        cropButtons, QStringLiteral("Crops")));
    pgcWizard->addWidget(CreateListPage(
        QStringLiteral("Which locations do you want to do calculations for ?"), QStringLiteral("Locations"),
        lbxLocationsAvailable, lbxLocationsSelected, locationButtons, QStringLiteral("Locations")));
    pgcWizard->addWidget(CreateMiscellaneousPage());
    FProjectPage = new TWizardProjectPage(true, this);
    pgcWizard->addWidget(FProjectPage);
    // These four point to widgets of the project page, which creates them, so the page has to
    // exist first.
    edtProjectName = FProjectPage->edtProjectName;
    rbCreateNewProject = FProjectPage->rbCreateNewProject;
    rbUseExistingProject = FProjectPage->rbUseExistingProject;
    cbxProjects = FProjectPage->cbxProjects;
    btnCropsAdd = cropButtons[0], btnCropsAddAll = cropButtons[1];
    btnCropsRemove = cropButtons[2], btnCropsRemoveAll = cropButtons[3];
    btnLocationsAdd = locationButtons[0], btnLocationsAddAll = locationButtons[1];
    btnLocationsRemove = locationButtons[2], btnLocationsRemoveAll = locationButtons[3];
    // The lists take the button pointers by value, so the members must be assigned from the arrays
    // before this.
    FCrops = new TWizardDualList(lbxCropsAvailable, lbxCropsSelected, btnCropsAdd, btnCropsAddAll,
                                 btnCropsRemove, btnCropsRemoveAll, this);
    FLocations = new TWizardDualList(lbxLocationsAvailable, lbxLocationsSelected, btnLocationsAdd,
                                     btnLocationsAddAll, btnLocationsRemove, btnLocationsRemoveAll, this);
    // Moving an entry can make the selected list empty or not, and "Next >" depends on that.
    FCrops->OnChanged = FLocations->OnChanged = [this] { SetButtons(); };
}

// Builds one page with the available entries on the left, the selected ones on the right and the
// four move buttons between them. The widgets go back to the caller through the reference
// parameters and aButtons, which needs room for four. aName forms the object names: "Crops" gives
// tsCrops, lbxCropsAvailable and btnCropsAdd.
QWidget *TfrmRunsWizardGroundWater::CreateListPage(const QString &aQuestion, const QString &aWhat,
                                                   QListWidget *&aAvailable, QListWidget *&aSelected,
                                                   QPushButton *aButtons[4], const QString &aName)
{
    auto *page = Named(new QWidget(this), QStringLiteral("ts%1").arg(aName));
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(aQuestion, page), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Available %1:").arg(aWhat), page), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selected %1:").arg(aWhat), page), 1, 2);
    aAvailable = Named(new QListWidget(page), QStringLiteral("lbx%1Available").arg(aName));
    aSelected = Named(new QListWidget(page), QStringLiteral("lbx%1Selected").arg(aName));
    grid->addWidget(aAvailable, 2, 0);
    grid->addWidget(aSelected, 2, 2);
    auto *middle = new QVBoxLayout;
    // Texts and names run in parallel, and the constructor relies on the same order: index 1 is
    // ">>" with the name AddAll, index 3 is "<<" with RemoveAll.
    const QStringList texts{QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"),
                            QStringLiteral("<<")};
    const QStringList names{QStringLiteral("Add"), QStringLiteral("AddAll"), QStringLiteral("Remove"),
                            QStringLiteral("RemoveAll")};
    // This stretch and the one after the loop keep the buttons in the middle of the lists' height.
    middle->addStretch();
    for (int button = 0; button < 4; ++button) {
        aButtons[button] =
            NamedButton(texts[button], QStringLiteral("btn%1%2").arg(aName, names[button]), page);
        aButtons[button]->setAutoDefault(false);
        middle->addWidget(aButtons[button]);
    }
    middle->addStretch();
    grid->addLayout(middle, 2, 1);
    return page;
}

QWidget *TfrmRunsWizardGroundWater::CreateMiscellaneousPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("tsMiscellaneous"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Which substance, application scheme and"), page));
    layout->addWidget(
        new QLabel(QStringLiteral("repeat interval for the application scheme (in years) ?"), page));
    cbxSubstance = Named(new QComboBox(page), QStringLiteral("cbxSubstance"));
    cbxApplicationScheme = Named(new QComboBox(page), QStringLiteral("cbxApplicationScheme"));
    cbxRepeatInterval = Named(new QComboBox(page), QStringLiteral("cbxRepeatInterval"));
    layout->addWidget(new QLabel(QStringLiteral("Substance:"), page));
    layout->addWidget(cbxSubstance);
    layout->addWidget(new QLabel(QStringLiteral("Application scheme:"), page));
    layout->addWidget(cbxApplicationScheme);
    layout->addWidget(new QLabel(QStringLiteral("Repeat interval for years:"), page));
    layout->addWidget(cbxRepeatInterval);
    layout->addStretch();
    return page;
}

TfrmRunsWizardGroundWater::TWizardPage TfrmRunsWizardGroundWater::CurrentPage() const
{
    return TWizardPage(pgcWizard->currentIndex());
}

void TfrmRunsWizardGroundWater::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // A window can be shown more than once; the first page is set up the first time only.
    if (FActivated)
        return;
    FActivated = true;
    // Qt event handlers must not let an exception pass, so a failed fill is reported here.
    try {
        pgcWizard->setCurrentIndex(wpCrops);
        // GoTo enters a page when the user changes to it, which does not happen for the first one.
        EnterPageOnce(wpCrops);
        SetButtons();
    } catch (const std::exception &error) {
        ReportException(error);
    }
}

void TfrmRunsWizardGroundWater::EnterPage(int aPage)
{
    switch (TWizardPage(aPage)) {
    case wpCrops:
        FCrops->SetEntries(WizardCropEntries(FDM));
        lbxCropsAvailable->setFocus();
        return;
    case wpLocations:
        FLocations->SetEntries(WizardLocationEntries(FDM));
        lbxLocationsAvailable->setFocus();
        return;
    case wpMiscellaneous: {
        cbxApplicationScheme->addItems(WizardApplicationSchemes(FDM));
        cbxApplicationScheme->setCurrentIndex(0);
        const QStringList intervals = WizardRepeatIntervals(FDM);
        cbxRepeatInterval->addItems(intervals);
        // indexOf gives -1 for a stored interval that is not in the list, and the maximum turns
        // that into the first entry: a match at position 2 selects 2, no match selects 0.
        cbxRepeatInterval->setCurrentIndex(std::max(0, int(intervals.indexOf(StoredRepeatInterval(FDM)))));
        FillSubstances();
        return;
    }
    case wpProject:
        rbCreateNewProject->setChecked(true);
        FProjectPage->Fill(FDM, DefaultGroundwaterProjectName);
        return;
    case wpCount:
        break;
    }
    RaiseInternalError(QStringLiteral("C592C3E1-C902-4B29-900C-EC6CDE1AC79C"));
}

// Fills the box in the order of FSubstances, so that the box's index is also the index into that
// list; LeavePage depends on this. Sorting or adding entries in the box alone would store the
// wrong substance.
void TfrmRunsWizardGroundWater::FillSubstances()
{
    cbxSubstance->clear();
    cbxSubstance->addItem(KEMOLoadingEntry);
    // Lets the loading entry be painted before WizardSubstances is called, as nothing is drawn
    // while that call holds the event loop.
    UserInteraction().ProcessEvents();
    FSubstances = WizardSubstances(FKEMO);
    cbxSubstance->clear();
    for (const TWizardSubstance &substance : FSubstances)
        cbxSubstance->addItem(substance.Text);
    cbxSubstance->setCurrentIndex(WizardSubstanceIndex(FSubstances, StoredSubstanceGUID(FDM)));
}

// Stores the choices of the page being left, going back as well as forward. False keeps the user
// on the page.
bool TfrmRunsWizardGroundWater::LeavePage(int aPage, bool aForward)
{
    switch (TWizardPage(aPage)) {
    case wpCrops:
        StoreSelectedCrops(FDM, FCrops->SelectedEntries());
        return true;
    case wpLocations:
        StoreSelectedLocations(FDM, FLocations->SelectedEntries());
        return true;
    case wpMiscellaneous: {
        const int substance = cbxSubstance->currentIndex();
        // An empty box has the index -1 and is caught here; with three substances, 0 to 2 pass.
        if (substance < 0 || substance >= FSubstances.size()) {
            // Going back without a substance is allowed and stores nothing from this page, so the
            // user is not trapped on it.
            if (!aForward)
                return true;
            UserInteraction().Error(
                QStringLiteral("There is no substance to choose. Add one in the substance library first."));
            return false;
        }
        StoreSubstanceGUID(FDM, FSubstances.at(substance).GUID);
        StoreRepeatInterval(FDM, cbxRepeatInterval->currentText());
        return true;
    }
    case wpProject:
        // Finish reads the project choice straight from the page, so there is nothing to store.
        return true;
    case wpCount:
        break;
    }
    // No value is returned after this call, so it has to throw.
    RaiseInternalError(QStringLiteral("2FF33A20-4ACF-4CAA-BE16-54195DD9EF2C"));
}

// Sets the buttons for the page in front. It runs after a page change, after a change in the lists
// and at both ends of Finish.
void TfrmRunsWizardGroundWater::SetButtons()
{
    if (DisableButtonsWhileFinishing())
        return;
    btnCancel->setEnabled(true);
    switch (CurrentPage()) {
    case wpCrops:
    case wpLocations: {
        const bool crops = CurrentPage() == wpCrops;
        btnBack->setEnabled(!crops);
        // At least one crop or location has to be selected before the user can go on.
        btnNext->setEnabled((crops ? lbxCropsSelected : lbxLocationsSelected)->count() > 0);
        btnFinish->setEnabled(false);
        (crops ? FCrops : FLocations)->UpdateControls();
        (crops ? lbxCropsAvailable : lbxLocationsAvailable)->setFocus();
        return;
    }
    case wpMiscellaneous:
        btnBack->setEnabled(true);
        // Stays enabled even without a substance; LeavePage refuses the step and says why.
        btnNext->setEnabled(true);
        btnFinish->setEnabled(false);
        return;
    case wpProject:
        btnBack->setEnabled(true);
        btnNext->setEnabled(false);
        // The last page is the one place where "Finish" is enabled. As the default button it also
        // answers Enter, which therefore starts no runs from the earlier pages.
        btnFinish->setEnabled(true);
        FProjectPage->SetControls();
        return;
    case wpCount:
        break;
    }
    RaiseInternalError(QStringLiteral("D37B61E9-AA71-4984-BFEC-A96DF5E4D421"));
}

// Makes the runs and closes the wizard with Accepted, or reports the error and stays on the
// project page so that the user can try again.
void TfrmRunsWizardGroundWater::Finish()
{
    if (CurrentPage() != wpProject)
        return;
    // Set before SetButtons, which disables all four buttons when it sees the flag.
    FStateIsFinishing = true;
    SetButtons();
    pbRuns->setVisible(true);
    pbRuns->setValue(0);
    try {
        TGroundwaterRunSettings settings;
        // Settings get the scheme's code, looked up from the text shown in the box, while the
        // interval is passed as its text.
        settings.ApplicationSchemeCode = ApplicationSchemeCodeOf(FDM, cbxApplicationScheme->currentText());
        settings.RepeatInterval = cbxRepeatInterval->currentText();
        const TWizardProjectChoice project = FProjectPage->Choice();
        settings.NewProject = project.NewProject;
        settings.ProjectID = project.ProjectID;
        settings.ProjectName = project.ProjectName;
        // Lives inside the try block, so it is gone before an error box opens or the dialog is
        // accepted.
        TBusyCursor busy;
        TGroundwaterRunGenerator(FDM, FKEMO).Generate(settings, [this](int aDone, int aTotal) {
            // The maximum goes first because a progress bar ignores a value outside its range: 120
            // of 250 would be lost while the maximum is still 100.
            pbRuns->setMaximum(aTotal);
            pbRuns->setValue(aDone);
        });
    } catch (const std::exception &error) {
        // Cleared before SetButtons, here and after success, since with the flag set the buttons
        // would stay disabled and "Cancel" would do nothing.
        FStateIsFinishing = false;
        SetButtons();
        ReportException(error);
        return;
    }
    FStateIsFinishing = false;
    SetButtons();
    accept();
}
