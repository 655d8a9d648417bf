/*
 * Collects transfer files, one application date and a target project over three stacked pages,
 * then generates the runs in one pass. The widgets themselves hold the user's input: SetButtons
 * reads them to decide whether Next is open, and Finish reads them again to build the date and
 * walk the file list. Page setup that needs the database or the file dialog waits in EnterPage
 * instead of the constructor. SetProjectIDCurrent has to come before the project page is entered,
 * because EnterPage passes that ID to the page's Fill.
 */
#include "RunsWizardSoilExposureForm.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "NamedWidgets.h"
#include "ReportException.h"
#include "SoilExposureRunGenerator.h"
#include "TervasFileCheck.h"
#include "TervasTransferFile.h"
#include "UserInteraction.h"
#include "WizardChoice.h"
#include "WizardProjectPage.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmRunsWizardSoilExposure::TfrmRunsWizardSoilExposure(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent)
    : TRunsWizardFrame(QStringLiteral("frmRunsWizardSoilExposure"),
                       QStringLiteral("Wizard for Tier3B run creation..."),
                       QStringLiteral("6E0D5D4B-52B8-4C55-9D5B-3F8F2F9C8B10"), aParent),
      FDM(aDM), FKEMO(aKEMO), FCreateRunID(NoRunToShow)
{
    // Pages are added in the order of TWizardPage, since CurrentPage casts the stack index
    // straight to that enum; a page inserted here needs its enumerator at the same position.
    pgcWizard->addWidget(CreateFilesPage());
    pgcWizard->addWidget(CreateApplicationPage());
    FProjectPage = new TWizardProjectPage(false, this);
    pgcWizard->addWidget(FProjectPage);
    edtProjectName = FProjectPage->edtProjectName;
    rbCreateNewProject = FProjectPage->rbCreateNewProject;
    rbUseExistingProject = FProjectPage->rbUseExistingProject;
    cbxProjects = FProjectPage->cbxProjects;

    // A cancelled file dialog returns an empty list, so AddFiles then adds nothing and the wizard
    // stays open.
    ChooseFiles = [this] {
        return QFileDialog::getOpenFileNames(
            this, QStringLiteral("Open"), QString(),
            QStringLiteral("TVF (Tervas transfer files) (*.tvf);;All files (*)"));
    };
}

QWidget *TfrmRunsWizardSoilExposure::CreateFilesPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("tsSelectFile"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Tervas files to use:"), page));
    lbxTervasFiles = Named(new QListWidget(page), QStringLiteral("lbxTervasFiles"));
    layout->addWidget(lbxTervasFiles);
    auto *row = new QHBoxLayout;
    btnAddFiles = NamedButton(QStringLiteral("Add files..."), QStringLiteral("btnAddFiles"), page);
    btnRemoveFromList =
        NamedButton(QStringLiteral("Remove from list"), QStringLiteral("btnRemoveFromList"), page);
    for (QPushButton *button : {btnAddFiles, btnRemoveFromList}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so without this the
        // Enter key could press one of them.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    connect(btnAddFiles, &QPushButton::clicked, this, &TfrmRunsWizardSoilExposure::AddFilesClicked);
    connect(btnRemoveFromList, &QPushButton::clicked, this, [this] {
        // Deleting a QListWidgetItem also takes it out of its list, and deleting a null pointer
        // does nothing.
        delete lbxTervasFiles->currentItem();
        SetButtons();
    });
    connect(lbxTervasFiles, &QListWidget::itemSelectionChanged, this, [this] { SetButtons(); });
    return page;
}

QWidget *TfrmRunsWizardSoilExposure::CreateApplicationPage()
{
    auto *page = Named(new QWidget(this), QStringLiteral("tsApplicationSpecs"));
    auto *layout = new QVBoxLayout(page);
    auto *kind = new QGroupBox(QStringLiteral(" Select type of application date "), page);
    auto *kindLayout = new QVBoxLayout(kind);
    rbRelative = Named(new QRadioButton(QStringLiteral("Relative"), kind), QStringLiteral("rbRelative"));
    kindLayout->addWidget(rbRelative);
    // Radio buttons exclude each other among siblings of one parent. The event pair therefore gets
    // its own group box, so choosing Harvest does not uncheck Relative.
    auto *event = new QGroupBox(QStringLiteral(" Select type of event "), kind);
    auto *eventLayout = new QHBoxLayout(event);
    rbEmergence = Named(new QRadioButton(QStringLiteral("Emergence"), event), QStringLiteral("rbEmergence"));
    rbHarvest = Named(new QRadioButton(QStringLiteral("Harvest"), event), QStringLiteral("rbHarvest"));
    eventLayout->addWidget(rbEmergence);
    eventLayout->addWidget(rbHarvest);
    kindLayout->addWidget(event);
    kindLayout->addWidget(new QLabel(QStringLiteral("Number of days before or after the event:"), kind));
    edtDays = Named(new QLineEdit(kind), QStringLiteral("edtDays"));
    kindLayout->addWidget(edtDays);
    rbAbsolute = Named(new QRadioButton(QStringLiteral("Absolute"), kind), QStringLiteral("rbAbsolute"));
    kindLayout->addWidget(rbAbsolute);
    kindLayout->addWidget(new QLabel(QStringLiteral("Date of first application:"), kind));
    cbxFirstDate = Named(new QComboBox(kind), QStringLiteral("cbxFirstDate"));
    kindLayout->addWidget(cbxFirstDate);
    layout->addWidget(kind);
    layout->addStretch();
    for (QRadioButton *button : {rbRelative, rbAbsolute, rbEmergence, rbHarvest})
        connect(button, &QRadioButton::toggled, this, [this] { SetButtons(); });
    connect(edtDays, &QLineEdit::textChanged, this, [this] { SetButtons(); });
    connect(cbxFirstDate, &QComboBox::currentIndexChanged, this, [this] { SetButtons(); });
    return page;
}

TfrmRunsWizardSoilExposure::TWizardPage TfrmRunsWizardSoilExposure::CurrentPage() const
{
    return TWizardPage(pgcWizard->currentIndex());
}

void TfrmRunsWizardSoilExposure::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Show events can come again, for instance after the window is minimised and restored; the
    // flag keeps later ones from jumping back to the first page.
    if (FActivated)
        return;
    FActivated = true;
    pgcWizard->setCurrentIndex(wpSelectFile);
    SetButtons();
    // The first page opens the file dialog at once, once this window is on the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Qt does not support exceptions passing through its event loop, so errors have to be
            // caught inside this queued call.
            try {
                EnterPageOnce(wpSelectFile);
            } catch (const std::exception &error) {
                ReportException(error);
            }
        },
        Qt::QueuedConnection);
}

