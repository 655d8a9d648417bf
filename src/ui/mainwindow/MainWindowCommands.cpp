// The commands of the main window's menus and buttons: the database file
// commands, projects, the substance selector and the library's window, the
// file views and the help menu.

#include "MainWindow.h"

#include "AboutForm.h"
#include "DataModule.h"
#include "FileViewForm.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KEMOSubstances.h"
#include "LastProject.h"
#include "ProjectsForm.h"
#include "RunFolders.h"
#include "RunSelection.h"
#include "ShellOpen.h"
#include "UserInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

// ---- file menu

bool TfrmMain::AskDatabaseQuestion(const QString &aQuestion)
{
    // No is the default button, and only an explicit Yes lets the command go on.
    return UserInteraction().ShowMessage(TMessageKind::mkWarning,
                                         aQuestion + QStringLiteral("\r\r(This is for advanced users only)"),
                                         mbYes | mbNo, mbNo) == mbYes;
}

// Brings the window in line with a newly connected database. Save As skips the selector and
// checksum steps; the title, run result flags and control access are updated for each mode.
void TfrmMain::AfterConnect(TDBConnectionMode aMode)
{
    if (!FState->DatabaseConnected())
        RaiseInternalError(QStringLiteral("0E2B9C61-4F3A-4D0B-A7E5-2C7F1B9D8E34"));
    // The data module must have the new database before OpenLookupTables, so that the tables open
    // on it.
    FDM->SetDB(FDB->FDDatabase(), FDB->DBPathOrig());
    repaint();
    OpenLookupTables();
    if (aMode != cmSaveAs) {
        SyncSubstanceSelector();
        UpdateTitle();
        CheckSubstanceChecksums();
    } else {
        UpdateTitle();
    }
    CheckAllRunResultFlags();
    UpdateControlsAccess();
}

void TfrmMain::DatabaseCommand(const QString &aQuestion, TDBConnectionMode aMode)
{
    // The order matters: ConnectDatabase is not reached unless the user answered Yes, and a false
    // result from it ends the command without touching the window.
    if (!AskDatabaseQuestion(aQuestion) || !ConnectDatabase(aMode))
        return;
    // After a close there is no connection, so AfterConnect would raise its internal error; only
    // the control access is updated.
    if (aMode == cmClose)
        UpdateControlsAccess();
    else
        AfterConnect(aMode);
}

void TfrmMain::NewDatabase()
{
    DatabaseCommand(QStringLiteral("Do you want to continue creating a new TRAXOVADOS 555 database ?"),
                    cmCreateNew);
}

void TfrmMain::OpenDatabase()
{
    DatabaseCommand(QStringLiteral("Do you want to continue opening another TRAXOVADOS 555 database ?"),
                    cmOpenOther);
}

void TfrmMain::SaveDatabaseAs()
{
    DatabaseCommand(QStringLiteral("Do you want to save this database under a different name and open it ?"),
                    cmSaveAs);
}

void TfrmMain::CloseDatabase()
{
    DatabaseCommand(QStringLiteral("Do you want to close this database ?"), cmClose);
}

void TfrmMain::ExitProgram()
{
    close();
}

// ---- projects

void TfrmMain::ShowProjects()
{
    // A pending run edit is posted before the dialog works on the same data module.
    PostRunsIfEditing(*FDM);
    {
        // The inner block destroys the dialog before the window goes on with the project that is
        // now current.
        TfrmProjects projects(*FDM, this);
        projects.exec();
    }
    ShowBusyCursor();
    RememberCurrentProject(*FDM);
    UpdateTitle();
    CheckSubstanceChecksums();
    CheckAllRunResultFlags();
    UpdateControlsAccess();
    if (FState->RunCount() == 0)
        ShowNoRunsYet();
}

// ---- substances

void TfrmMain::ClearSubstances()
{
    FSubstances.clear();
    if (FSubstanceSelector)
        FSubstanceSelector->clear();
}

// Refills FSubstances and the selector side by side: entry i of the one describes item i of the
// other, and SubstancePicked and SyncSubstanceSelector rely on that.
void TfrmMain::LoadSubstances()
{
    ClearSubstances();
    FSubstanceSelector->addItem(KEMOLoadingEntry);
    FSubstanceSelector->setCurrentIndex(0);
    // Painted at once, because the list is fetched in this same call and the event loop gets no
    // turn to show the loading entry.
    FSubstanceSelector->repaint();
    if (FKEMO) {
        TKEMOStringList list;
        FKEMO->GetSubstancesGUIDList(true, false, list);
        // The loading entry has to go first; left in place, it would shift each substance by one
        // against FSubstances.
        FSubstanceSelector->clear();
        for (int i = 0; i < list.Count(); ++i) {
            const TKEMOAttributeList *attributes = list.Objects(i);
            // An entry without attributes is stored as an empty list instead of being skipped,
            // which keeps the two lists aligned.
            FSubstances.push_back(attributes ? *attributes : TKEMOAttributeList());
            const TKEMOAttributeList &entry = FSubstances.back();
            FSubstanceSelector->addItem(
                KEMOSubstanceDisplayText(entry, KEMOSubstanceCompleteStrict(*FKEMO, entry)));
        }
    } else {
        FSubstanceSelector->clear();
    }
    // Qt selects the first item added to an empty combo box. This undoes that; callers that want
    // the run's substance shown call SyncSubstanceSelector afterwards.
    FSubstanceSelector->setCurrentIndex(-1);
    if (TKEMORegistry::Created()) {
        const QString path = TKEMORegistry::GetSingleton().HKCUGetStr(KEMOConstants::DBValueName);
        FKEMOPath->setText(path);
        FKEMOPath->setToolTip(path);
    }
}

