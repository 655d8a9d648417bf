/*
 * Shows the progress of an update line by line and then holds the window for reading. Calls are
 * expected in the order SetApplicationTitle(), AddText() for each line, ShowModalAtEnd(). The
 * enabled state of the continue button is the one flag that decides whether the window may close.
 */
#include "DBUpdateLogForm.h"

#include "MessageDisplayText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDBUpdateLog::TfrmDBUpdateLog(QWidget *aParent)
    : QDialog(aParent), FMemo(new QPlainTextEdit(this)),
      FContinue(new QPushButton(QStringLiteral("Continue opening this database"), this))
{
    setObjectName(QStringLiteral("frmDBUpdateLog"));
    FMemo->setObjectName(QStringLiteral("memLog"));
    FMemo->setReadOnly(true);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FContinue->setObjectName(QStringLiteral("btnContinue"));
    FContinue->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addWidget(FContinue, 0, Qt::AlignRight);
    resize(560, 320);
    connect(FContinue, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmDBUpdateLog::SetApplicationTitle(const QString &aApplicationTitle)
{
    setWindowTitle(DBUpdateLogCaption(aApplicationTitle));
}

void TfrmDBUpdateLog::AddText(const QString &aLine)
{
    FMemo->appendPlainText(MessageDisplayText(aLine));
    if (++FLineCount == 1)
        show();
    // The caller is busy between lines and does not return to the event loop, so pending events
    // are handled here to get the new line painted.
    QCoreApplication::processEvents();
}

void TfrmDBUpdateLog::ShowModalAtEnd()
{
    // The window is already showing non-modally. It is hidden first because a change of modality
    // takes effect only when a window is shown again.
    hide();
    FContinue->setEnabled(true);
    exec();
}

QString TfrmDBUpdateLog::Text() const
{
    return FMemo->toPlainText();
}

bool TfrmDBUpdateLog::CanClose() const
{
    return FContinue->isEnabled();
}

// Escape arrives here without a close event, so this path needs the same test as closeEvent().
void TfrmDBUpdateLog::reject()
{
    if (CanClose())
        QDialog::reject();
}

void TfrmDBUpdateLog::closeEvent(QCloseEvent *aEvent)
{
    if (CanClose())
        QDialog::closeEvent(aEvent);
    else
        aEvent->ignore();
}
