#pragma once
// The engine's full validation of a database file (every page and record),
// run through its services interface inside this process: no server.

#include <QString>
#include <QStringList>

struct TDatabaseValidation {
    // No error: the engine found nothing, or only warnings.
    bool Clean = false;
    // What the engine reported, line by line (its summary, or why it could not read the file).
    QStringList Findings;
    // Warnings only: pages an interrupted transaction had taken and left unused, which the engine
    // gives back when it needs them; they are not damage.
    bool OnlyWarnings = false;
};

// Validates aPath, which no other process may have open (EDatabaseError with a
// sentence saying so when one has). Nothing is repaired.
TDatabaseValidation ValidateDatabase(const QString &aPath, const QString &aUserName,
                                     const QString &aPassword);
