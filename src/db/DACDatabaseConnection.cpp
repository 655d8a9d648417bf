/*
 * Opens, replaces and closes the application's one database session. A requested mode becomes a
 * path through the path provider, ConnectNew turns the path into a connected session, and only
 * then is the old session disconnected and its pointer replaced, so a cancelled or failed choice
 * leaves the open file connected. After a replacement, references taken earlier from DACDatabase()
 * are invalid and must be fetched again.
 */
#include "DACDatabaseConnection.h"

#include "DBFileHelpers.h"
#include "DBPathProvider.h"
#include "DBUpdate.h"
#include "EngineSettings.h"
#include "ProgramParts.h"
#include "RememberedDBPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString TemplateDBPathIn(const QString &aProgramDir)
{
    const QString file = QStringLiteral("DatabaseTemplate/VadosDB.fdb");
    return StagedOrInstalledPath(aProgramDir, QStringLiteral("../") + file,
                                 QStringLiteral("../share/traxovados/") + file);
}

// The search is for the library file, but its folder is returned. absolutePath() does not follow
// links, so the result is the folder of the link and not that of the system's library.
QString ClientDirIn(const QString &aProgramDir)
{
    const QString client = FirebirdClientLibraryName();
    return QFileInfo(StagedOrInstalledPath(aProgramDir, client, KInstalledPartsDir + client)).absolutePath();
}

QString ProgramTemplateDBPath()
{
    return TemplateDBPathIn(QCoreApplication::applicationDirPath());
}

QString ProgramClientDir()
{
    return ClientDirIn(QCoreApplication::applicationDirPath());
}

// The settings path and value name must stay equal to those in GetProgramDBConnection, or the next
// start looks elsewhere. The path is made absolute because a relative one would depend on the
// working directory of that start.
void RememberProgramDatabase(const QString &aPath)
{
    TRememberedDBPath(QStringLiteral("Terrasim\\TRAXOVADOS555"), QStringLiteral("theDatabase"))
        .Write(QFileInfo(aPath).absoluteFilePath());
}

// Starts with an unconnected session, so DACDatabase() can dereference the pointer at any time.
TDACDatabaseConnection::TDACDatabaseConnection() : FDACDatabase(std::make_unique<TDACDatabase>()) {}

TDACDatabaseConnection::~TDACDatabaseConnection() = default;

std::unique_ptr<TDACDatabase>
TDACDatabaseConnection::ConnectNew(const QString &aPath, const QString &aApplicationName,
                                   const QString &aUserName, const QString &aPassword,
                                   TDACServerDBType aDBType, const QString &aClientDir)
{
    // Shared, because std::function needs a copyable callable; the copy in the hook keeps the
    // update object alive as long as the hook is set.
    auto update = std::make_shared<TfrmDBUpdate>(aApplicationName, aPath);
    auto db = std::make_unique<TDACDatabase>();
    db->SetDBUpdater([update](TDACDatabase &aDB, int aVersion, bool aForce) {
        return update->UpdateDB(aDB, aVersion, aForce);
    });
    try {
        // The path also fills the host argument, which only the server kinds use.
        db->Connect(aDBType, aPath, aPath, aUserName, aPassword, false, aClientDir);
    } catch (const std::exception &error) {
        const QString message =
            QStringLiteral("Could not connect to database file\r\n\r\n\"%1\"\r\n\r\n(ErrorMessage = %2, "
                           "ErrorClass = %3)")
                .arg(aPath, ErrorMessageText(error), ErrorClassName(error));
        // A database error keeps its native code, class and engine text under the new message. Any
        // other exception is reduced to an ETraxoError, with its class named in the text.
        if (const auto *database = dynamic_cast<const EDatabaseError *>(&error))
            throw database->withMessage(message);
        throw ETraxoError(message);
    }
    db->SetDBUpdater(nullptr);
    // A refused update is told apart from an error: it gives nullptr, while errors leave as
    // exceptions.
    if (!db->Connected())
        return nullptr;
    return db;
}

