/*
 * Loads a whole text file into a read-only memo. SetFileName does the reading and throws when the
 * file cannot be opened or read; ShowFileView lets the exception pass to its caller.
 */
#include "FileViewForm.h"

#include "DialogButtons.h"
#include "Exceptions.h"
#include "MainWindowState.h"
#include "UserInteraction.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <cerrno>

TfrmFileView::TfrmFileView(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmFileView"));
    setWindowTitle(QStringLiteral("%1 - File Viewer").arg(ApplicationTitle));
    resize(734, 488);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo_File"));
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addWidget(CloseButton(*this)); // Escape closes too, as in every dialog
}

// Title and memo are changed before the file is opened, so after a failed open the window names
// the new file and shows no text.
void TfrmFileView::SetFileName(const QString &aFilePath)
{
    setWindowTitle(QStringLiteral("File view of: %1").arg(aFilePath));
    FMemo->clear();
    TBusyCursor busy;
    const auto failure = [&](const QString &aMessage, const QString &aSystemText, int aCode) {
        return QStringLiteral("Cannot access file \"%1\" from %2.%3.\r\r(ExceptionMessage=\"%4\", "
                              "SysErrorMessage=\"%5\", ErrorCode=%6)")
            .arg(aFilePath, QLatin1String(ClassName), QStringLiteral("SetFilename"), aMessage, aSystemText)
            .arg(aCode);
    };
    QFile file(aFilePath);
    // Cleared so that a failed open which sets no errno reports 0 and not the code of some earlier
    // call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // Saved at once, before the calls that build the message can overwrite errno.
        const int code = errno;
        throw EInOutError(failure(file.errorString(), SystemErrorText(code), code), SystemErrorText(code),
                          code);
    }
    QTextStream in(&file);
    // In Latin-1 each byte is a character, so bytes above 127 need no valid sequence.
    in.setEncoding(QStringConverter::Latin1);
    QStringList lines;
    while (!in.atEnd()) {
        QString line = in.readLine();
        qsizetype end = line.size();
        // Cuts spaces only: "ab  " goes from length 4 to 2, while a trailing tab stays.
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        line.truncate(end);
        lines << line;
    }
    if (in.status() != QTextStream::Ok)
        throw ETraxoError(
            QStringLiteral("Cannot access file \"%1\" from %2.%3.\r\r(ExceptionMessage=\"%4\")")
                .arg(aFilePath, QLatin1String(ClassName), QStringLiteral("SetFilename"), file.errorString()));
    FMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

QString TfrmFileView::Text() const
{
    return FMemo->toPlainText();
}

void ShowFileView(const QString &aFilePath, QWidget *aParent)
{
    TfrmFileView view(aParent);
    // Throws before exec, so no window appears for an unreadable file.
    view.SetFileName(aFilePath);
    view.exec();
}
