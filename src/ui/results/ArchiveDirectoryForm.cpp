/*
 * Lets the user pick a folder in a directory tree, copies one run's files there through ArchiveRun
 * and shows the lines it reports in the log. The tree and the read-only directory line are kept in
 * step: the tree's current index writes the line, and SetDirectory moves both. Archive reads its
 * target from the line, not from the tree. A caller sets the run and the start folder before it
 * shows the dialog, as ShowArchiveDirectory does.
 */
#include "ArchiveDirectoryForm.h"

#include "Exceptions.h"
#include "MainWindowState.h"
#include "RunArchive.h"
#include "UserInteraction.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TfrmArchiveDirectory::TfrmArchiveDirectory(TdmVados &aDM, QWidget *aParent) : QDialog(aParent), FDM(aDM)
{
    setObjectName(QStringLiteral("frmArchiveDirectory"));
    setWindowTitle(QStringLiteral("%1 - Archive run").arg(ApplicationTitle));
    setModal(true);
    resize(560, 560);

    // The platform's folder tree stands for a drive box and a directory list.
    FFolders = new QFileSystemModel(this);
    FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FFolders->setRootPath(QDir::rootPath());
    FTree = new QTreeView;
    FTree->setObjectName(QStringLiteral("tvDirectories"));
    FTree->setModel(FFolders);
    for (int col = 1; col < FFolders->columnCount(); ++col)
        FTree->hideColumn(col);
    FTree->setHeaderHidden(true);

    FDirectory = new QLineEdit;
    FDirectory->setObjectName(QStringLiteral("edtArchiveDirectory"));
    FDirectory->setReadOnly(true);
    // The view gets its selection model for the folders from setModel(), so this connection has to
    // come after it.
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &aCurrent) { FDirectory->setText(FFolders->filePath(aCurrent)); });

    FLog = new QPlainTextEdit;
    FLog->setObjectName(QStringLiteral("memLog"));
    FLog->setReadOnly(true);

    auto *buttons = new QDialogButtonBox;
    QPushButton *archive = buttons->addButton(QStringLiteral("&Archive"), QDialogButtonBox::ActionRole);
    archive->setObjectName(QStringLiteral("btnArchive"));
    archive->setDefault(true);
    FCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)
        ->setEnabled(false); // no help file here
    connect(archive, &QPushButton::clicked, this, [this] { Archive(); });
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Select the drive and directory where the archive should be placed")));
    layout->addWidget(FTree, 2);
    layout->addWidget(new QLabel(QStringLiteral("Archive directory:")));
    layout->addWidget(FDirectory);
    layout->addWidget(new QLabel(QStringLiteral("Archive log:")));
    layout->addWidget(FLog, 1);
    layout->addWidget(buttons);
    // A start folder for a dialog used without a further SetDirectory(); the call needs the tree
    // and the line to exist already.
    SetDirectory(QDir::homePath());
}

void TfrmArchiveDirectory::SetRunID(int aRunID)
{
    FRunID = aRunID;
    setWindowTitle(QStringLiteral("%1 - Archive Run: %2").arg(ApplicationTitle).arg(aRunID));
}

void TfrmArchiveDirectory::SetDirectory(const QString &aDir)
{
    const QModelIndex index = FFolders->index(aDir);
    FTree->setCurrentIndex(index);
    FTree->scrollTo(index);
    // Written after the tree's own change: the line then shows the cleaned path, "/data//runs/" as
    // "/data/runs", even if the model has no index for the folder.
    FDirectory->setText(QDir::cleanPath(aDir));
}

QString TfrmArchiveDirectory::ArchiveDirectory() const
{
    return FDirectory->text();
}

QString TfrmArchiveDirectory::Log() const
{
    return FLog->toPlainText();
}

bool TfrmArchiveDirectory::Archive()
{
    TArchiveResult result;
    try {
        TBusyCursor busy;
        // Events are processed after each line so that the log is seen to grow while the copying
        // holds up the event loop.
        result = ArchiveRun(FDM, FRunID, ArchiveDirectory(), [this](const QString &aLine) {
            FLog->appendPlainText(aLine);
            UserInteraction().ProcessEvents();
        });
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
        return false;
    }
    // Without Done the button text and the directory stay as they were.
    if (!result.Done)
        return false;
    FCancel->setText(QStringLiteral("Close"));
    SetDirectory(result.Dir);
    ShowArchiveEnd(result);
    // An archive with errors is still shown and announced, but the result is false.
    return !result.HasErrors();
}

void ShowArchiveDirectory(TdmVados &aDM, int aRunID, const QString &aStartDir, QWidget *aParent)
{
    TfrmArchiveDirectory form(aDM, aParent);
    form.SetRunID(aRunID);
    form.SetDirectory(aStartDir);
    form.exec();
}