// Selects the current run's substance by its GUID. If the GUID equals that of FSubstances[3], item
// 3 is selected; with no run, an empty GUID or no match the index stays -1 and the selector shows
// no choice.
void TfrmMain::SyncSubstanceSelector()
{
    if (!FState->DatabaseConnected() || !FSubstanceSelector)
        return;
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    const QString guid = runs.Active() ? runs.AsString(QStringLiteral("SUBSTANCEGUID")) : QString();
    int index = -1;
    if (runs.Active() && !runs.IsEmpty() && !guid.isEmpty()) {
        for (size_t i = 0; i < FSubstances.size(); ++i)
            if (FSubstances[i].Value(KEMOConstants::AttrSubstanceGUID) == guid) {
                index = int(i);
                break;
            }
    }
    FSubstanceSelector->setCurrentIndex(index);
}

void TfrmMain::SubstancePicked(int aIndex)
{
    // The index comes from the combo box, so it is checked against FSubstances before it is used
    // there.
    if (aIndex < 0 || size_t(aIndex) >= FSubstances.size())
        return;
    const TKEMOAttributeList &entry = FSubstances[size_t(aIndex)];
    TTableDataset &runs = FDM->Table(QStringLiteral("RUNS"));
    // GUID and checksum are written from the same entry, so the checksum kept with the run belongs
    // to the substance picked.
    FDM->SetStringIfChanged(runs, QStringLiteral("SUBSTANCEGUID"),
                            entry.Value(KEMOConstants::AttrSubstanceGUID));
    FDM->SetStringIfChanged(runs, QStringLiteral("SUBSTANCECHECKSUM"), entry.Value(FKEMOChecksumName));
}

void TfrmMain::OpenSubstanceLibrary()
{
    if (!FKEMO)
        return;
    PostRunsIfEditing(*FDM);
    FKEMO->OpenUI(FDM->Table(QStringLiteral("RUNS")).AsString(QStringLiteral("SUBSTANCEGUID")), false);
    repaint();
    ShowBusyCursor();
    // The library may have been edited, so the checksums are checked and the list is read again.
    CheckSubstanceChecksums();
    LoadSubstances();
    // LoadSubstances leaves the selector without a choice, so the run's substance has to be
    // selected again after it.
    SyncSubstanceSelector();
}

// ---- run files

void TfrmMain::ViewRunFile(const QString &aPath)
{
    PostRunsIfEditing(*FDM);
    ShowFileView(aPath, this);
}

void TfrmMain::ViewSummaryOutputFile()
{
    ViewRunFile(SumFilePath(FDM->getdbDirFileNameExt(), CurrentRunID()));
}

void TfrmMain::ViewDetailedOutputFile()
{
    ViewRunFile(OutFilePath(FDM->getdbDirFileNameExt(), CurrentRunID()));
}

void TfrmMain::ViewLogFile()
{
    ViewRunFile(LogFilePath(FDM->getdbDirFileNameExt(), CurrentRunID()));
}

void TfrmMain::ViewErrorFile()
{
    ViewRunFile(ErrFilePath(FDM->getdbDirFileNameExt(), CurrentRunID()));
}

void TfrmMain::CreateOnlyInputFilesClicked()
{
    // Only ticking the box gives the message; clearing it is silent.
    if (FCreateOnlyInputFiles->isChecked())
        UserInteraction().Information(
            QStringLiteral("Only input file(s) will now be generated when you click on Calculate."));
}

// ---- help menu

QString TfrmMain::SysDbInfoText(const QString &aColumn)
{
    TTableDataset &info = FDM->Table(QStringLiteral("SYSDBINFO"));
    // Refreshed on each call, so the text comes from the first SYSDBINFO record as it stands in
    // the database now.
    FDM->OpenOrRefresh(info);
    info.First();
    return info.AsString(aColumn);
}

void TfrmMain::ShowSupportAddress()
{
    UserInteraction().ShowMessage(
        TMessageKind::mkInformation,
        QStringLiteral("The %1 e-mail address is: \"%2\"")
            .arg(ApplicationTitle, SysDbInfoText(QStringLiteral("EMAILSUPPORTADDRESS"))),
        mbOK, mbOK);
}

void TfrmMain::OpenWhatsNew()
{
    // The added path brings its own leading slash, so the WEBSITE field is expected to end without
    // one.
    ShellOpenFile(SysDbInfoText(QStringLiteral("WEBSITE")) + QStringLiteral("/releasenotes.html"));
}

void TfrmMain::OpenTheoryDocument()
{
    ShellOpenFile(SysDbInfoText(QStringLiteral("WEBSITE")) + QStringLiteral("/pdf/vados_theory.pdf"));
}

void TfrmMain::OpenUserManual()
{
    ShellOpenFile(SysDbInfoText(QStringLiteral("WEBSITE")) +
                  QStringLiteral("/pdf/usermanualtraxovados555.pdf"));
}

void TfrmMain::OpenWebsite()
{
    ShellOpenFile(SysDbInfoText(QStringLiteral("WEBSITE")));
}

void TfrmMain::ShowAbout()
{
    TfrmAbout about(FDB, this);
    about.exec();
}
