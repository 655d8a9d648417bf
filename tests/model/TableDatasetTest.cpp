// The table dataset on its own (no data-module rules): reading, navigation,
// writing with NULLs, required columns, master-detail links, filters, hooks.

#include "ModelFixture.h"

#include "DACErrors.h"

using DatasetTest = ModelTest;

namespace
{

// A dataset made on its own has no connection yet. The same dataset is returned, so a call can go
// straight on with Open or SetFilter.
TTableDataset &Bound(TTableDataset &aDataset, const TDACDatabase &aDB)
{
    aDataset.SetConnectionName(aDB.ConnectionName());
    return aDataset;
}

// Reads from the first row, so the result does not depend on where the cursor was, and leaves the
// dataset at its end. An empty dataset gives an empty list.
QList<int> IntColumn(TTableDataset &aDataset, const QString &aColumn)
{
    QList<int> values;
    for (aDataset.First(); !aDataset.Eof(); aDataset.Next())
        values << aDataset.AsInteger(aColumn);
    return values;
}

} // namespace

TEST_F(DatasetTest, NavigatesAndLocatesOverAWholeTable)
{
    TTableDataset days(QStringLiteral("DATETIMECOUNTING"));
    Bound(days, FDB).Open();
    // The table holds a year of 365 days, without 29 February.
    ASSERT_EQ(days.RecordCount(), 365);
    EXPECT_TRUE(days.Bof());
    EXPECT_EQ(days.AsInteger("DAYINYEAR"), 1);
    days.Next();
    EXPECT_EQ(days.AsInteger("DAYINYEAR"), 2);
    EXPECT_FALSE(days.Bof());
    // The first Prior goes from day 2 back to day 1. The second has nowhere to go: it stays on day
    // 1 and Bof is set.
    days.Prior();
    days.Prior();
    EXPECT_TRUE(days.Bof());
    EXPECT_EQ(days.AsInteger("DAYINYEAR"), 1);
    days.Last();
    // Eof is already true on the last row, which remains the current one, and a further Next keeps
    // day 365 instead of moving past it.
    EXPECT_TRUE(days.Eof());
    days.Next();
    EXPECT_EQ(days.AsInteger("DAYINYEAR"), 365);

    EXPECT_TRUE(days.Locate("DATEINYEAR", "1 oct", true));
    EXPECT_EQ(days.AsString("MONTHSHORTENGLISH"), "Oct");
    EXPECT_EQ(days.AsInteger("DAYINMONTH"), 1);
    EXPECT_FALSE(days.Locate("DATEINYEAR", "1 oct", false)); // exact match needs the case
    EXPECT_FALSE(days.Locate("DATEINYEAR", "30 Feb"));
    EXPECT_EQ(days.AsString("DATEINYEAR"), "1 Oct"); // a failed locate does not move
    // With several columns all of them must match. The text "5" finds the number 5, and 5 February
    // is day 36: the 31 days of January plus 5.
    EXPECT_TRUE(days.Locate(QStringList{"DAYINMONTH", "MONTHSHORTENGLISH"}, QVariantList{"5", "Feb"}));
    EXPECT_EQ(days.AsInteger("DAYINYEAR"), 36);

    days.Close();
    EXPECT_FALSE(days.Active());
    // The message names the table and the method, so a call on a closed dataset can be traced to
    // its source.
    EXPECT_TRUE(ThrowsWithMessage<EDatabaseError>(
        [&] { days.Next(); },
        "TTableDataset(DATETIMECOUNTING).Next : Cannot perform this operation on a closed dataset"));
}

