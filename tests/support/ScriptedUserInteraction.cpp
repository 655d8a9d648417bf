/*
 * Stands in for the user: the constructor swaps the double in for the current implementation, and
 * the destructor puts the former one back and reports whatever the script left over. Messages and
 * file dialogs take their answers from two separate queues and are recorded with the answer given.
 * Progress calls write to the last started report. Problems are reported through ADD_FAILURE,
 * which does not stop the test, so the code under test still gets a return value and runs on.
 */
#include "ScriptedUserInteraction.h"

#include <gtest/gtest.h>

#include <algorithm>

TScriptedUserInteraction::TScriptedUserInteraction() : FPrevious(&UserInteraction())
{
    SetUserInteraction(this);
}

TScriptedUserInteraction::~TScriptedUserInteraction()
{
    // Doubles can be nested as long as they end in reverse order, since each one restores the
    // implementation it found.
    SetUserInteraction(FPrevious);
    for (TMessageButton answer : FAnswers)
        ADD_FAILURE() << "Queued answer " << MessageButtonName(answer).toStdString()
                      << " was never asked for";
    for (const QString &path : FFiles)
        ADD_FAILURE() << "Queued file \"" << path.toStdString() << "\" was never asked for";
    if (FBusyDepth != 0)
        ADD_FAILURE() << "Busy cursor left on (" << FBusyDepth << " begins without an end)";
}

void TScriptedUserInteraction::QueueAnswer(TMessageButton aButton)
{
    FAnswers.enqueue(aButton);
}

void TScriptedUserInteraction::QueueFile(const QString &aPath)
{
    FFiles.enqueue(aPath);
}

QStringList TScriptedUserInteraction::MessageTexts() const
{
    QStringList texts;
    for (const TRecordedMessage &message : FMessages)
        texts << message.Text;
    return texts;
}

int TScriptedUserInteraction::CountOf(TMessageKind aKind) const
{
    return int(std::count_if(FMessages.cbegin(), FMessages.cend(),
                             [aKind](const TRecordedMessage &aMessage) { return aMessage.Kind == aKind; }));
}

// FBusyDepth is kept, because cursors still on have yet to be ended, and so is the choice to
// answer by default.
void TScriptedUserInteraction::Clear()
{
    FAnswers.clear();
    FFiles.clear();
    FMessages.clear();
    FFileRequests.clear();
    FProgress.clear();
    FBusyCount = 0;
    FProcessEventsCount = 0;
    FCancelAt = -1;
}

TMessageButton TScriptedUserInteraction::ShowMessage(TMessageKind aKind, const QString &aText,
                                                     TMessageButtons aButtons, TMessageButton aDefault)
{
    TMessageButton answer = DefaultAnswer(aButtons, aDefault);
    // A button set equal to the answer alone leaves nothing to choose and takes nothing from the
    // queue; mbNo together with a second button is a question.
    const bool isQuestion = aButtons != TMessageButtons(answer);
    if (isQuestion) {
        if (FAnswers.isEmpty()) {
            if (!FAnswerByDefault)
                ADD_FAILURE() << "Unexpected question without a queued answer: \"" << aText.toStdString() << "\"";
        } else {
            answer = FAnswers.dequeue();
            // A button that was not offered is still returned and recorded after the failure.
            if (!aButtons.testFlag(answer))
                ADD_FAILURE() << "Queued answer " << MessageButtonName(answer).toStdString()
                              << " is not among the buttons of \"" << aText.toStdString() << "\"";
        }
    }
    FMessages.append({aKind, aText, aButtons, aDefault, answer});
    return answer;
}

QString TScriptedUserInteraction::ChooseFile(bool aSave, const TFileDialogRequest &aRequest)
{
    QString answer;
    // Queued files go first even when answering by default; the empty result stands for a
    // cancelled dialog.
    if (FFiles.isEmpty() && FAnswerByDefault)
        answer.clear();
    else if (FFiles.isEmpty())
        ADD_FAILURE() << "Unexpected " << (aSave ? "save" : "open") << " dialog without a queued file: \""
                      << aRequest.Caption.toStdString() << "\"";
    else
        answer = FFiles.dequeue();
    FFileRequests.append({aSave, aRequest, answer});
    return answer;
}

QString TScriptedUserInteraction::ChooseOpenFile(const TFileDialogRequest &aRequest)
{
    return ChooseFile(false, aRequest);
}

QString TScriptedUserInteraction::ChooseSaveFile(const TFileDialogRequest &aRequest)
{
    return ChooseFile(true, aRequest);
}

void TScriptedUserInteraction::BeginBusyCursor()
{
    ++FBusyDepth;
    ++FBusyCount;
}

void TScriptedUserInteraction::EndBusyCursor()
{
    if (FBusyDepth == 0)
        ADD_FAILURE() << "Busy cursor ended more often than begun";
    else
        --FBusyDepth;
}

void TScriptedUserInteraction::ProgressStart(const QString &aCaption, int aTotal)
{
    FProgress.append({aCaption, aTotal, {}, {}, false});
}

bool TScriptedUserInteraction::ProgressStep(int aPosition)
{
    if (FProgress.isEmpty() || FProgress.last().Finished) {
        ADD_FAILURE() << "Progress step " << aPosition << " without a started progress report";
        // True lets the caller carry on after the failure, as if nobody had cancelled.
        return true;
    }
    FProgress.last().Positions.append(aPosition);
    // After CancelProgressAt(5), step 4 returns true and steps 5 and up return false; a negative
    // FCancelAt never cancels. The refused position is recorded as well.
    return FCancelAt < 0 || aPosition < FCancelAt;
}

void TScriptedUserInteraction::ProgressText(const QString &aText)
{
    if (FProgress.isEmpty() || FProgress.last().Finished) {
        ADD_FAILURE() << "Progress text \"" << aText.toStdString() << "\" without a started progress report";
        return;
    }
    FProgress.last().Texts.append(aText);
}

void TScriptedUserInteraction::ProgressFinish()
{
    if (FProgress.isEmpty() || FProgress.last().Finished)
        ADD_FAILURE() << "Progress finished without being started";
    else
        FProgress.last().Finished = true;
}