void TfrmRunsWizardSoilExposure::EnterPage(int aPage)
{
    switch (TWizardPage(aPage)) {
    case wpSelectFile:
        AddFilesClicked();
        return;
    case wpApplicationSpecs: {
        cbxFirstDate->clear();
        // Row 0 is a prompt, not a date; SetButtons accepts only rows above 0 as a choice.
        cbxFirstDate->addItem(ChooseDateEntry);
        auto query =
            FDM.SelectQuery(QStringLiteral("SELECT DATEINYEAR FROM DATETIMECOUNTING ORDER BY DAYINYEAR"));
        // The loop expects the query to stand on its first row already, so it tests isValid before
        // calling next; an empty result leaves just the prompt.
        for (bool row = query->Query().isValid(); row; row = query->Query().next())
            cbxFirstDate->addItem(query->Query().value(0).toString());
        cbxFirstDate->setCurrentIndex(0);
        SetApplicationControls();
        return;
    }
    case wpProjectSpecs:
        // Fill returns false when the project ID is not in the list, and that ends in an internal
        // error. The initial INT_MIN is not the -1 that skips the lookup, so the caller has to set
        // an ID first.
        if (!FProjectPage->Fill(FDM, DefaultSoilExposureProjectName, FProjectIDCurrent))
            RaiseInternalError(QStringLiteral("A3F1C2E4-7B6D-4E8A-9C0F-1D2E3F4A5B6C"));
        return;
    case wpCount:
        break;
    }
    RaiseInternalError(QStringLiteral("6E0D5D4B-52B8-4C55-9D5B-3F8F2F9C8B10"));
}

void TfrmRunsWizardSoilExposure::AddFilesClicked()
{
    try {
        AddFiles(ChooseFiles());
    } catch (const std::exception &error) {
        ReportException(error);
    }
    SetButtons();
}

void TfrmRunsWizardSoilExposure::AddFiles(const QStringList &aPaths)
{
    for (const QString &path : aPaths) {
        // Each path gets its own reader, so ParsedLine in the message refers to the file just
        // rejected. A file rejected with ETraxoError is reported and skipped: with three paths and
        // a bad second one, the first and third are still listed.
        TReadTervasTransferFile file(path);
        try {
            ReadTervasFileForWizard(file);
        } catch (const ETraxoError &error) {
            UserInteraction().Error(TervasRejectionMessage(error.message(), file.ParsedLine()));
            continue;
        }
        // A path already listed is passed over, so picking the same file twice does not lead to
        // two runs.
        if (lbxTervasFiles->findItems(path, Qt::MatchExactly).isEmpty())
            lbxTervasFiles->addItem(path);
    }
    SetButtons();
}

