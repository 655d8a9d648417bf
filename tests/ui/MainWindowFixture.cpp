/*
 * Gives the main window tests a private database copy, a substance library and a window that can
 * be started and torn down for each test. SetUp writes the settings first and then starts the
 * library. A test next adds its rows through short sessions of its own, and after that creates the
 * window on the same file. Value reads through the window's connection and so needs a window,
 * while the insert helpers work without one. TearDown removes the window before whatever
 * singletons are left.
 */
#include "MainWindowFixture.h"

#include "DataModule.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KEMOStartup.h"
#include "KemoFixture.h"
#include "RememberedDBPath.h"
#include "RunFolders.h"
#include "ScopedEnv.h"
#include "ShortRun.h"
#include "TemplateCopy.h"
#include "VersionInfo.h"

#include <QApplication>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

void MainWindowTest::SetUp()
{
    // The copy lies in the test's own folder, so the template stays unchanged whatever a test
    // writes.
    FPath = CopyTemplate(FDir.FilePath(QStringLiteral("Main.fdb")));
    RememberDatabase(FPath);
    // Old settings are cleared before the two values below are set, and both must be in place
    // before InitializeKEMO is called.
    ClearKEMOSettings();
    SetUserSetting(KEMOConstants::DBValueName, FDir.FilePath(QStringLiteral("library/kemo.sqlite")));
    SetUserSetting(KEMOConstants::DLLValueName, StagedLibraryPath());
    TVersionInfo::CreateSingleton();
    ASSERT_TRUE(InitializeKEMO(StagedProgramFolder()));
}

