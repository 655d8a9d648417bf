// Free SQL, value lookups, query getters, the utilities and the copying of
// child rows.

#include "ModelFixture.h"

using QueriesTest = ModelTest;

namespace
{

// Reads from the row on which the query already stands, so the loop tests isValid first and calls
// next only after that; starting with next would lose the first horizon. The query ends up past
// its last row, so other columns must be read before this call.
QList<int> Horizons(TDACQuery &aQuery)
{
    QList<int> horizons;
    for (bool row = aQuery.Query().isValid(); row; row = aQuery.Query().next())
        horizons << aQuery.Query().value("HORIZONSEQNO").toInt();
    return horizons;
}

} // namespace

TEST_F(QueriesTest, ValueLookupsAndTextGetters)
{
    AddProjectWithRuns(2, 1, 1);
    // The lower-case 'yes' shows that a flag is read in any letter case, and the NULL in COMMENTS
    // must come back as an empty text.
    Exec("UPDATE RUNS SET COMMENTS = NULL, DETAILEDOUTPUT = 'yes', TIMSTART = '1901-01-01', "
         "OPTDATEFORMATCODE = 'DaysFromSta', SUBSTANCEGUID = '{G}' WHERE RUNID = 1");
    const TTableDataset &runs = T("RUNS");
    EXPECT_EQ(FDM->GetValueString(runs, 1, "RUNID", "COMMENTS"), "");
    EXPECT_TRUE(FDM->GetValueBool(runs, 1, "RUNID", "DETAILEDOUTPUT"));
    EXPECT_FALSE(FDM->GetValueBool(runs, 1, "RUNID", "ISRESTRICTEDRUN"));
    EXPECT_EQ(FDM->GetValueDate(runs, 1, "RUNID", "TIMSTART"), QDate(1901, 1, 1));
    EXPECT_EQ(FDM->GetValueDouble(runs, 1, "RUNID", "DELTIMQOLMAX"), 0.2);
    EXPECT_EQ(FDM->GetValueInt(runs, 1, "RUNID", "MAXITQOL"), 30);
    EXPECT_EQ(FDM->GetValueStringStr(T("LOCATIONS"), "Cork", "LOCATIONCODE", "COUNTRY"), "Ireland");
    EXPECT_TRUE(FDM->GetValueBoolStr(T("LOCATIONS"), "Cork", "LOCATIONCODE", "LOCKED"));
    // The key is compared as a value, quotes included. Pasted into the SQL text it would make the
    // condition true for every location and return some country instead of nothing.
    EXPECT_EQ(FDM->GetValueStringStr(T("LOCATIONS"), "x' OR '1'='1", "LOCATIONCODE", "COUNTRY"), "");

    EXPECT_EQ(FDM->GetDateString2("5 Feb"), "05-Feb");
    EXPECT_EQ(FDM->GetDateString2("15 Feb"), "15-Feb");
    EXPECT_EQ(FDM->GetDateString2("1 Oct"), "01-Oct");
    EXPECT_EQ(FDM->GetRunSubstanceGUID(1), "{G}");
    EXPECT_EQ(
        FDM->GetOutputDateFormat(1),
        Scalar("SELECT X_AS_LABEL FROM OPTDATEFORMATS WHERE OPTDATEFORMATCODE = 'DaysFromSta'").toString());
    const QString anyVariable =
        Scalar("SELECT FIRST 1 VARIABLENAME FROM RUNPRINTVARIABLESDICTIONARY").toString();
    // The name is looked up in any letter case, but the result has the spelling of the dictionary.
    EXPECT_EQ(FDM->GetRunPrintVariable(anyVariable.toLower()), anyVariable);
    EXPECT_EQ(FDM->GetEvaporation(1), ""); // the run has no location
    EXPECT_TRUE(FUI.Messages().isEmpty());
    // The new identifier is one above the highest in the table: project 2 was added at the start,
    // so 3 comes next.
    EXPECT_EQ(FDM->GetNewID("PROJECTS", "PROJECTID"), 3);

    // The weather queries take the station as their parameter.
    const int days = Count("METEODATA WHERE METEOSTATIONCODE = 'Cork'");
    // Without any weather rows the loop below would pass without comparing a single date.
    ASSERT_GT(days, 0);
    FDM->qryMeteoDaily().Open(FDB.FDDatabase(), "Cork");
    int rows = 0;
    QDate previous;
    // Open leaves the query on its first row, so this loop also starts with isValid. The row count
    // goes up in the step expression, once for each row visited.
    for (bool row = FDM->qryMeteoDaily().Query().isValid(); row;
         row = FDM->qryMeteoDaily().Query().next(), ++rows) {
        const QDate date = FDM->qryMeteoDaily().Query().value("MDATE").toDate();
        // Dates must rise strictly, so a station with the same day twice fails here. Only the
        // first row has no previous date to compare with.
        EXPECT_TRUE(!previous.isValid() || previous < date);
        previous = date;
    }
    EXPECT_EQ(rows, days);
    FDM->qryMeteoHourly().Open(FDB.FDDatabase(), "Cork");
    EXPECT_EQ(FDM->qryMeteoHourly().Active(), true);
    FDM->DeActivateAll();
    EXPECT_FALSE(FDM->qryMeteoDaily().Active());
}

