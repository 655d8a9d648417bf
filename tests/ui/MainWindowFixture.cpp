#include "MainWindowFixture.h"

#include "DataModule.h"
#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KEMOStartup.h"
#include "KemoFixture.h"
#include "RememberedDBPath.h"
#include "RunFolders.h"
#include "TemplateCopy.h"
#include "VersionInfo.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

void MainWindowTest::SetUp()
{
    FPath = CopyTemplate(FDir.FilePath(QStringLiteral("Main.fdb")));
    RememberDatabase(FPath);
    ClearKEMOSettings();
    SetUserSetting(KEMOConstants::DBValueName, FDir.FilePath(QStringLiteral("library/kemo.sqlite")));
    SetUserSetting(KEMOConstants::DLLValueName, StagedLibraryPath());
    TVersionInfo::CreateSingleton();
    ASSERT_TRUE(InitializeKEMO(StagedProgramFolder()));
}

void MainWindowTest::TearDown()
{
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

void MainWindowTest::ExecOnCopy(const QStringList &aStatements)
{
    TDACDatabase db;
    ConnectSession(db, FPath);
    for (const QString &statement : aStatements)
        db.ExecuteDirect(statement);
    db.Disconnect();
}

QString MainWindowTest::InsertProjectSql(int aProjectID, const QString &aDescription)
{
    return QStringLiteral("INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (%1, '%2', 'No')")
        .arg(aProjectID)
        .arg(aDescription);
}

QString MainWindowTest::InsertRunSql(int aRunID, int aProjectID, const QString &aResults,
                                     const QString &aSubstanceGUID, const QString &aChecksum)
{
    const QString report = aResults == QLatin1String("Available") ? QStringLiteral("Yes") : QStringLiteral("No");
    return QStringLiteral(
               "INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, OPTEXPOSURETYPECODE, OPTDELTIMEVT, "
               "DELTIMPRN, DELTIMQOLMIN, DELTIMQOLMAX, THETATOL, ZTGT, GWLTOL, MAXITQOL, PREHEAWETDRYMIN, "
               "ZGRWLEVSTA, DIFTEM, FACPRC, FACEVP, INTPOSTAPP, FREF, ZEADTOP, ZEADBOT, DISABLERESULTS, "
               "SELECTEDFOREXECUTION, RESULTSSUMMARY, RESULTSDETAILED, RESULTSREPORT, SUBSTANCEGUID, "
               "SUBSTANCECHECKSUM, MODIFICATIONDATE) VALUES (%1, %2, 'Run %1', 'Parent', 'OTHER', "
               "'NoRepeat', 1, 0.00001, 0.2, 0.001, 1, 1, 30, 0.2, -100, 0, 1, 1, 0, 1, 0, 0.2, 'Yes', 'Yes', "
               "'%3', '%3', '%4', '%5', '%6', '2026-02-03')")
        .arg(aRunID)
        .arg(aProjectID)
        .arg(aResults, report, aSubstanceGUID, aChecksum);
}

QVariant MainWindowTest::Value(const QString &aSql)
{
    QSqlQuery query(FWindow->DataModule()->GetFDConnection());
    if (!query.exec(aSql) || !query.next()) {
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

QString MainWindowTest::WriteRunFile(int aRunID, const QString &aName, const QByteArray &aText)
{
    const QString path = RunDir(FPath, aRunID) + aName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(aText);
    return path;
}

QByteArray SummaryWithReport()
{
    return "* Summary of the run\r\n"
           "* VADOS REPORT: Header\r\n"
           "Run of the test\r\n"
           "* VADOS REPORT: Leaching\r\n"
           "0.001\r\n";
}
