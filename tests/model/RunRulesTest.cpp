// Rules of projects and runs through the data module: identifiers, the rows a
// saved run gets, result invalidation, the posting checks with their exact
// messages, the save question, and deleting projects and runs.

#include "ModelFixture.h"

#include "RunFolders.h"

#include <QDir>
#include <QFile>

using RunRulesTest = ModelTest;

TEST_F(RunRulesTest, NewRunIdentifiersStartAtOneAndReuseTheHighestAfterADelete)
{
    TTableDataset &runs = OpenRunsOf(1);
    // The answer waits in the queue until Post asks its question; Append asks none.
    FUI.QueueAnswer(mbYes);
    runs.Append();
    EXPECT_EQ(runs.AsInteger("RUNID"), 1);
    EXPECT_EQ(runs.AsString("NAME"), "Run 1");
    runs.SetValue("SUBSTANCEASS", "Parent");
    runs.Post();

    AddProjectWithRuns(2, 7, 1);
    // The SQL insert is seen as well: the highest run is 7, so the next is 8.
    EXPECT_EQ(FDM->GetNewID("RUNS", "RunID"), 8);
    EXPECT_EQ(FDM->GetNewID("PROJECTS", "ProjectID"), 3);
    OpenRunsOf(2);
    FUI.QueueAnswer(mbYes);
    runs.Delete(); // run 7, the highest
    // The number is worked out from the rows present and not from a stored counter: with run 7
    // gone only run 1 is left, and 1 + 1 = 2. An identifier can therefore come back after a
    // delete, for example in the folder name of a run.
    EXPECT_EQ(FDM->GetNewID("RUNS", "RunID"), 2);
    EXPECT_TRUE(FUI.MessageTexts().contains("Delete record ?"));
}

TEST_F(RunRulesTest, ASavedRunGetsItsChildRowsOnceWithTheDictionaryDefaults)
{
    TTableDataset &runs = OpenRunsOf(1);
    runs.Append();
    // These defaults are set by Append itself, before anything has been saved.
    EXPECT_EQ(runs.AsString("DISABLERESULTS"), "Yes");
    EXPECT_EQ(runs.AsString("TILLAGESCHEMECODE"), "EMG_30");
    EXPECT_EQ(runs.AsFloat("DELTIMQOLMIN"), 0.00001);
    EXPECT_TRUE(runs.IsNull("CNTOMINP"));
    EXPECT_EQ(runs.Value("CREATIONDATE").toDate(), QDate::currentDate());
    runs.SetValue("SUBSTANCEASS", "Parent");
    FUI.QueueAnswer(mbYes);
    runs.Post();

    EXPECT_EQ(Count("RUNPRINTVARIABLES WHERE RUNID = 1"), 1);
    // Each print-variable column holds its dictionary default.
    QSqlQuery dictionary(FDB.FDDatabase());
    ASSERT_TRUE(dictionary.exec("SELECT VARIABLENAME, DEFAULTVALUE FROM RUNPRINTVARIABLESDICTIONARY"));
    int checked = 0;
    while (dictionary.next()) {
        // Each dictionary entry names a column of RUNPRINTVARIABLES, which is why the name can go
        // straight into the SELECT. An entry without such a column would fail in Scalar.
        const QString column = dictionary.value(0).toString();
        EXPECT_EQ(Scalar("SELECT " + column + " FROM RUNPRINTVARIABLES WHERE RUNID = 1").toString(),
                  dictionary.value(1).toString())
            << column.toStdString();
        ++checked;
    }
    // Guards the loop above: with an empty or short dictionary it would pass with little or
    // nothing compared.
    EXPECT_GT(checked, 80);
    QSqlQuery depths(FDB.FDDatabase());
    ASSERT_TRUE(
        depths.exec("SELECT OUTPUTDEPTH FROM RUNPRINTOUTPUTDEPTHS WHERE RUNID = 1 ORDER BY OUTPUTDEPTH"));
    QList<double> values;
    while (depths.next())
        values << depths.value(0).toDouble();
    EXPECT_EQ(values, (QList<double>{0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.75, 1.0, 2.0}));
    // Both tables get two rows, for depths 0 and 50, each with content 0.
    EXPECT_EQ(Count("CNTSYSEQL WHERE RUNID = 1 AND CNTSYSEQL = 0 AND Z IN (0, 50)"), 2);
    EXPECT_EQ(Count("CNTSYSNEQ WHERE RUNID = 1 AND CNTSYSNEQ = 0 AND Z IN (0, 50)"), 2);
    EXPECT_TRUE(FDM->IsProtected());

    // The second save must find the child rows in place and add none: still 1 row of print
    // variables, 9 depths and 2 + 2 contents.
    runs.Edit();
    runs.SetValue("NAME", "again");
    FUI.QueueAnswer(mbYes);
    runs.Post();
    EXPECT_EQ(Count("RUNPRINTVARIABLES WHERE RUNID = 1"), 1);
    EXPECT_EQ(Count("RUNPRINTOUTPUTDEPTHS WHERE RUNID = 1"), 9);
    EXPECT_EQ(Count("CNTSYSEQL WHERE RUNID = 1") + Count("CNTSYSNEQ WHERE RUNID = 1"), 4);
    // Only the two save questions were asked: the child rows came without any.
    EXPECT_EQ(FUI.Messages().size(), 2);
}

