#pragma once
// What a run must have before its input file can be written. Without these
// the writer ends in an assertion or writes a file the kernel cannot use, so
// Calculate checks every selected run first and names all that fail at once.

#include <QList>
#include <QStringList>

class TdmVados;

// One line per failing run, "Run <id> "<name>": <what is missing>; ...", in
// aRunIDs order. aKnownSubstanceGUIDs are the library's substances.
QStringList RunInputProblems(TdmVados &aDM, const QList<int> &aRunIDs, const QStringList &aKnownSubstanceGUIDs);