bool TDACDatabaseConnection::GetDBConnection(
    TDBConnectionMode aMode, const QString &aApplicationName, const QString &aDBDefaultNewName,
    const QString &aRegSoftwareSubPath, const QString &aTemplateDBPath, const QString &aHKCUVarNameDB,
    const QString &aUserName, const QString &aPassword, TDACServerDBType aDBType,
    const QString &aRequiredDBName, const QString &aClientDir, TDBBeforeCloseEvent aDBBeforeCloseEvent)
{
    TDACDatabaseConnection &self = GetSingleton();
    TRAXO_ASSERT(
        aDBType == dtDBXInterBase || aDBType == dtDBXFirebirdEmbedded || aDBType == dtDBXOpenODBCMSAccess ||
            aDBType == dtFDFirebirdEmbedded,
        QStringLiteral("TDACDatabaseConnection.GetDBConnection : the database kind %1 has no files to choose")
            .arg(DACServerDBTypeName(aDBType)));
    // Refers to the session object, not to the pointer, so it must not be used after the move at
    // the end.
    TDACDatabase &current = *self.FDACDatabase;
    const bool connected = current.Connected();
    if (aMode == cmLastOpened && connected)
        throw ETraxoError(QStringLiteral("Internal error: cannot do cmLastOpened on a connected file"));
    if (aMode == cmSaveAs && !connected)
        throw ETraxoError(QStringLiteral("Internal error: cannot do cmSaveAs on a not connected file"));
    if (aMode == cmClose && !connected)
        throw ETraxoError(QStringLiteral("Internal error: cannot do cmClose on a not connected file"));

    // Set before either Disconnect() below, so the old session closes with this caller's handler.
    current.SetDBBeforeCloseEvent(aDBBeforeCloseEvent);
    TDBPathProvider provider(aApplicationName, aDBDefaultNewName, aRegSoftwareSubPath, aTemplateDBPath,
                             aHKCUVarNameDB, aUserName, aPassword, aDBType, aRequiredDBName, aClientDir);
    // The session object stays in place, unconnected, so a later mode can still ask it for its
    // state.
    if (aMode == cmClose) {
        current.Disconnect();
        provider.ClearLastOpened();
        return true;
    }

    std::unique_ptr<TDACDatabase> fresh;
    // Another round happens only after a refused update; an empty path returns and an exception
    // leaves the loop.
    while (!fresh) {
        QString path;
        switch (aMode) {
        case cmLastOpened:
            path = provider.GetLastOpened();
            break;
        case cmOpenOther:
            path = provider.OpenOther(connected ? current.DBPathOrig() : QString());
            break;
        case cmCreateNew:
            path = provider.CreateNew(connected ? current.DBPathOrig() : QString());
            break;
        case cmSaveAs:
            // The engine's file holds the current data, also when it is a working copy.
            path = provider.SaveAs(current.DBPath());
            break;
        default:
            // Reached only by a value without a case above, since cmClose has already returned.
            RaiseInternalError(QStringLiteral("A8EC2C1B-4BFF-4A28-9802-7E8B59C07216"));
        }
        // Compared with the file the user chose, because DBPath() may name a working copy and
        // would then not match the same choice.
        if (path.isEmpty() || (connected && SameDatabaseFile(path, current.DBPathOrig())))
            return false;
        fresh = ConnectNew(path, aApplicationName, aUserName, aPassword, aDBType, aClientDir);
        // Forgets the refused file first, as the next round asks for the last opened one again.
        if (!fresh && aMode == cmLastOpened)
            provider.ClearLastOpened();
    }

    current.Disconnect();
    // Given only now, so a session dropped inside the loop never carried the caller's handler.
    fresh->SetDBBeforeCloseEvent(aDBBeforeCloseEvent);
    self.FDACDatabase = std::move(fresh);
    return true;
}

bool TDACDatabaseConnection::GetProgramDBConnection(TDBConnectionMode aMode,
                                                    TDBBeforeCloseEvent aDBBeforeCloseEvent)
{
    const QString application = QStringLiteral("TRAXOVADOS");
    return GetDBConnection(aMode, application, application, QStringLiteral("Terrasim\\TRAXOVADOS555"),
                           ProgramTemplateDBPath(), QStringLiteral("theDatabase"), DefaultEngineUserName(),
                           DefaultEnginePassword(), dtFDFirebirdEmbedded, application, ProgramClientDir(),
                           std::move(aDBBeforeCloseEvent));
}

// The caller owns the session. No path provider takes part, so a refused update is not followed by
// the choice of another file.
std::unique_ptr<TDACDatabase> TDACDatabaseConnection::ConnectProgramSession(const QString &aPath)
{
    return ConnectNew(aPath, QStringLiteral("TRAXOVADOS"), DefaultEngineUserName(), DefaultEnginePassword(),
                      dtFDFirebirdEmbedded, ProgramClientDir());
}
