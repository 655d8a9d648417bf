/*
 * Reads a saved report page into memory and shows it in a modal window with buttons to save a
 * copy, to try the desktop's browser again and to close. The page is read once, in the
 * constructor's initializer list, so an unreadable page raises before a widget exists. Display and
 * saving both use those bytes, whereas opening in the browser hands over the path of the file on
 * disk. ShowReportPage is the entry point and acts only on pages marked for this viewer.
 */
#include "ReportViewerForm.h"

#include "Exceptions.h"
#include "MainWindowState.h"
#include "PosixFile.h"
#include "ShellOpen.h"
#include "TextFiles.h"
#include "UserInteraction.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

QByteArray ReadPage(const QString &aPath)
{
    TPosixFile file;
    QByteArray page;
    // A code of 0 means success. ReadAll runs only after a successful open, so the error raised
    // belongs to the first step that failed.
    int error = file.OpenRead(aPath);
    if (!error)
        error = file.ReadAll(page);
    if (error)
        RaiseFileAccessError(aPath, QStringLiteral("TfrmReportViewer.Create"), error);
    return page;
}

} // namespace

TfrmReportViewer::TfrmReportViewer(const QString &aPath, QWidget *aParent)
    : QDialog(aParent), FPath(aPath), FPage(ReadPage(aPath))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("%1 - Report Viewer").arg(ApplicationTitle));
    setSizeGripEnabled(true);
    resize(860, 600);
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("tbReport"));
    // A click on a link therefore does not replace the page, which would leave the window showing
    // something other than what SaveAs writes.
    FBrowser->setOpenLinks(false);
    // The page's fixed-width text names "Courier New", Courier and "mono" (no generic family); where
    // none of them is installed the document's default font shows it, so that is the fixed-pitch one
    // and the report's columns stay in line. The page declares Latin-1, the encoding it is written in.
    FBrowser->document()->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FBrowser->setHtml(QString::fromLatin1(FPage));
    // Both arguments are filled in at once, so a title that itself contains %1 is shown as it is.
    // A page without a title keeps the caption set above.
    if (const QString title = FBrowser->documentTitle(); !title.isEmpty())
        setWindowTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, title));

    auto *buttons = new QDialogButtonBox(this);
    auto add = [&](const QString &aText, const char *aName, QDialogButtonBox::ButtonRole aRole) {
        QPushButton *button = buttons->addButton(aText, aRole);
        button->setObjectName(QLatin1String(aName));
        // Push buttons in a dialog act as the default while they have the focus; with that off,
        // Enter keeps pressing Close.
        button->setAutoDefault(false);
        return button;
    };
    connect(add(QStringLiteral("Save as..."), "btnSaveAs", QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, [this] { SaveAs(); });
    connect(add(QStringLiteral("Open in browser"), "btnOpenInBrowser", QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, [this] { OpenInBrowser(); });
    QPushButton *close = add(QStringLiteral("&Close"), "btnClose", QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FBrowser, 1);
    layout->addWidget(buttons);
}

QString TfrmReportViewer::PlainText() const
{
    return FBrowser->toPlainText();
}

bool TfrmReportViewer::SaveAs()
{
    TFileDialogRequest request;
    request.Caption = QStringLiteral("Save the report as");
    request.Filter = QStringLiteral("HTML files (*.htm *.html);;All files (*)");
    request.DefaultExt = QStringLiteral("htm");
    request.InitialFile = QFileInfo(FPath).fileName();
    const QString target = UserInteraction().ChooseSaveFile(request);
    if (target.isEmpty())
        return false;
    TPosixFile file;
    // The first failure skips the steps after it and is the one reported. Close counts as a step
    // because a write error can surface only when the file is closed.
    int error = file.OpenWrite(target, false);
    if (!error)
        error = file.WriteAll(FPage);
    if (!error)
        error = file.Close();
    if (error) {
        UserInteraction().Error(FileAccessMessage(target, QStringLiteral("TfrmReportViewer.SaveAs"), error) +
                                QStringLiteral("\r\rChoose a folder you can write to."));
        return false;
    }
    return true;
}

bool TfrmReportViewer::OpenInBrowser()
{
    if (ShellOpenFile(FPath))
        return true;
    UserInteraction().Warning(QStringLiteral(
        "No web browser could be started for this page.\r\rInstall a web browser, or use \"Save as...\" "
        "and open the saved file where one is available."));
    return false;
}

void ShowReportPage(const TReportPage &aPage, QWidget *aParent)
{
    if (!aPage.InProgramViewer)
        return;
    TfrmReportViewer viewer(aPage.Path, aParent);
    viewer.exec();
}
