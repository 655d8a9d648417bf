/*
 * Fills a database with short maize runs by driving the data module inside the test process. The
 * substance library is started first, because the data module and the substance's GUID depend on
 * it. Each run is appended, given its values and posted, and its id is read back afterwards. Data
 * module, session and library are then taken down in that order, so a child process can work on
 * the database next.
 */
#include "CliShortRuns.h"

#include "CliFixture.h"
#include "DataModule.h"
#include "KEMOInterface.h"
#include "KEMOStartup.h"
#include "ScriptedUserInteraction.h"
#include "ShortRun.h"
#include "TemplateCopy.h"

#include <gtest/gtest.h>

QList<int> AddShortRuns(const QString &aDatabase, int aCount)
{
    EXPECT_TRUE(InitializeKEMO(StageBin()));
    TKEMOInterface &library = TKEMOInterface::GetSingleton();
    const QString guid = library.GetGUIDBySubstanceCode("SAMPLIFEN");
    QList<int> runIDs;
    {
        TScriptedUserInteraction ui;
        TDACDatabase session;
        ConnectSession(session, aDatabase);
        {
            TdmVados dm(&library);
            dm.SetDB(session.FDDatabase(), aDatabase);
            TTableDataset &projects = dm.Table("PROJECTS");
            dm.OpenOrRefresh(projects);
            EXPECT_TRUE(projects.Locate("PROJECTID", 1));
            TTableDataset &runs = dm.Table("RUNS");
            dm.OpenOrRefresh(runs);
            for (int index = 1; index <= aCount; ++index) {
                runs.Append();
                const QVariantMap values =
                    ShortMaizeRunValues(session.FDDatabase(), QStringLiteral("run %1").arg(index), guid);
                for (auto value = values.cbegin(); value != values.cend(); ++value)
                    runs.SetValue(value.key(), value.value());
                // Set after the loop, so it overrides any selection among the run values.
                runs.SetValue("SELECTEDFOREXECUTION", " ");
                // The answer has to be queued before Post, which is where the question comes up.
                ui.QueueAnswer(mbYes); // "Save the changed information ?"
                runs.Post();
                runIDs << runs.AsInteger("RUNID");
            }
        }
        session.Disconnect();
    }
    // The data module was built on a pointer to this library, so it must be gone by now; the inner
    // block sees to that.
    TKEMOInterface::DestroySingleton();
    return runIDs;
}
