#pragma once
// One database opened for a command: the session with its busy file, the data
// module, and on request the substance library. The project a command works on
// is made current in the Projects table, so the Runs table shows its runs.

#include <QString>

#include <memory>

class TDACDatabase;
class TdmVados;

class TCliSession
{
public:
    // Opens aDBPath; aWithLibrary also starts the substance library (as the
    // program does at start, with the standard substances). Raises with a
    // message on failure.
    TCliSession(const QString &aDBPath, bool aWithLibrary);
    ~TCliSession();
    TCliSession(const TCliSession &) = delete;
    TCliSession &operator=(const TCliSession &) = delete;

    TdmVados &DM() { return *FDM; }
    QString DBPath() const;

    // Makes project aProjectID current, or ProjectLast's project when it is -1
    // (ProjectLast itself is not changed). Returns the project's id; raises
    // when it does not exist.
    int UseProject(int aProjectID);

    // Whether closing a session failed in this process (a working copy that
    // could not be copied back, say): the command's work is not in the
    // database file then, and the program must not end as done.
    static bool ClosingFailed();

private:
    std::unique_ptr<TDACDatabase> FDB;
    std::unique_ptr<TdmVados> FDM;
    bool FOwnsLibrary = false;
};
