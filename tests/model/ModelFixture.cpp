/*
 * Builds and takes down the state that the model tests share, and gives them a way to the database
 * beside the datasets. SetUp binds a new data module to the session the base class has set up;
 * Scalar and Exec then run plain SQL on that same session, and OpenRunsOf moves the datasets to
 * one project. A failing statement is recorded as a test failure, but the test itself goes on.
 */
#include "ModelFixture.h"

#include "DACErrors.h"

#include <QSqlError>

void ModelTest::SetUp()
{
    TemplateSessionTest::SetUp();
    FDM = std::make_unique<TdmVados>();
    FDM->SetDB(FDB.FDDatabase(), FPath);
}

void ModelTest::TearDown()
{
    // The module goes first, before the base class takes down the session it was bound to.
    FDM.reset();
    TemplateSessionTest::TearDown();
}

QVariant ModelTest::Scalar(const QString &aSql)
{
    QSqlQuery query(FDB.FDDatabase());
    // A statement that runs but yields no row is a failure too; the caller then gets an invalid
    // QVariant, which toInt turns into 0.
    if (!query.exec(aSql) || !query.next()) {
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.value(0);
}

void ModelTest::Exec(const QString &aSql)
{
    QSqlQuery query(FDB.FDDatabase());
    if (!query.exec(aSql))
        ADD_FAILURE() << aSql.toStdString() << ": " << query.lastError().text().toStdString();
}

void ModelTest::AddProjectWithRuns(int aProjectID, int aFirstRunID, int aRuns)
{
    Exec(QStringLiteral(
             "INSERT INTO PROJECTS (PROJECTID, DESCRIPTION, LOCKED) VALUES (%1, 'Project %1', 'No')")
             .arg(aProjectID));
    for (int run = aFirstRunID; run < aFirstRunID + aRuns; ++run)
        Exec(QStringLiteral(
                 "INSERT INTO RUNS (RUNID, PROJECTID, NAME, SUBSTANCEASS, OPTEXPOSURETYPECODE, OPTDELTIMEVT, "
                 "DELTIMPRN, DELTIMQOLMIN, DELTIMQOLMAX, THETATOL, ZTGT, GWLTOL, MAXITQOL, PREHEAWETDRYMIN, "
                 "ZGRWLEVSTA, DIFTEM, FACPRC, FACEVP, INTPOSTAPP, FREF, ZEADTOP, ZEADBOT, DISABLERESULTS, "
                 "RESULTSSUMMARY, RESULTSDETAILED, RESULTSREPORT) VALUES (%1, %2, 'Run %1', 'Parent', "
                 "'OTHER', "
                 "'NoRepeat', 1, 0.00001, 0.2, 0.001, 1, 1, 30, 0.2, -100, 0, 1, 1, 0, 1, 0, 0.2, 'Yes', "
                 "'Available', 'Available', 'Yes')")
                 .arg(run)
                 .arg(aProjectID));
}

TTableDataset &ModelTest::OpenRunsOf(int aProjectID)
{
    TTableDataset &projects = T("PROJECTS");
    FDM->OpenOrRefresh(projects);
    EXPECT_TRUE(projects.Locate(QStringLiteral("PROJECTID"), aProjectID));
    TTableDataset &runs = T("RUNS");
    FDM->OpenOrRefresh(runs);
    return runs;
}
