#pragma once
// The embedded engine, once attached, catches SIGINT and SIGTERM and shuts itself down while the
// process runs on with every connection dead: a Ctrl-C or a kill of a batch let it run all its
// kernels and then fail to record any, and the desktop program failed at every later step. After
// each attach the two signals get back what the program inherited (by default: end the program at
// once, as they end any program). What was committed stays, since the database takes a kill at any
// moment, and the kernels the program started end with it.

#include <QSqlDatabase>

// Opens aDatabase on the engine; the stop signals are the program's again afterwards, opened or not.
bool OpenOnEngine(QSqlDatabase aDatabase);
// For a caller that attached through the engine's own interface.
void RestoreStopSignals();
