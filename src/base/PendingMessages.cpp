/*
 * Notes the time, then lets the user interface object process its waiting events.
 */
#include "PendingMessages.h"

#include "UserInteraction.h"

namespace
{
QDateTime GLastCall;
}

void ProcessPendingMessages()
{
    GLastCall = QDateTime::currentDateTime();
    UserInteraction().ProcessEvents();
}

QDateTime LastProcessPendingMessagesTime()
{
    return GLastCall;
}
