#pragma once
// The engine's full validation of a database file (every page and record),
// run through its services interface inside this process: no server.

#include <QString>
#include <QStringList>

struct TDatabaseValidation {
    bool Clean = false;
    // What the engine reported, line by line (its summary of errors, or why it could not read the file).
    QStringList Findings;
};

// Validates aPath, which no other process may have open (EDatabaseError with a
// sentence saying so when one has). Nothing is repaired.
TDatabaseValidation ValidateDatabase(const QString &aPath, const QString &aUserName,
                                     const QString &aPassword);
