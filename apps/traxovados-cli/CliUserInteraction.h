#pragma once
// The user-interaction interface for a terminal: every message goes to stderr
// with its kind; a question gets its default answer, or Yes/OK with --yes; no
// file is ever chosen.

#include "UserInteraction.h"

class TCliUserInteraction : public THeadlessUserInteraction
{
public:
    explicit TCliUserInteraction(bool aAnswerYes) : FAnswerYes(aAnswerYes) {}

    TMessageButton ShowMessage(TMessageKind aKind, const QString &aText, TMessageButtons aButtons,
                               TMessageButton aDefault) override;

private:
    bool FAnswerYes;
};