TEST_F(QueriesTest, GettersJoinARunToItsScenarioData)
{
    // The profile and location codes contain an apostrophe, doubled in the SQL literals, so each
    // getter has to join on codes that break a carelessly quoted statement.
    AddProjectWithRuns(2, 1, 1);
    Exec("INSERT INTO SOILPROFILES (SOILPROFILECODE, NAME, FACEVPSOL, COFREDEVP, LOCKED) VALUES ('P''3', "
         "'three', 1, 0.5, 'No')");
    // The horizons are inserted as 3, 1, 2, so the order 1, 2, 3 expected below has to come from
    // sorting and not from the order of insertion. The number fills each %1: horizon 2 gets block
    // Cork_H2, thickness 0.2 and 2 compartments.
    for (int horizon : {3, 1, 2})
        Exec(QStringLiteral(
                 "INSERT INTO SOILPROFILESXSOILBUILDINGBLOCKS (SOILPROFILECODE, HORIZONSEQNO, "
                 "SOILBUILDINGBLOCKCODE, THICKNESS, COMPARTMENTCNT, LENDISLIQ, SCAFACOM, FACZTRA, FACZSOR) "
                 "VALUES ('P''3', %1, 'Cork_H%1', 0.%1, %1, 0.05, 1, 1, 1)")
                 .arg(horizon));
    Exec("INSERT INTO LOCATIONS (LOCATIONCODE, NAME, SOILPROFILECODE, METEOSTATIONCODE, ZPNDMAX, LOCKED) "
         "VALUES ('L''3', 'three', 'P''3', 'Cork', 0.01, 'No')");
    Exec("UPDATE RUNS SET LOCATIONCODE = 'L''3' WHERE RUNID = 1");

    TDACQuery query(FDB.FDDatabase());
    ASSERT_TRUE(FDM->GetSoilBuildingBlocks(1, query));
    EXPECT_EQ(query.Query().value("LOCATIONCODE").toString(), "L'3");
    EXPECT_EQ(query.Query().value("SOILPROFILECODE").toString(), "P'3");
    EXPECT_EQ(query.Query().value("COFREDEVP").toDouble(), 0.5);
    EXPECT_EQ(query.Query().value("FRASAND").isValid(), true); // the building block's own columns
    // This comes after the column checks because it moves the query off its first row. The next
    // getter fills the same query object again.
    EXPECT_EQ(Horizons(query), (QList<int>{1, 2, 3}));
    ASSERT_TRUE(FDM->GetSoilHorizons(1, query));
    EXPECT_EQ(Horizons(query), (QList<int>{1, 2, 3}));
    ASSERT_TRUE(FDM->GetLocation(1, query));
    EXPECT_EQ(query.Query().value("NAME").toString(), "three");
    ASSERT_TRUE(FDM->GetMeteostation(1, query));
    EXPECT_EQ(query.Query().value("METEOSTATIONCODE").toString(), "Cork");
    // The run now has a location with a profile and a station, so there is a text; for a run
    // without a location the result is empty.
    EXPECT_FALSE(FDM->GetEvaporation(1).isEmpty());
    // True means that the query ran, not that it found something: the result has no row here. The
    // code is also given in another letter case than the stored P'3.
    ASSERT_TRUE(FDM->GetTortuosity("SOILTORTCURRIE", "p'3", query));
    EXPECT_FALSE(query.Query().isValid()); // the profile has no tortuosity row yet
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { FDM->GetTortuosity(" ", "x", query); },
                                                    "TdmVados.GetTortuosity : empty table name"));
    EXPECT_TRUE(FUI.Messages().isEmpty());
}

