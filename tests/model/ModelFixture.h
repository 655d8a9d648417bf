#pragma once
// A fresh template copy with a session, a data module bound to it, and the
// scripted user-interaction double; plus small helpers that read the file
// directly, so tests check what was written and not what the dataset thinks.

#include "DataModule.h"
#include "ExpectError.h"
#include "TemplateCopy.h"

#include <QSqlQuery>

#include <memory>

class ModelTest : public TemplateSessionTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of the first row of aSql.
    QVariant Scalar(const QString &aSql);
    int Count(const QString &aTableAndWhere)
    {
        return Scalar("SELECT COUNT(*) FROM " + aTableAndWhere).toInt();
    }
    void Exec(const QString &aSql);

    // A project of its own with aRuns runs inserted by SQL (ids from aFirstRunID), valid for posting.
    void AddProjectWithRuns(int aProjectID, int aFirstRunID, int aRuns);
    // Opens PROJECTS and RUNS on aProjectID (and its first run).
    TTableDataset &OpenRunsOf(int aProjectID);

    TTableDataset &T(const char *aTable) { return FDM->Table(QLatin1String(aTable)); }

    std::unique_ptr<TdmVados> FDM;
};
