/*
 * Lets the headless base class handle the message and give its answer, which FAnswerYes then
 * replaces by Yes, or by OK where Yes is not offered.
 */
#include "CliUserInteraction.h"

TMessageButton TCliUserInteraction::ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                                                TMessageButton aDefault)
{
    TMessageButton answer = THeadlessUserInteraction::ShowMessage(aKind, aText, aButtons, aDefault);
    if (FAnswerYes) {
        if (aButtons.testFlag(mbYes))
            answer = mbYes;
        else if (aButtons.testFlag(mbOK))
            answer = mbOK;
    }
    return answer;
}