TEST_F(RunRulesTest, ResultsBecomeStaleUnlessTheOneShotSwitchSaysNo)
{
    AddProjectWithRuns(2, 1, 1);
    TTableDataset &runs = OpenRunsOf(2);
    // With the guard lifted, Post saves without asking, so no answer is queued in this test. A
    // post sets the guard again, which is why this is repeated before the second one.
    FDM->UnProtectTables();
    runs.Edit();
    // The switch holds for one post only: the results survive this one, and the saved row already
    // has the switch back at Yes.
    runs.SetValue("DISABLERESULTS", "No");
    const QString before = runs.AsString("CHANGEDETECTION");
    runs.Post();
    EXPECT_EQ(Count("RUNS WHERE RUNID = 1 AND RESULTSSUMMARY = 'Available' AND RESULTSDETAILED = 'Available' "
                    "AND RESULTSREPORT = 'Yes' AND DISABLERESULTS = 'Yes'"),
              1);
    const QString detection = Scalar("SELECT CHANGEDETECTION FROM RUNS WHERE RUNID = 1").toString();
    bool isNumber = false;
    const double random = detection.toDouble(&isNumber);
    // Every save writes a new random number from 0 up to but not including 1, as text, even when
    // the results are kept. Comparing it with the earlier text shows that the row was saved again.
    EXPECT_TRUE(isNumber && random >= 0 && random < 1) << detection.toStdString();
    EXPECT_NE(detection, before);
    EXPECT_EQ(Scalar("SELECT MODIFICATIONDATE FROM RUNS WHERE RUNID = 1").toDate(), QDate::currentDate());

    FDM->UnProtectTables();
    runs.Edit();
    // Written in lower case to show that the switch is read in any letter case. This time the post
    // marks all three results as not available.
    runs.SetValue("DISABLERESULTS", "yes");
    runs.Post();
    EXPECT_EQ(
        Count("RUNS WHERE RUNID = 1 AND RESULTSSUMMARY = 'NotAvailable' AND RESULTSDETAILED = 'NotAvailable' "
              "AND RESULTSREPORT = 'No'"),
        1);
}