TEST_F(DatasetTest, WritesRowsByKeyWithNullsAsNulls)
{
    TTableDataset runs(QStringLiteral("RUNS"));
    Bound(runs, FDB).Open();
    runs.Append();
    runs.SetValue("RUNID", 70);
    runs.SetValue("PROJECTID", 1);
    runs.SetValue("NAME", "A run");
    runs.SetValue("SUBSTANCEASS", "S");
    runs.SetValue("ZEADTOP", "");         // an empty text is no number: NULL
    runs.SetValue("DELTIMQOLMIN", "0.5"); // text converted with "." as separator
    runs.SetValue("TIMSTART", QDate(1901, 1, 1));
    runs.Post();
    EXPECT_EQ(runs.State(), TDatasetState::dsBrowse);
    // The driver would have stored 0 and 1858-11-17 for bound NULLs; the dataset writes NULL.
    EXPECT_EQ(Count("RUNS WHERE RUNID = 70 AND ZEADTOP IS NULL AND TIMEND IS NULL AND COMMENTS IS NULL"), 1);
    // The text "0.5" was stored as a number and reads back as 0.5.
    EXPECT_EQ(Scalar("SELECT DELTIMQOLMIN FROM RUNS WHERE RUNID = 70").toDouble(), 0.5);
    EXPECT_EQ(Scalar("SELECT TIMSTART FROM RUNS WHERE RUNID = 70").toDate(), QDate(1901, 1, 1));

    runs.Edit();
    runs.SetValue("RUNID", 71); // the key itself may change: the row is found by its old key
    runs.SetValue("ZEADTOP", 0.25);
    // An invalid QVariant clears the date that was saved above, so the update has to write NULL
    // over a value.
    runs.SetValue("TIMSTART", QVariant());
    runs.Post();
    EXPECT_EQ(Count("RUNS WHERE RUNID = 70"), 0);
    EXPECT_EQ(Count("RUNS WHERE RUNID = 71 AND ZEADTOP = 0.25 AND TIMSTART IS NULL"), 1);

    runs.Edit();
    runs.SetValue("NAME", "changed");
    // An edited value can be read back before it is posted; Cancel then restores the saved name,
    // and the database has not changed.
    EXPECT_EQ(runs.AsString("NAME"), "changed");
    runs.Cancel();
    EXPECT_EQ(runs.AsString("NAME"), "A run");
    EXPECT_EQ(Scalar("SELECT NAME FROM RUNS WHERE RUNID = 71").toString(), "A run");

    // The comma is refused when the value is set, not at the post, so "1,5" cannot end up as 1 or
    // 15. The edit is still open afterwards, hence the Cancel that follows.
    EXPECT_TRUE(
        ThrowsWithMessage<EConvertError>([&] { runs.Edit(), runs.SetValue("ZTGT", "1,5"); },
                                         "'1,5' is not a valid floating point value for field 'ZTGT'; "
                                         "type a number with a \".\" for decimals."));
    runs.Cancel();
    runs.Delete();
    // The run with the changed key was the last one in the table. Without rows RecNo gives -1, not
    // 0.
    EXPECT_EQ(Count("RUNS"), 0);
    EXPECT_TRUE(runs.IsEmpty());
    EXPECT_EQ(runs.RecNo(), -1);
}

TEST_F(DatasetTest, RequiredColumnsAreCheckedBeforeThePost)
{
    struct TCase {
        const char *Table;
        QList<QPair<QString, QVariant>> Values;
        const char *Message;
    };
    // An empty text counts as missing, as the second case shows with NAME. In the last case
    // LATITUDE is the one left out, while an ALTITUDE of 0 is accepted as a value.
    const QList<TCase> cases = {
        {"RUNS", {{"RUNID", 80}, {"PROJECTID", 1}}, "Field 'NAME' must have a value"},
        {"RUNS", {{"RUNID", 80}, {"PROJECTID", 1}, {"NAME", ""}}, "Field 'NAME' must have a value"},
        {"RUNS", {{"NAME", "no key"}}, "Field 'RUNID' must have a value"},
        {"METEOSTATIONS",
         {{"METEOSTATIONCODE", "S1"},
          {"NAME", "n"},
          {"COUNTRY", "c"},
          {"LONGITUDE", 1},
          {"ALTITUDE", 0},
          {"EVAPORATIONOPTIONCODE", "Input"},
          {"LOCKED", "No"}},
         "Field 'LATITUDE' must have a value"},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Message);
        TTableDataset dataset(QLatin1String(testCase.Table));
        Bound(dataset, FDB).Open();
        const int before = dataset.RecordCount();
        dataset.Append();
        for (const auto &[column, value] : testCase.Values)
            dataset.SetValue(column, value);
        EXPECT_TRUE(
            ThrowsWithMessage<EDatabaseError>([&] { dataset.Post(); }, QLatin1String(testCase.Message)));
        EXPECT_EQ(dataset.State(), TDatasetState::dsInsert); // the user's values stay for correction
        // Nothing has reached the table, and after Cancel the dataset is back at its old row count
        // too.
        EXPECT_EQ(Count(QLatin1String(testCase.Table)), before);
        dataset.Cancel();
        EXPECT_EQ(dataset.RecordCount(), before);
    }
}

