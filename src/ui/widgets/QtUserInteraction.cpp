/*
 * Answers the core's requests for messages, file names, a wait cursor and progress with Qt
 * Widgets. ShowMessage turns the offered set of buttons into a message box and maps the clicked
 * button back to the core's value. The progress calls share one dialog in FProgress, made by
 * ProgressStart and deleted by ProgressFinish; between them ProgressStep moves the bar and tells
 * the caller whether to go on. Message boxes, file dialogs and the progress dialog take the active
 * window as parent.
 */
#include "QtUserInteraction.h"

#include "MessageDisplayText.h"

#include <QApplication>
#include <QFileDialog>
#include <QHash>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace
{

QMessageBox::Icon IconOf(TMessageKind aKind)
{
    switch (aKind) {
    case TMessageKind::mkError:
        return QMessageBox::Critical;
    case TMessageKind::mkWarning:
        return QMessageBox::Warning;
    case TMessageKind::mkInformation:
        return QMessageBox::Information;
    case TMessageKind::mkConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The standard button of each of ours; "All" has none and gets a button of its own.
QMessageBox::StandardButton StandardButtonOf(TMessageButton aButton)
{
    switch (aButton) {
    case mbOK:
        return QMessageBox::Ok;
    case mbCancel:
        return QMessageBox::Cancel;
    case mbYes:
        return QMessageBox::Yes;
    case mbNo:
        return QMessageBox::No;
    case mbAbort:
        return QMessageBox::Abort;
    case mbRetry:
        return QMessageBox::Retry;
    case mbIgnore:
        return QMessageBox::Ignore;
    case mbYesToAll:
        return QMessageBox::YesToAll;
    case mbNoToAll:
        return QMessageBox::NoToAll;
    case mbClose:
        return QMessageBox::Close;
    default:
        // Reached by mbAll, for which ShowMessage then adds a button with its own text.
        return QMessageBox::NoButton;
    }
}

// Order in which ShowMessage tries and adds the buttons. A button missing here would not be shown
// even when it is offered.
constexpr TMessageButton KAllButtons[] = {mbYes,   mbYesToAll, mbOK,     mbNo,  mbNoToAll, mbCancel,
                                          mbAbort, mbRetry,    mbIgnore, mbAll, mbClose};

// What closing the box without a button means: the most cautious button offered.
TMessageButton EscapeAnswer(TMessageButtons aButtons, TMessageButton aDefault)
{
    // The first button of this list that is offered wins: Yes, No and Cancel give Cancel, Yes and
    // No give No. Retry with Ignore matches nothing here and falls through to the default answer.
    for (TMessageButton button : {mbCancel, mbNo, mbAbort, mbClose, mbOK})
        if (aButtons.testFlag(button))
            return button;
    return DefaultAnswer(aButtons, aDefault);
}

} // namespace

TQtUserInteraction::~TQtUserInteraction()
{
    delete FProgress;
}

TMessageButton TQtUserInteraction::ShowMessage(TMessageKind aKind, const QString &aText,
                                               TMessageButtons aButtons, TMessageButton aDefault)
{
    // Settled before the loop, so that the box has a button and the map an answer for it.
    if (aButtons == mbNone)
        aButtons = mbOK;
    QMessageBox box(IconOf(aKind), MessageKindName(aKind), MessageDisplayText(aText), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Leads from the clicked button back to our value, which also covers the "All" button that has
    // no standard value.
    QHash<QAbstractButton *, TMessageButton> answers;
    for (TMessageButton button : KAllButtons) {
        if (!aButtons.testFlag(button))
            continue;
        const QMessageBox::StandardButton standard = StandardButtonOf(button);
        QAbstractButton *added = standard != QMessageBox::NoButton
                                     ? static_cast<QAbstractButton *>(box.addButton(standard))
                                     : box.addButton(MessageButtonName(button), QMessageBox::AcceptRole);
        answers.insert(added, button);
        if (button == DefaultAnswer(aButtons, aDefault))
            box.setDefaultButton(static_cast<QPushButton *>(added));
    }
    const TMessageButton escape = EscapeAnswer(aButtons, aDefault);
    // Looks the map up backwards for the button that was added for this answer, so that Escape and
    // the close box count as pressing it.
    box.setEscapeButton(answers.key(escape));
    box.exec();
    // The escape answer also stands in when the box reports no button from the map.
    return answers.value(box.clickedButton(), escape);
}

QString TQtUserInteraction::ChooseFile(const TFileDialogRequest &aRequest, bool aSave)
{
    QFileDialog dialog(QApplication::activeWindow(), aRequest.Caption, aRequest.InitialDir, aRequest.Filter);
    dialog.setAcceptMode(aSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening requires an existing one.
    dialog.setFileMode(aSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(aRequest.DefaultExt);
    if (!aRequest.InitialFile.isEmpty())
        dialog.selectFile(aRequest.InitialFile);
    // An empty string tells the caller that the user cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString TQtUserInteraction::ChooseOpenFile(const TFileDialogRequest &aRequest)
{
    return ChooseFile(aRequest, false);
}

QString TQtUserInteraction::ChooseSaveFile(const TFileDialogRequest &aRequest)
{
    return ChooseFile(aRequest, true);
}

void TQtUserInteraction::BeginBusyCursor()
{
    // Qt stacks override cursors, so calls may nest, but each begin needs its own end or the wait
    // cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtUserInteraction::EndBusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void TQtUserInteraction::ProcessEvents()
{
    QCoreApplication::processEvents();
}

void TQtUserInteraction::ProgressStart(const QString &aCaption, int aTotal)
{
    // A dialog left from an earlier run is replaced; deleting a null pointer does nothing.
    delete FProgress;
    FProgress = new QProgressDialog(MessageDisplayText(aCaption), QStringLiteral("Cancel"), 0, aTotal,
                                    QApplication::activeWindow());
    FProgress->setWindowModality(Qt::WindowModal);
    // An operation expected to take less than half a second shows no dialog.
    FProgress->setMinimumDuration(500);
    // Starting at the minimum lets Qt begin to measure how long the steps take.
    FProgress->setValue(0);
}

bool TQtUserInteraction::ProgressStep(int aPosition)
{
    // With no dialog there is nobody to cancel, so the caller is told to go on. FProgress is a
    // QPointer and also becomes null when the parent window deletes the dialog.
    if (!FProgress)
        return true;
    FProgress->setValue(aPosition);
    // Lets a click on "Cancel" be handled before it is asked for below. Other pending events run
    // here too, so the caller's state must allow that between steps.
    QCoreApplication::processEvents();
    return !FProgress->wasCanceled();
}

void TQtUserInteraction::ProgressText(const QString &aText)
{
    if (FProgress)
        FProgress->setLabelText(MessageDisplayText(aText));
}

void TQtUserInteraction::ProgressFinish()
{
    // The QPointer clears itself, so a later step, text or finish finds no dialog and does no
    // harm.
    delete FProgress;
}
