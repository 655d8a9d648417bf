#pragma once
// The user-interaction interface on Qt Widgets: message boxes, file dialogs,
// the override cursor, the event loop and a progress dialog.

#include "UserInteraction.h"

#include <QPointer>

class QProgressDialog;

class TQtUserInteraction : public TUserInteraction
{
public:
    ~TQtUserInteraction() override;

    TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                               TMessageButton aDefault) override;
    QString ChooseOpenFile(const TFileDialogRequest &aRequest) override;
    QString ChooseSaveFile(const TFileDialogRequest &aRequest) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    void ProcessEvents() override;
    void ProgressStart(const QString &aCaption, int aTotal) override;
    bool ProgressStep(int aPosition) override;
    void ProgressText(const QString &aText) override;
    void ProgressFinish() override;

private:
    QString ChooseFile(const TFileDialogRequest &aRequest, bool aSave);

    QPointer<QProgressDialog> FProgress;
};