TEST_F(DatasetTest, EngineRefusalKeepsTheRowInInsert)
{
    TTableDataset projects(QStringLiteral("PROJECTS"));
    Bound(projects, FDB).Open();
    projects.Append();
    projects.SetValue("PROJECTID", 1); // the template's default project has it
    // The exception is caught by hand because its code and its text are both inspected.
    // ADD_FAILURE is reached if Post returns without throwing.
    try {
        projects.Post();
        ADD_FAILURE() << "a duplicate key was stored";
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.nativeCode(), "-803");
        // The message carries the statement that failed, which tells this refusal by the engine
        // from the dataset's own check for required columns.
        EXPECT_TRUE(error.message().contains("INSERT INTO PROJECTS")) << error.message().toStdString();
    }
    EXPECT_EQ(projects.State(), TDatasetState::dsInsert);
    EXPECT_EQ(Count("PROJECTS"), 1);
}

TEST_F(DatasetTest, DetailFollowsItsMasterOrderedByKey)
{
    // Project 2 gets run 5 first, and runs 3 and 4 are added after it. The expected order 3, 4, 5
    // therefore shows sorting by key, not the order of insertion.
    AddProjectWithRuns(2, 5, 1);
    AddProjectWithRuns(3, 9, 1);
    Exec("INSERT INTO RUNS (RUNID, PROJECTID, NAME) VALUES (3, 2, 'three')");
    Exec("INSERT INTO RUNS (RUNID, PROJECTID, NAME) VALUES (4, 2, 'four')");

    TTableDataset projects(QStringLiteral("PROJECTS"));
    TTableDataset runs(QStringLiteral("RUNS"));
    Bound(projects, FDB);
    Bound(runs, FDB).SetMasterLink(&projects, {"PROJECTID"}, {"PROJECTID"});
    runs.Open(); // before the master: no rows
    EXPECT_TRUE(runs.IsEmpty());
    projects.Open();
    EXPECT_EQ(IntColumn(runs, "RUNID"), QList<int>{}); // project 1 has no runs
    ASSERT_TRUE(projects.Locate("PROJECTID", 2));
    EXPECT_EQ(IntColumn(runs, "RUNID"), (QList<int>{3, 4, 5}));
    // Project 3 becomes current, and the detail shows its run without a call on runs itself.
    projects.Next();
    EXPECT_EQ(IntColumn(runs, "RUNID"), QList<int>{9});

    runs.Append();
    EXPECT_EQ(runs.AsInteger("PROJECTID"), 3); // the link columns come from the master
    runs.SetValue("RUNID", 10);
    runs.SetValue("NAME", "ten");
    // The pending run is saved under project 3, the one it was started for. Were the move to
    // project 2 done first, the row would lose its master.
    projects.Prior(); // moving the master posts the detail's pending row first
    EXPECT_EQ(Count("RUNS WHERE RUNID = 10 AND PROJECTID = 3"), 1);
    EXPECT_EQ(IntColumn(runs, "RUNID"), (QList<int>{3, 4, 5}));

    // Closing the master empties the detail although the runs are still in the table.
    projects.Close();
    EXPECT_TRUE(runs.IsEmpty());
}

