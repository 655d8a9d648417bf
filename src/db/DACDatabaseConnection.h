#pragma once
// The application-wide owner of the one database session. On request of the
// main window it opens the remembered file, another file, a new file made from
// the template, a copy of the open file, or closes the file. A new file
// replaces the open one only once it is connected.

#include "DACDatabase.h"
#include "Singleton.h"

#include <memory>

// The template of new databases for the program in aProgramDir: "../DatabaseTemplate/VadosDB.fdb"
// from it (the staging tree), else "../share/traxovados/DatabaseTemplate/VadosDB.fdb" (installed).
QString TemplateDBPathIn(const QString &aProgramDir);
// The folder with the engine's client library (a link to the system's): aProgramDir (the staging
// tree), else the installed parts folder "../lib/traxovados".
QString ClientDirIn(const QString &aProgramDir);
// The same for the running program.
QString ProgramTemplateDBPath();
QString ProgramClientDir();
// Makes aPath, made absolute, the program's last opened database, as File > Open leaves it: the
// start then opens it (or, when it is unusable, offers the choice naming the reason). A file given to
// the desktop program, e.g. by a double-click on it, arrives this way.
void RememberProgramDatabase(const QString &aPath);

enum TDBConnectionMode { cmLastOpened, cmOpenOther, cmCreateNew, cmSaveAs, cmClose };

class TDACDatabaseConnection : public TSingleton<TDACDatabaseConnection>
{
public:
    static constexpr const char *ClassName = "TDACDatabaseConnection";

    TDACDatabaseConnection();
    ~TDACDatabaseConnection();

    TDACDatabase &DACDatabase() const { return *FDACDatabase; }

    // Carries out one mode on the singleton; true when a (new) database is now
    // connected or the close was done, false when nothing changed.
    static bool GetDBConnection(TDBConnectionMode aMode, const QString &aApplicationName,
                                const QString &aDBDefaultNewName, const QString &aRegSoftwareSubPath,
                                const QString &aTemplateDBPath, const QString &aHKCUVarNameDB,
                                const QString &aUserName, const QString &aPassword, TDACServerDBType aDBType,
                                const QString &aRequiredDBName, const QString &aClientDir,
                                TDBBeforeCloseEvent aDBBeforeCloseEvent);

    // GetDBConnection with the values of this program: application and
    // required name "TRAXOVADOS", the settings "Terrasim\\TRAXOVADOS555" /
    // "theDatabase", the engine account, the embedded kind, the template and
    // the client library beside the program (ProgramTemplateDBPath, ProgramClientDir).
    static bool GetProgramDBConnection(TDBConnectionMode aMode, TDBBeforeCloseEvent aDBBeforeCloseEvent);

    // A session of its own on aPath with this program's values and the schema
    // update hook, for callers without the singleton (the command-line
    // program); nullptr when the update was refused.
    static std::unique_ptr<TDACDatabase> ConnectProgramSession(const QString &aPath);

private:
    // Connects a new session to aPath with the update hook; nothing when the
    // update was refused.
    static std::unique_ptr<TDACDatabase> ConnectNew(const QString &aPath, const QString &aApplicationName,
                                                    const QString &aUserName, const QString &aPassword,
                                                    TDACServerDBType aDBType, const QString &aClientDir);

    std::unique_ptr<TDACDatabase> FDACDatabase;
};