// Relative and Absolute both start unchecked, which leaves the event buttons and the date list
// disabled and the days field read-only until one is chosen.
void TfrmRunsWizardSoilExposure::SetApplicationControls()
{
    const bool relative = rbRelative->isChecked();
    rbEmergence->setEnabled(relative);
    rbHarvest->setEnabled(relative);
    edtDays->setReadOnly(!relative);
    cbxFirstDate->setEnabled(rbAbsolute->isChecked());
}

void TfrmRunsWizardSoilExposure::SetButtons()
{
    if (DisableButtonsWhileFinishing())
        return;
    btnCancel->setEnabled(true);
    btnBack->setEnabled(CurrentPage() != wpSelectFile);
    bool next = false;
    switch (CurrentPage()) {
    case wpSelectFile:
        // A list can keep a current item that is no longer selected, so both are tested, null
        // first.
        btnRemoveFromList->setEnabled(lbxTervasFiles->currentItem() != nullptr &&
                                      lbxTervasFiles->currentItem()->isSelected());
        next = lbxTervasFiles->count() > 0;
        break;
    case wpApplicationSpecs: {
        SetApplicationControls();
        bool isInteger = false;
        // Just the success flag matters here; Finish parses the text again. A padded -7 passes,
        // while an empty field or 3.5 keeps Next disabled.
        edtDays->text().trimmed().toInt(&isInteger);
        if (rbRelative->isChecked())
            next = (rbEmergence->isChecked() || rbHarvest->isChecked()) && isInteger;
        else if (rbAbsolute->isChecked())
            next = cbxFirstDate->currentIndex() > 0;
        break;
    }
    case wpProjectSpecs:
    case wpCount:
        break;
    }
    const bool finish = CurrentPage() == wpProjectSpecs;
    btnNext->setEnabled(next);
    btnFinish->setEnabled(finish);
    if (finish)
        btnFinish->setFocus();
    else if (next)
        btnNext->setFocus();
}

void TfrmRunsWizardSoilExposure::Finish()
{
    if (CurrentPage() != wpProjectSpecs)
        return;
    // The flag is set before SetButtons so that its opening check sees the finishing state; both
    // later exits clear it in the same order.
    FStateIsFinishing = true;
    SetButtons();
    pbRuns->setVisible(true);
    pbRuns->setMaximum(lbxTervasFiles->count());
    pbRuns->setValue(0);
    try {
        TBusyCursor busy;
        // One date serves the whole list. Next on the second page opens only with Relative or
        // Absolute checked, so not Relative means Absolute here. Harvest with -7 days becomes
        // RelativeTo Harvest, -7.
        const TSoilApplicationDate date =
            rbRelative->isChecked()
                ? TSoilApplicationDate::RelativeTo(rbHarvest->isChecked() ? QStringLiteral("Harvest")
                                                                          : QStringLiteral("Emergence"),
                                                   edtDays->text().trimmed().toInt())
                : TSoilApplicationDate::Absolute(cbxFirstDate->currentText());
        TSoilExposureRunGenerator generator(FDM, FKEMO);
        generator.ChooseProject(FProjectPage->Choice());
        for (int i = 0; i < lbxTervasFiles->count(); ++i) {
            repaint();
            try {
                // Keeps the ID of the latest run that succeeded. ECultivationCountZero costs just
                // the one file: if the third of three fails this way, the second one's ID stays.
                // Other exceptions end the whole pass.
                FCreateRunID = generator.GenerateRun(lbxTervasFiles->item(i)->text(), date);
            } catch (const ECultivationCountZero &error) {
                UserInteraction().Error(error.message());
            }
            // Failed files count too, so the bar still reaches its maximum.
            pbRuns->setValue(i + 1);
        }
        FDM.OpenOrRefresh(FDM.Table(QStringLiteral("RUNS")));
    } catch (const std::exception &error) {
        // Returning without accept keeps the dialog open with its input, so Finish can be pressed
        // again.
        FStateIsFinishing = false;
        SetButtons();
        ReportException(error);
        return;
    }
    FStateIsFinishing = false;
    SetButtons();
    accept();
}

// No value means the dialog was not accepted. An accepted wizard can still return NoRunToShow,
// when all listed files failed with ECultivationCountZero.
std::optional<int> StartSoilExposureWizard(QWidget *aParent, TdmVados &aDM, TKEMOInterface &aKEMO,
                                           int aProjectID)
{
    TfrmRunsWizardSoilExposure wizard(aDM, aKEMO, aParent);
    wizard.SetProjectIDCurrent(aProjectID);
    if (wizard.exec() != QDialog::Accepted)
        return std::nullopt;
    return wizard.GetCreateRunID();
}