TEST_F(QueriesTest, AFailingQueryShowsTheQueryErrorBox)
{
    TDACQuery query(FDB.FDDatabase());
    // The statement is passed as separate lines, and the message shows them joined by a carriage
    // return. ExecQuery reports the failure in the box and returns false, whereas SelectQuery
    // further down throws.
    EXPECT_FALSE(FDM->ExecQuery({"UPDATE NOSUCHTABLE", "SET X = 1"}));
    ASSERT_EQ(FUI.Messages().size(), 1);
    const QString text = FUI.Messages().at(0).Text;
    EXPECT_TRUE(text.startsWith("Error in query.\rSQL= \"UPDATE NOSUCHTABLE\rSET X = 1\", Message= \""))
        << text.toStdString();
    // The text between the quotes comes from the database, so only the table name in it is
    // checked, not its full wording.
    EXPECT_TRUE(text.contains("NOSUCHTABLE")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\""));
    EXPECT_TRUE(FDM->ExecQuery({"UPDATE PROJECTS SET COMMENTS = 'x' WHERE PROJECTID = 1"}));
    EXPECT_EQ(Scalar("SELECT COMMENTS FROM PROJECTS WHERE PROJECTID = 1").toString(), "x");
    EXPECT_THROW(FDM->SelectQuery("SELECT * FROM NOSUCHTABLE"), EDatabaseError);
    ASSERT_NE(FDM->GetEmptyQuery(), nullptr);
}

TEST_F(QueriesTest, UtilitiesChangeOnlyWhatDiffers)
{
    AddProjectWithRuns(2, 1, 3);
    TTableDataset &runs = OpenRunsOf(2);
    // Setting the value that is already there returns false and leaves the dataset in browse
    // state, so no save is needed. The first value that differs, 20 instead of 30, puts it into
    // edit state.
    EXPECT_FALSE(FDM->SetStringIfChanged(runs, "NAME", "Run 1"));
    EXPECT_EQ(runs.State(), TDatasetState::dsBrowse);
    EXPECT_FALSE(FDM->SetIntIfChanged(runs, "MAXITQOL", 30));
    EXPECT_TRUE(FDM->SetIntIfChanged(runs, "MAXITQOL", 20));
    EXPECT_TRUE(FDM->SetStringIfChanged(runs, "NAME", "run 1")); // texts compare exactly
    EXPECT_EQ(runs.State(), TDatasetState::dsEdit);
    // The answer has to be queued before the post, which asks the save question while it runs.
    FUI.QueueAnswer(mbYes);
    FDM->PostOrProtect(runs);
    EXPECT_EQ(Count("RUNS WHERE RUNID = 1 AND NAME = 'run 1' AND MAXITQOL = 20"), 1);
    FDM->UnProtectTables();
    FDM->PostOrProtect(runs); // nothing to post: the guard is set again
    EXPECT_TRUE(FDM->IsProtected());
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>([&] { FDM->SetStringIfChanged(runs, " ", "x"); },
                                                    "TdmVados.SetStringIfChanged : empty column name"));

    FDM->LocateByFirstColumn(runs, 3);
    EXPECT_EQ(runs.AsInteger("RUNID"), 3);
    // A key that is not found moves to the first row instead of staying on run 3: 99 is not among
    // runs 1 to 3, so run 1 becomes current.
    FDM->LocateByFirstColumn(runs, 99);
    EXPECT_EQ(runs.AsInteger("RUNID"), 1);

    TTableDataset &dictionary = T("RUNPRINTVARIABLESDICTIONARY");
    dictionary.SetFilter("HASDEPTH", "yes", true);
    dictionary.SetFiltered(true);
    FDM->OpenOrRefresh(dictionary);
    // Proves that the filter was at work; otherwise switching it off below would show nothing.
    EXPECT_LT(dictionary.RecordCount(), Count("RUNPRINTVARIABLESDICTIONARY"));
    FDM->OpenUnfiltered(dictionary);
    EXPECT_FALSE(dictionary.Filtered());
    EXPECT_EQ(FDM->SecondTable("RUNPRINTVARIABLESDICTIONARY").Master(), nullptr);
}