// Sets up a user without a remembered database or library settings, so InitializeKEMO has to find
// its own defaults.
void MainWindowNewUserTest::SetUp()
{
    FPath = CopyTemplate(FDir.FilePath(QStringLiteral("Main.fdb")));
    QSettings(QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"))
        .remove(QStringLiteral("theDatabase"));
    ClearKEMOSettings();
    // Points the user's data folder into the temporary one before the library starts. It is held
    // in a member so that it lasts for the whole test, not just for SetUp.
    FDataHome =
        std::make_unique<TScopedEnv>("XDG_DATA_HOME", FDir.FilePath(QStringLiteral("data")).toLocal8Bit());
    TVersionInfo::CreateSingleton();
    ASSERT_TRUE(InitializeKEMO(StagedProgramFolder())) << FUi.MessageTexts().join(' ').toStdString();
}

void MainWindowTest::TearDown()
{
    // Goes first because the window destroys singletons itself. The Created() checks below then
    // handle both cases: a window that has already removed them, and a test that never made one.
    FWindow.reset(); // destroys the connection, library and version singletons
    if (TKEMOInterface::Created())
        TKEMOInterface::DestroySingleton();
    if (TKEMORegistry::Created())
        TKEMORegistry::DestroySingleton();
    if (TVersionInfo::Created())
        TVersionInfo::DestroySingleton();
}

void MainWindowTest::RememberDatabase(const QString &aPath)
{
    TRememberedDBPath(QStringLiteral("Terrasim\\TRAXOVADOS555"), QStringLiteral("theDatabase")).Write(aPath);
}

TfrmMain &MainWindowTest::CreateWindow()
{
    TMainWindowPaths paths;
    paths.TemplateDBPath = TemplateDatabasePath();
    paths.ClientDir.clear(); // the test programs' folder has no client library link
    FWindow = std::make_unique<TfrmMain>(paths);
    return *FWindow;
}

// Waits up to 50 times 10 ms, about half a second, for the activation that follows show(). The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
TfrmMain &MainWindowTest::StartWindow()
{
    TfrmMain &window = CreateWindow();
    EXPECT_TRUE(window.CanStart()) << FUi.MessageTexts().join(QStringLiteral(" | ")).toStdString();
    window.show();
    for (int i = 0; i < 50 && !window.FormActivated(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(window.FormActivated());
    return window;
}

// Uses a session of its own and disconnects before returning, so it can prepare the file before a
// window opens it.
void MainWindowTest::ExecOnCopy(const QStringList &aStatements)
{
    TDACDatabase db;
    ConnectSession(db, FPath);
    for (const QString &statement : aStatements)
        db.ExecuteDirect(statement);
    db.Disconnect();
}

// The description goes into the statement as it is, so it must not contain a single quote.
QString MainWindowTest::InsertProjectSql(int aProjectID, const QString &aDescription)
{
    return QStringLiteral("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (%1, '%2', 'No')")
        .arg(aProjectID)
        .arg(aDescription);
}

// The keys are column names of RUNS, ready for InsertRow, and a test can overwrite single values
// first. aResults fills both result columns and also decides the report flag: "Available" gives
// "Yes", any other text "No".
QVariantMap MainWindowTest::RunRow(int aRunID, int aProjectID, const QString &aResults,
                                   const QString &aSubstanceGUID, const QString &aChecksum)
{
    return {{"RUNID", aRunID},
            {"PROJECTID", aProjectID},
            {"NAME", QStringLiteral("Run %1").arg(aRunID)},
            {"SUBSTANCEASS", "Parent"},
            {"OPTEXPOSURETYPECODE", "OTHER"},
            {"OPTDELTIMEVT", "NoRepeat"},
            {"DELTIMPRN", 1},
            {"DELTIMQOLMIN", 0.00001},
            {"DELTIMQOLMAX", 0.2},
            {"THETATOL", 0.001},
            {"ZTGT", 1},
            {"GWLTOL", 1},
            {"MAXITQOL", 30},
            {"PREHEAWETDRYMIN", 0.2},
            {"ZGRWLEVSTA", -100},
            {"DIFTEM", 0},
            {"FACPRC", 1},
            {"FACEVP", 1},
            {"INTPOSTAPP", 0},
            {"FREF", 1},
            {"ZEADTOP", 0},
            {"ZEADBOT", 0.2},
            {"DISABLERESULTS", "Yes"},
            {"SELECTEDFOREXECUTION", "Yes"},
            {"RESULTSSUMMARY", aResults},
            {"RESULTSDETAILED", aResults},
            {"RESULTSREPORT", aResults == QLatin1String("Available") ? "Yes" : "No"},
            {"SUBSTANCEGUID", aSubstanceGUID},
            {"SUBSTANCECHECKSUM", aChecksum},
            {"MODIFICATIONDATE", QDate(2026, 2, 3)},
            // The rest as a new run starts.
            {"ISRESTRICTEDRUN", "No"},
            {"CULTIVATIONSEQUENCECODE", "No"},
            {"APPLICATIONSCHEMECODE", "No"},
            {"IRRIGATIONSCHEMECODE", "No"},
            {"DEPOSITIONSCHEMECODE", "No"},
            {"TILLAGESCHEMECODE", "EMG_30"},
            {"DETAILEDOUTPUT", "Yes"},
            {"PRINTCUMULATIVES", "Yes"},
            {"OPTDELTIMPRNCODE", "Other"},
            {"OPTDATEFORMATCODE", "DaysFromSta"},
            {"OPTHYD", "OnLine"},
            {"OPTHYSTERESISCODE", "No"},
            {"OPTOUTPUTDEPTHTYPECODE", "Other"},
            {"REALFORMAT", "G12.4"},
            {"ANNUALTEM", -99},
            {"CREATIONDATE", QDate(2026, 2, 3)}};
}

namespace
{

void InsertRow(TDACDatabase &aDB, const QVariantMap &aRow)
{
    QSqlQuery insert(aDB.FDDatabase());
    // A QVariantMap lists its keys in sorted order, and the values are bound in that same order,
    // so each one meets its column. A row with RUNID and NAME becomes "(NAME,RUNID) VALUES (?,?)".
    const QStringList columns = aRow.keys();
    insert.prepare(
        QStringLiteral("INSERT INTO RUNS (%1) VALUES (%2)")
            .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(',')));
    for (const QString &column : columns)
        insert.addBindValue(aRow.value(column));
    // Records the failure and goes on, so the remaining rows are still inserted.
    if (!insert.exec())
        ADD_FAILURE() << insert.lastError().text().toStdString();
}

} // namespace

void MainWindowTest::InsertRuns(const QList<QVariantMap> &aRows)
{
    TDACDatabase db;
    ConnectSession(db, FPath);
    for (const QVariantMap &row : aRows)
        InsertRow(db, row);
    db.Disconnect();
}

void MainWindowTest::InsertShortRun(int aRunID, int aProjectID, const QString &aSubstanceGUID)
{
    TDACDatabase db;
    ConnectSession(db, FPath);
    // Needs the library to be running, as the checksum stored with the run is taken from it.
    QVariantMap row = RunRow(aRunID, aProjectID, QStringLiteral("NotAvailable"), aSubstanceGUID,
                             TKEMOInterface::GetSingleton().GetSubstanceChecksumByGUID(aSubstanceGUID));
    // Inserting a map replaces values under equal keys, so the short run's own values win over the
    // general ones from RunRow. The order of these two steps matters.
    row.insert(ShortMaizeRunValues(db.FDDatabase(), QStringLiteral("Short maize run"), aSubstanceGUID));
    InsertRow(db, row);
    db.Disconnect();
}

// Returns the first column of the first row. A query that fails or finds no row counts as a test
// failure and gives an invalid QVariant.
QVariant WindowValue(const TfrmMain &aWindow, const QString &aSql)
{
    QSqlQuery query(aWindow.DataModule()->GetFDConnection());
    if (!query.exec(aSql) || !query.next()) {
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

QVariant MainWindowTest::Value(const QString &aSql)
{
    // The window must have been created before, as the pointer is used without a check.
    return WindowValue(*FWindow, aSql);
}

QString MainWindowTest::WriteRunFile(int aRunID, const QString &aName, const QByteArray &aText)
{
    // The name is appended directly, so the folder has to end with a separator. It must also
    // exist, because opening a QFile creates no folders.
    const QString path = RunDir(FPath, aRunID) + aName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(aText);
    return path;
}

// Each "* VADOS REPORT:" line opens a named section and the lines after it are its content: here a
// header and a leaching value.
QByteArray SummaryWithReport()
{
    return "* Summary of the run\r\n"
           "* VADOS REPORT: Header\r\n"
           "Run of the test\r\n"
           "* VADOS REPORT: Leaching\r\n"
           "0.001\r\n";
}

QString FirstStandardSubstanceGUID()
{
    TKEMOStringList list;
    TKEMOInterface::GetSingleton().GetSubstancesGUIDList(false, true, list);
    EXPECT_FALSE(list.IsEmpty()) << "the standard substances were not imported";
    // An empty list gives an empty string, so index 0 is not read when nothing was imported.
    return list.IsEmpty() ? QString() : list.Strings(0);
}
