#pragma once
// What /proc says of a process the test started or saw started.

#include <QtGlobal>

// False once the process is gone or a zombie (ended, not yet reaped by whoever adopted it).
bool ProcessRunning(qint64 aPid);
// Waits up to aSeconds for the process to end; true when it has.
bool ProcessEndsWithin(qint64 aPid, int aSeconds);
