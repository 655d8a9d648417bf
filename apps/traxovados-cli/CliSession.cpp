/*
 * Opens a database for one command and closes it again in the reverse order. The constructor
 * checks the file, starts the substance library if asked, connects, and then hands the connection
 * to the data module; a failure on the way raises. UseProject then makes a project current before
 * a command works on its runs. A failed disconnect cannot leave the destructor, so it is printed
 * and kept in a process-wide flag that ClosingFailed reads.
 */
#include "CliSession.h"

#include "CliCommand.h"
#include "DBFileHelpers.h"

#include "DACDatabaseConnection.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "ExecutablePaths.h"
#include "KEMOInterface.h"
#include "KEMOStartup.h"
#include "VersionInfo.h"

#include <QFileInfo>

namespace
{

bool GClosingFailed = false;

} // namespace

TCliSession::TCliSession(const QString &aDBPath, bool aWithLibrary)
{
    if (aDBPath.isEmpty())
        throw ETraxoError(QStringLiteral("No database given; name one with --database FILE.fdb"));
    if (!QFileInfo(aDBPath).isFile())
        throw ETraxoError(QStringLiteral("The database \"%1\" does not exist; create it with create-database")
                              .arg(aDBPath));
    TKEMOInterface *library = nullptr;
    if (aWithLibrary) {
        if (!InitializeKEMO(ProgramDir()))
            throw EAbort();
        // Marks the library as this session's to destroy; a session opened without it leaves the
        // singleton alone.
        FOwnsLibrary = true;
        library = &TKEMOInterface::GetSingleton();
    }
    FDB = TDACDatabaseConnection::ConnectProgramSession(QFileInfo(aDBPath).absoluteFilePath());
    if (!FDB)
        throw ETraxoError(
            QStringLiteral("The database \"%1\" was not opened: its update was declined").arg(aDBPath));
    FDM = std::make_unique<TdmVados>(library);
    FDM->SetDB(FDB->FDDatabase(), FDB->DBPathOrig());
}

TCliSession::~TCliSession()
{
    // The data module works on the connection's database, so it goes before the disconnect.
    FDM.reset();
    if (FDB) {
        try {
            FDB->Disconnect();
        } catch (const std::exception &error) {
            GClosingFailed = true;
            PrintError(ErrorMessageText(error).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
    }
    if (FOwnsLibrary && TKEMOInterface::Created())
        TKEMOInterface::DestroySingleton();
}

bool TCliSession::ClosingFailed()
{
    return GClosingFailed;
}

QString TCliSession::DBPath() const
{
    return FDM->getdbDirFileNameExt();
}

int TCliSession::UseProject(int aProjectID)
{
    int projectID = aProjectID;
    // Any negative id, not just -1, means the stored last project.
    if (projectID < 0) {
        TTableDataset &last = FDM->Table(QStringLiteral("PROJECTLAST"));
        FDM->OpenOrRefresh(last);
        if (last.IsEmpty())
            throw ETraxoError(QStringLiteral("No last project is stored; name one with --project ID"));
        projectID = last.AsInteger(QStringLiteral("PROJECTID"));
    }
    TTableDataset &projects = FDM->Table(QStringLiteral("PROJECTS"));
    FDM->OpenOrRefresh(projects);
    if (!projects.Locate(QStringLiteral("PROJECTID"), projectID))
        throw ETraxoError(
            QStringLiteral("There is no project %1; the command \"projects\" lists them").arg(projectID));
    // Refreshed after Locate has moved to the project, because the runs shown follow the current
    // project.
    FDM->OpenOrRefresh(FDM->Table(QStringLiteral("RUNS")));
    return projectID;
}
