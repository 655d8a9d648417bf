#pragma once
// Long loops of the core call ProcessPendingMessages between steps so the
// window stays responsive; the time of the latest call is kept for whoever
// wants to know how long the user interface has been starved.

#include <QDateTime>

void ProcessPendingMessages();
// The moment of the latest call; invalid before the first.
QDateTime LastProcessPendingMessagesTime();
