#pragma once
// The engine's full validation of a database file (every page, record and
// index), run inside this process as the engine's own repair tool runs it: an
// attachment that asks the engine to verify the file, read-only, then the
// engine's counts of what it found. No server is involved.

#include <QString>
#include <QStringList>

struct TDatabaseValidation {
    bool Clean = false;
    // What the engine reported, line by line: its counts of errors by kind, or why it could not read the
    // file.
    QStringList Findings;
};

// Validates aPath, which no other process may have open (EDatabaseError with a
// sentence saying so when one has). Nothing is repaired.
TDatabaseValidation ValidateDatabase(const QString &aPath, const QString &aUserName,
                                     const QString &aPassword);