TEST_F(QueriesTest, CopyChildRowsGivesUnlockedCopiesAndCounts)
{
    // The horizons of the predefined Cork profile go to a new profile.
    const int horizons = Count("SOILPROFILESXSOILBUILDINGBLOCKS WHERE SOILPROFILECODE = 'Cork'");
    ASSERT_GT(horizons, 0);
    Exec("INSERT INTO SOILPROFILES (SOILPROFILECODE, NAME, LOCKED) VALUES ('Cork''s copy', 'copy', 'No')");
    TTableDataset &horizonsShown = T("SOILPROFILESXSOILBUILDINGBLOCKS");
    FDM->OpenOrRefresh(T("SOILPROFILES"));
    FDM->OpenOrRefresh(horizonsShown);

    TCopyCounters counters;
    // Counted before the copy, which adds rows to this same table. Scanned must equal this total
    // because the copy goes through the whole table, not only through the rows with the old key.
    const int total = Count("SOILPROFILESXSOILBUILDINGBLOCKS");
    EXPECT_TRUE(FDM->CopyChildRows(horizonsShown, "SOILPROFILECODE", "Cork", "Cork's copy", &counters));
    EXPECT_TRUE(horizonsShown.Active()); // the dataset closed for the copy is open again
    EXPECT_EQ(counters.Copied, horizons);
    EXPECT_EQ(counters.Scanned, total);
    EXPECT_EQ(Count("SOILPROFILESXSOILBUILDINGBLOCKS WHERE SOILPROFILECODE = 'Cork''s copy'"), horizons);
    ASSERT_EQ(FUI.Progress().size(), 1);
    EXPECT_EQ(FUI.Progress().at(0).Total, total);
    // There is one progress position for each scanned row, and the texts run from zero to the
    // final counts.
    EXPECT_EQ(FUI.Progress().at(0).Positions.size(), total);
    EXPECT_EQ(FUI.Progress().at(0).Texts.first(), "Records scanned: 0\rRecords copied: 0");
    EXPECT_EQ(FUI.Progress().at(0).Texts.last(),
              QStringLiteral("Records scanned: %1\rRecords copied: %2").arg(total).arg(horizons));

    // A predefined (locked) row is copied unlocked, so the copy can be edited; an old key
    // that matches nothing copies nothing.
    EXPECT_TRUE(FDM->CopyChildRows(T("APPLICATIONSABSOLUTE"), "APPLICATIONSCHEMECODE", "no such scheme", "x",
                                   &counters));
    // The counters object still held the horizon count of the previous copy, so 0 shows that each
    // call starts counting anew instead of adding up.
    EXPECT_EQ(counters.Copied, 0);
    ASSERT_GT(Count("LOCATIONLBOFLUXSINES WHERE LOCKED = 'Yes'"), 0);
    const QString location =
        Scalar("SELECT FIRST 1 LOCATIONCODE FROM LOCATIONLBOFLUXSINES WHERE LOCKED = 'Yes'").toString();
    Exec("INSERT INTO LOCATIONS (LOCATIONCODE, NAME, LOCKED) VALUES ('Copied location', 'c', 'No')");
    EXPECT_TRUE(FDM->CopyChildRows(T("LOCATIONLBOFLUXSINES"), "LOCATIONCODE", location, "Copied location",
                                   &counters));
    EXPECT_EQ(counters.Copied, 1);
    EXPECT_EQ(Count("LOCATIONLBOFLUXSINES WHERE LOCATIONCODE = 'Copied location' AND LOCKED = 'No'"), 1);

    // Copy by identifier: the child rows of a run.
    AddProjectWithRuns(2, 1, 2);
    Exec("INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (1, 0, 1.5)");
    Exec("INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (1, 50, 0.5)");
    EXPECT_TRUE(FDM->CopyChildRowsByID(T("CNTSYSEQL"), "RUNID", 1, 2, &counters));
    EXPECT_EQ(counters.Copied, 2);
    // The sum 1.5 + 0.5 = 2.0 shows that the values came along, which the count of two rows alone
    // would not.
    EXPECT_EQ(Scalar("SELECT SUM(CNTSYSEQL) FROM CNTSYSEQL WHERE RUNID = 2").toDouble(), 2.0);
}