TEST_F(RunRulesTest, ThePostThatSaysNoKeepsTheResultsOnlyWhenItChangesNothingTheyDependOn)
{
    // Values are the columns changed in one post; Kept tells whether the results should survive
    // it. One column that the results depend on is enough to lose them, even beside a harmless
    // rename.
    struct TCase {
        const char *Change;
        QList<QPair<QString, QVariant>> Values;
        bool Kept;
    };
    const TCase cases[] = {
        {"rename", {{"NAME", "Renamed"}}, true},
        {"deselect", {{"SELECTEDFOREXECUTION", " "}}, true},
        {"error text", {{"MODELERRORTEXT", "listing"}}, true},
        {"rename and location", {{"NAME", "Renamed again"}, {"LOCATIONCODE", "Location0"}}, false},
        {"rename and substance", {{"NAME", "Renamed once more"}, {"SUBSTANCEASS", "Metabolite"}}, false},
        {"a factor only", {{"FACPRC", 2.0}}, false},
    };
    AddProjectWithRuns(2, 1, 1);
    Exec("INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('Location0', 'L', 'No')");
    TTableDataset &runs = OpenRunsOf(2);
    for (const TCase &c : cases) {
        Exec("UPDATE RUNS SET RESULTSSUMMARY = 'Available', RESULTSDETAILED = 'Available', RESULTSREPORT = 'Yes' "
             "WHERE RUNID = 1");
        // The SQL above makes the results available again after a case that lost them; without the
        // refresh the dataset would still hold the old values. The other columns are not put back,
        // so each case needs a value that differs from what the earlier ones left.
        runs.Refresh();
        FDM->UnProtectTables();
        runs.Edit();
        for (const auto &[column, value] : c.Values)
            runs.SetValue(column, value);
        // The switch says No in each case, so only the changed columns decide: changing FACPRC
        // alone still drops the results.
        runs.SetValue("DISABLERESULTS", "No"); // as the run editor does on a rename
        runs.Post();
        EXPECT_EQ(Scalar("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = 1").toString(),
                  c.Kept ? "Available" : "NotAvailable")
            << c.Change;
        EXPECT_EQ(Scalar("SELECT RESULTSREPORT FROM RUNS WHERE RUNID = 1").toString(), c.Kept ? "Yes" : "No")
            << c.Change;
        // The switch returns to Yes whether or not the results were kept.
        EXPECT_EQ(Scalar("SELECT DISABLERESULTS FROM RUNS WHERE RUNID = 1").toString(), "Yes") << c.Change;
    }
}

