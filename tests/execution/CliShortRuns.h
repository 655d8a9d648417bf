#pragma once
// Short runs in the last project (1) of a database the command-line program works on, made in the
// test's process through the data module as a user makes them, on the staged substance library.

#include <QList>
#include <QString>

// aCount new runs named "run 1" .. "run N", not selected; returns their ids.
QList<int> AddShortRuns(const QString &aDatabase, int aCount);
