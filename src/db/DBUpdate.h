#pragma once
// The schema-update decision made right after a database file is connected:
// the current version opens, a newer one is refused, an older one is brought
// up to date by the known update steps after a dated backup copy, with a log
// window the user closes at the end. It shows nothing itself: messages go
// through the user-interaction interface and the log through DBForms.h.

#include <QString>
#include <QStringList>

#include <vector>

class TDACDatabase;

// The schema version this program works with.
constexpr int CurrentDBSchemaVersion = 109;

struct TDBUpdateStep {
    int FromVersion;
    int ToVersion;
    QString Caption;
    QStringList Script;
};

// An update script from a file of SQL statements each ending in ";" at a line end, with "/* */"
// comments: every statement followed by "<EXECUTE>".
QStringList UpdateScriptOfSQL(const QString &aSQL);

// The known update steps, in the order they run.
const std::vector<TDBUpdateStep> &DBUpdateSteps();

class TfrmDBUpdate
{
public:
    TfrmDBUpdate(const QString &aApplicationTitle, const QString &aDBPath);

    // The update hook of a new session; false means the connection must not be kept.
    bool UpdateDB(TDACDatabase &aDB, int aCurrentDBVersion, bool aForceUpdates);

    QString ApplicationTitle() const { return FApplicationTitle; }
    void SetApplicationTitle(const QString &aTitle) { FApplicationTitle = aTitle; }
    QString DBPath() const { return FDBPath; }
    void SetDBPath(const QString &aPath) { FDBPath = aPath; }

private:
    // Whether the user lets an older file be updated.
    bool AgreesToUpdate(int aCurrentDBVersion, bool aForceUpdates) const;

    QString FApplicationTitle;
    QString FDBPath;
};