TEST_F(RunRulesTest, EveryRunCheckRefusesWithItsMessageAndKeepsTheEdit)
{
    struct TCase {
        QList<QPair<QString, QVariant>> Values;
        QString Message; // empty: the run is saved
    };
    // An invalid QVariant stands for NULL. A numeric check may read it as 0, as the message for an
    // empty DELTIMPRN shows, while other columns may be left empty.
    const QVariant null;
    // A complete set for soil exposure that is saved as it stands, together with the depths 0 and
    // 0.2 the run already has. Each refusal built on it is therefore caused by the one change
    // added.
    const QList<QPair<QString, QVariant>> soilExposure = {{"OPTEXPOSURETYPECODE", "SoilExposure"},
                                                          {"OPTDELTIMEVT", "1"},
                                                          {"PHINP", 7},
                                                          {"CNTOMINP", 0.5},
                                                          {"INTPOSTAPP", 21},
                                                          {"ANNUALTEM", 10}};
    // The additions go to the end and the values are set in order, so a later entry wins: PHINP
    // first becomes 7 and then NULL.
    auto soil = [&](QList<QPair<QString, QVariant>> aMore) { return soilExposure + aMore; };
    // Each case breaks one rule or touches a limit: ZTGT 0.1 is accepted, while ZEADBOT 0 is
    // refused. The order of the checks shows too: DELTIMQOLMIN 0.2 equals the run's DELTIMQOLMAX,
    // yet the message is about its range, so that check comes before the comparison of the two.
    // The exposure type counts in any letter case, but NOREPEAT is not taken for NoRepeat.
    const QList<TCase> cases = {
        {{{"NAME", "  "}}, "A value for Name is mandatory"},
        {{{"OPTEXPOSURETYPECODE", "groundwater"}},
         "A Leaching report requires a repeat interval for substance applications"},
        {{{"OPTEXPOSURETYPECODE", "SOILEXPOSURE"}},
         "A Soil exposure report requires a repeat interval for substance applications"},
        {{{"OPTEXPOSURETYPECODE", "GROUNDWATER"}, {"OPTDELTIMEVT", "NOREPEAT"}}, ""}, // another letter case
        {{{"DELTIMPRN", 0}}, "The value (0) for DELTIMPRN must be equal or larger than 1"},
        {{{"DELTIMPRN", null}}, "The value (0) for DELTIMPRN must be equal or larger than 1"},
        {{{"DELTIMQOLMIN", 0.1}, {"DELTIMQOLMAX", 0.1}},
         "The value for DELTIMQOLMAX must be larger than DELTIMQOLMIN"},
        {{{"DELTIMQOLMIN", 0.2}}, "The value (0.2) for DELTIMQOLMIN is not in the valid range (1E-8, 0.1)"},
        {{{"DELTIMQOLMAX", 0.6}}, "The value (0.6) for DELTIMQOLMAX is not in the valid range (0.01, 0.5)"},
        {{{"THETATOL", 0.02}}, "The value (0.02) for THETATOL is not in the valid range (0.00001, 0.01)"},
        {{{"ZTGT", 0.05}}, "The value (0.05) for ZTGT must be equal or larger than 0.1"},
        {{{"ZTGT", 0.1}}, ""},
        {{{"GWLTOL", 101}}, "The value (101) for GWLTOL is not in the valid range (1E-7, 100)"},
        {{{"MAXITQOL", 31}}, "The value (31) for MAXITQOL is not in the valid range (5, 30)"},
        {{{"PREHEAWETDRYMIN", -0.5}},
         "The value (-0.5) for PREHEAWETDRYMIN is not in the valid range (0, 1)"},
        {{{"ZGRWLEVSTA", -15001}},
         "The value (-15001) for ZGRWLEVSTA is not in the valid range (-15000, 100)"},
        {{{"DIFTEM", 10.5}}, "The value (10.5) for DIFTEM is not in the valid range (-10, 10)"},
        {{{"FACPRC", 0}}, "The value (0) for FACPRC is not in the valid range (0.1, 10)"},
        {{{"FACEVP", 11}}, "The value (11) for FACEVP is not in the valid range (0.1, 10)"},
        {{{"INTPOSTAPP", 366}}, "The value (366) for INTPOSTAPP is not in the valid range (0, 365)"},
        {{{"FREF", 1.5}}, "The value (1.5) for FREF is not in the valid range (0, 1)"},
        {{{"ZEADTOP", -0.1}}, "The value (-0.1) for ZEADTOP must be equal or larger than 0"},
        {{{"ZEADBOT", 0}}, "The value (0) for ZEADBOT must be larger than 0"},
        {{{"ZEADTOP", null}, {"ZEADBOT", null}}, ""},
        {soil({{"ZEADBOT", null}}), "A value for ZeadBot is mandatory in case of soil exposure"},
        {soil({{"ZEADTOP", null}}), "A value for ZeadTop is mandatory in case of soil exposure"},
        {soil({{"ZEADTOP", 0.2}, {"ZEADBOT", 0.2}}), "The value for ZeadBot must be larger than ZeadTop"},
        {soil({{"PHINP", null}}), "A value for PhInp is mandatory in case of soil exposure"},
        {soil({{"CNTOMINP", null}}), "A value for CntOmInp is mandatory in case of soil exposure"},
        {soil({{"INTPOSTAPP", null}}), "A value for IntPostApp is mandatory in case of soil exposure"},
        {soil({{"ANNUALTEM", null}}), "A value for AnnualTem is mandatory in case of soil exposure"},
        {soil({}), ""},
        {{{"CNTOMINP", 1}},
         "The value 1 for \"Scaling factor for organic matter for Tier 3A location\" on \"Simulation "
         "Control\" tab "
         "is outside the range of (0.0, 0.999)."},
        {{{"PHINP", 0.5}},
         "The value 0.5 for \"pH of Tier 3A location\" on \"Simulation Control\" tab is outside the range of "
         "(1, 13)."},
        {{{"SUBSTANCEASS", ""}}, "The assessed substance field cannot be empty"},
    };
    AddProjectWithRuns(2, 1, 1);
    TTableDataset &runs = OpenRunsOf(2);
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Message.isEmpty() ? std::string("accepted") : testCase.Message.toStdString());
        // Old messages are dropped so that the count below belongs to this case alone.
        FUI.Clear();
        // Without the guard there is no save question, so the only message that can appear is the
        // one of the check. An accepted case sets the guard again, so this is needed in each
        // round.
        FDM->UnProtectTables();
        runs.Edit();
        for (const auto &[column, value] : testCase.Values)
            runs.SetValue(column, value);
        if (testCase.Message.isEmpty()) {
            runs.Post();
            EXPECT_TRUE(FUI.Messages().isEmpty());
        } else {
            // A failed check shows its message first and then ends the post with EAbort.
            EXPECT_THROW(runs.Post(), EAbort);
            ASSERT_EQ(FUI.Messages().size(), 1);
            EXPECT_EQ(FUI.Messages().at(0).Text, testCase.Message);
            EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkError);
            // The user's input must survive a refusal so that it can be corrected. The test then
            // cancels, because the next round needs the dataset out of edit state.
            EXPECT_EQ(runs.State(), TDatasetState::dsEdit);
            runs.Cancel();
        }
        // Back to a valid run for the next case.
        Exec("UPDATE RUNS SET NAME = 'Run 1', OPTEXPOSURETYPECODE = 'OTHER', OPTDELTIMEVT = 'NoRepeat', "
             "ZTGT = 1, ZEADTOP = 0, ZEADBOT = 0.2, PHINP = NULL, CNTOMINP = NULL, INTPOSTAPP = 0, "
             "ANNUALTEM = NULL WHERE RUNID = 1");
        // Refused values never reach the table, so the SQL above only has to restore the columns
        // that accepted cases change. A new accepted case that sets another column needs that
        // column added there, or its value stays for the cases that follow.
        runs.Refresh();
    }
}

