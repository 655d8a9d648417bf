#pragma once
// The user-interaction double for tests: installs itself as the current
// implementation for its lifetime, records every message and file request,
// and answers from queues the test filled in advance.
//
//   TScriptedUserInteraction ui;
//   ui.QueueAnswer(mbNo);
//   RunTheCommand();
//   EXPECT_EQ(ui.Messages().at(0).Text, "Delete run 3 ?");
//
// A question (a message with more than one button) or a file dialog that
// arrives with an empty queue fails the test, naming the text; so does an
// answer still queued when the double goes away. A message with a single
// button needs no answer.

#include "UserInteraction.h"

#include <QList>
#include <QQueue>
#include <QString>

struct TRecordedMessage {
    TMessageKind Kind;
    QString Text;
    TMessageButtons Buttons;
    TMessageButton Default;
    TMessageButton Answer;
};

struct TRecordedFileRequest {
    bool Save; // false for an open dialog
    TFileDialogRequest Request;
    QString Answer;
};

struct TRecordedProgress {
    QString Caption;
    int Total;
    QList<int> Positions;
    QStringList Texts;
    bool Finished;
};

class TScriptedUserInteraction : public TUserInteraction
{
public:
    TScriptedUserInteraction();
    ~TScriptedUserInteraction() override;

    // Answers, consumed in order.
    void QueueAnswer(TMessageButton aButton);
    // The path an open or save dialog returns; an empty text means "cancelled".
    void QueueFile(const QString &aPath);
    // ProgressStep returns false from this position on (cancel by the user).
    void CancelProgressAt(int aPosition) { FCancelAt = aPosition; }
    // From now on a question with nothing queued takes its default button and
    // a file dialog is cancelled, as a user who only presses Enter or Escape
    // does (for tests that try every command).
    void AnswerUnqueuedByDefault() { FAnswerByDefault = true; }

    const QList<TRecordedMessage> &Messages() const { return FMessages; }
    QStringList MessageTexts() const;
    // How many messages of aKind were shown.
    int CountOf(TMessageKind aKind) const;
    const QList<TRecordedFileRequest> &FileRequests() const { return FFileRequests; }
    const QList<TRecordedProgress> &Progress() const { return FProgress; }
    int BusyDepth() const { return FBusyDepth; }
    int BusyCount() const { return FBusyCount; }
    int ProcessEventsCount() const { return FProcessEventsCount; }
    bool AllAnswersUsed() const { return FAnswers.isEmpty() && FFiles.isEmpty(); }
    void Clear();

    TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                               TMessageButton aDefault) override;
    QString ChooseOpenFile(const TFileDialogRequest &aRequest) override;
    QString ChooseSaveFile(const TFileDialogRequest &aRequest) override;
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    void ProcessEvents() override { ++FProcessEventsCount; }
    void ProgressStart(const QString &aCaption, int aTotal) override;
    bool ProgressStep(int aPosition) override;
    void ProgressText(const QString &aText) override;
    void ProgressFinish() override;

private:
    QString ChooseFile(bool aSave, const TFileDialogRequest &aRequest);

    TUserInteraction *FPrevious;
    QQueue<TMessageButton> FAnswers;
    QQueue<QString> FFiles;
    QList<TRecordedMessage> FMessages;
    QList<TRecordedFileRequest> FFileRequests;
    QList<TRecordedProgress> FProgress;
    int FBusyDepth = 0;
    int FBusyCount = 0;
    int FProcessEventsCount = 0;
    int FCancelAt = -1;
    bool FAnswerByDefault = false;
};