TEST_F(DatasetTest, FilterIsAppliedAtOpenAndASecondDatasetSeesEveryRow)
{
    // The expected number is counted in the table, and the check that it is above 0 keeps the
    // comparison below from passing on two empty results.
    const int profileVariables =
        Count("RUNPRINTVARIABLESDICTIONARY WHERE CATEGORYCODE = 'VadosVerticalProfiles'");
    ASSERT_GT(profileVariables, 0);
    TTableDataset filtered(QStringLiteral("RUNPRINTVARIABLESDICTIONARY"));
    TTableDataset all(QStringLiteral("RUNPRINTVARIABLESDICTIONARY"));
    // The value is in lower case while the table has mixed case, so rows are found just because
    // the last argument ignores case.
    Bound(filtered, FDB).SetFilter("CATEGORYCODE", "vadosverticalprofiles", true);
    filtered.SetFiltered(true);
    filtered.Open();
    Bound(all, FDB).Open();
    EXPECT_EQ(filtered.RecordCount(), profileVariables);
    EXPECT_EQ(all.RecordCount(), Count("RUNPRINTVARIABLESDICTIONARY"));

    // The same value with exact case matches nothing. The new condition takes effect at the
    // Refresh, not when it is set.
    filtered.SetFilter("CATEGORYCODE", "vadosverticalprofiles", false);
    filtered.Refresh();
    EXPECT_EQ(filtered.RecordCount(), 0);
    // Switching the filter off is enough to get the full table back; the condition itself need not
    // be cleared.
    filtered.SetFiltered(false);
    filtered.Refresh();
    EXPECT_EQ(filtered.RecordCount(), all.RecordCount());
}

TEST_F(DatasetTest, HooksRunInOrderAndABeforeHookStopsTheOperation)
{
    TTableDataset projects(QStringLiteral("PROJECTS"));
    QStringList log;
    bool refusePost = true;
    TDatasetHooks &hooks = projects.Hooks();
    hooks.BeforeInsert.push_back([&](TTableDataset &) { log << "BeforeInsert"; });
    // The new record gets its key here, between BeforeInsert and AfterInsert, so the caller finds
    // 60 as soon as Append returns.
    hooks.OnNewRecord.push_back([&](TTableDataset &aDataset) {
        log << "OnNewRecord";
        aDataset.SetValue("PROJECTID", 60);
    });
    hooks.AfterInsert.push_back([&](TTableDataset &) { log << "AfterInsert"; });
    // The hook holds refusePost by reference, so the test can switch the refusal off later without
    // installing another hook.
    hooks.BeforePost.push_back([&](TTableDataset &) {
        log << "BeforePost";
        if (refusePost)
            throw EAbort();
    });
    hooks.AfterPost.push_back([&](TTableDataset &) { log << "AfterPost"; });
    hooks.BeforeDelete.push_back([&](TTableDataset &) { log << "BeforeDelete"; });
    hooks.AfterDelete.push_back([&](TTableDataset &) { log << "AfterDelete"; });
    Bound(projects, FDB).Open();

    projects.Append();
    EXPECT_EQ(projects.AsInteger("PROJECTID"), 60);
    EXPECT_THROW(projects.Post(), EAbort);
    // The refused record is still in insert with its key, so the second Post saves that same
    // record.
    EXPECT_EQ(projects.State(), TDatasetState::dsInsert);
    EXPECT_EQ(Count("PROJECTS WHERE PROJECTID = 60"), 0);
    refusePost = false;
    projects.Post();
    EXPECT_EQ(Count("PROJECTS WHERE PROJECTID = 60"), 1);
    projects.Delete();
    // BeforePost is logged twice, for the refused and the successful post, but AfterPost once:
    // after an abort the later hooks do not run.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost", "BeforePost",
                                "AfterPost", "BeforeDelete", "AfterDelete"}));
    EXPECT_EQ(Count("PROJECTS WHERE PROJECTID = 60"), 0);
}