TEST_F(RunRulesTest, SaveQuestionYesSavesNoDiscardsCancelKeepsEditing)
{
    AddProjectWithRuns(2, 1, 1);
    TTableDataset &runs = OpenRunsOf(2);
    runs.Edit();
    runs.SetValue("NAME", "kept in edit");
    FUI.QueueAnswer(mbCancel);
    // Cancel and No both end the post with EAbort; the state afterwards tells them apart. Cancel
    // leaves the dataset in edit state with the new name, No goes back to browse state with the
    // old one.
    EXPECT_THROW(runs.Post(), EAbort);
    EXPECT_EQ(runs.State(), TDatasetState::dsEdit);
    EXPECT_EQ(runs.AsString("NAME"), "kept in edit");
    EXPECT_EQ(FUI.Messages().last().Text, "Save the changed information ?");
    EXPECT_EQ(FUI.Messages().last().Buttons, mbYes | mbNo | mbCancel);

    // No new Edit is needed: the edit kept by Cancel is still open, and this post asks about it
    // again.
    FUI.QueueAnswer(mbNo);
    EXPECT_THROW(runs.Post(), EAbort);
    EXPECT_EQ(runs.State(), TDatasetState::dsBrowse);
    EXPECT_EQ(runs.AsString("NAME"), "Run 1");

    // The No has ended the edit, so this change needs a new one.
    runs.Edit();
    runs.SetValue("NAME", "saved");
    FUI.QueueAnswer(mbYes);
    runs.Post();
    EXPECT_EQ(Scalar("SELECT NAME FROM RUNS WHERE RUNID = 1").toString(), "saved");
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(RunRulesTest, DeletingAProjectDeletesItsRunsAndEmptiesTheirFolders)
{
    // Project 2 gets runs 1 to 3 and project 3 gets run 4. Only runs 1 and 2 get folders below, so
    // the delete also meets a run without one.
    AddProjectWithRuns(2, 1, 3);
    AddProjectWithRuns(3, 4, 1);
    for (int run : {1, 2}) {
        // RunDir creates the folder if need be, so the files can be written at once; RunDirPath,
        // used in the check below, only builds the name.
        const QString dir = RunDir(FPath, run);
        // One file that has to go and two that have to stay, since emptying a run folder keeps the
        // SWE and bfo files.
        for (const QString &name :
             {QString("%1.qvd").arg(run), QString("%1.SWE").arg(run), QStringLiteral("x.bfo")}) {
            QFile file(dir + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Makes project 2 the current row of PROJECTS, which is the row that Delete removes.
    OpenRunsOf(2);
    TTableDataset &projects = T("PROJECTS");
    // A single answer is queued although three runs go with the project.
    FUI.QueueAnswer(mbYes);
    projects.Delete();
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Delete record ?"}); // one question for the whole project
    EXPECT_EQ(Count("PROJECTS WHERE PROJECTID = 2"), 0);
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 2"), 0);
    // Run 4 belongs to the other project and must still be there.
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 3"), 1);
    for (int run : {1, 2})
        EXPECT_EQ(QDir(RunDirPath(FPath, run)).entryList(QDir::Files),
                  (QStringList{QString("%1.SWE").arg(run), "x.bfo"}));
    EXPECT_TRUE(FDM->IsProtected());

    // No keeps the project and its runs.
    OpenRunsOf(3);
    FUI.QueueAnswer(mbNo);
    // Answering No ends the delete with EAbort, so a caller has to expect an exception and not a
    // quiet return.
    EXPECT_THROW(projects.Delete(), EAbort);
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 3"), 1);
}

TEST_F(RunRulesTest, ChildRowsOfASavedRunAreWrittenTogetherOrNotAtAll)
{
    // The last of the run's child rows is refused by the database: none of them may stay behind.
    Exec("CREATE EXCEPTION E_REFUSED 'refused by the test'");
    // The trigger refuses inserts into one child table only, so the save of the run itself gets
    // through and the failure comes while its child rows are being written.
    Exec("CREATE TRIGGER T_REFUSE FOR CNTSYSNEQ BEFORE INSERT AS BEGIN EXCEPTION E_REFUSED; END");
    TTableDataset &runs = OpenRunsOf(1);
    runs.Append();
    runs.SetValue("SUBSTANCEASS", "Parent");
    FUI.QueueAnswer(mbYes);
    // The error of the database reaches the caller as it is, not as the EAbort that a failed check
    // or a No would give.
    EXPECT_THROW(runs.Post(), EDatabaseError);
    EXPECT_EQ(Count("RUNS WHERE RUNID = 1"), 1); // the run itself was saved before its rows
    for (const char *table : {"RUNPRINTVARIABLES", "RUNPRINTOUTPUTDEPTHS", "CNTSYSEQL", "CNTSYSNEQ"}) {
        EXPECT_EQ(Count(QLatin1String(table)), 0) << table;
        // The datasets must agree with the tables and not go on showing rows that were taken back.
        EXPECT_TRUE(T(table).IsEmpty()) << table;
    }
    Exec("DROP TRIGGER T_REFUSE");
    // No value is changed between Edit and Post: saving the run again is enough to create the
    // missing child rows, 9 depths and 2 rows for each content table. The trigger has to be
    // dropped first, or this save would fail in the same way.
    runs.Edit();
    FUI.QueueAnswer(mbYes);
    runs.Post(); // the next save creates them
    EXPECT_EQ(Count("RUNPRINTOUTPUTDEPTHS WHERE RUNID = 1"), 9);
    EXPECT_EQ(Count("CNTSYSNEQ WHERE RUNID = 1"), 2);
}
