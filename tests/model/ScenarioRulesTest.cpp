// Rules of the scenario and management tables: rows created when masters are
// saved, the lock of predefined records, pending posts of parent rows, the
// application checks, deposition schemes and calculated columns.

#include "ModelFixture.h"

using ScenarioRulesTest = ModelTest;

namespace
{

// The tests compare the message list with this text as a whole, so a change in the wording of the
// refusal has to be made here as well.
const QString Locked = QStringLiteral("Record is locked because it is a predefined record");

} // namespace

TEST_F(ScenarioRulesTest, ASavedLocationGetsItsLowerBoundaryRowsOnce)
{
    // A code with a single quote travels through every write and the follow-up queries.
    const QString code = QStringLiteral("O'Neill");
    TTableDataset &locations = T("LOCATIONS");
    FDM->OpenOrRefresh(locations);
    locations.Append();
    // The defaults are read before the code is overwritten: a new location starts with a generated
    // code and a surface level of -9900 that nobody typed in.
    EXPECT_EQ(locations.AsString("LOCATIONCODE"), "Location0");
    EXPECT_EQ(locations.AsFloat("TRAXOZGRWLEVSTA"), -9900);
    locations.SetValue("LOCATIONCODE", code);
    // The answer is queued before the post because the question is asked while Post runs.
    FUI.QueueAnswer(mbYes);
    locations.Post();

    // This fragment goes behind a table name in Count. The quote is doubled because the code
    // stands inside an SQL literal here, while SetValue above took it with a single quote.
    const QString where = QStringLiteral(" WHERE LOCATIONCODE = 'O''Neill'");
    for (const char *table : {"LOCATIONLBOGROUNDWATERS", "LOCATIONLBOFLUXSINES", "LOCATIONLBOQHS",
                              "LOCATIONLBODIRICHLETS", "LOCATIONLBOHEADS"})
        EXPECT_EQ(Count(QLatin1String(table) + where), 1) << table;
    // The count reaches 2 when both rows hold -100 and lie on one of the two end dates; a row with
    // another level or date would bring it down to 1.
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS" + where +
                    " AND GRWLEV = -100 AND MDATE IN ('1900-01-01', '2099-12-31')"),
              2);
    EXPECT_EQ(Count("LOCATIONLBODIRICHLETTS" + where +
                    " AND MVALUE = -100 AND MDATE IN ('1900-01-01', '2099-12-31')"),
              2);
    EXPECT_EQ(Count("LOCATIONLBOFLUXSINES" + where + " AND DATEINYRFLVLIQLBOMAX = '1 Oct' AND LOCKED = 'No'"),
              1);
    EXPECT_EQ(Count("LOCATIONLBOHEADS" + where + " AND OPTSHAPEGRWLEV = 'ELLIPTIC' AND RSTAQT = 500"), 1);
    // Drainages are the exception among the child tables checked here: saving a location starts no
    // row in them.
    EXPECT_EQ(Count("DRAINAGES" + where), 0);
    // One message for the whole save means that creating the child rows asks nothing of its own.
    EXPECT_EQ(FUI.Messages().size(), 1);

    // Saving the same location a second time must leave the child rows alone. The sum of 4 below
    // is the 2 groundwater levels plus the 2 Dirichlet values of the first save; a repeated
    // creation would raise it or fail on a duplicate.
    locations.Edit();
    locations.SetValue("NAME", "again");
    FUI.QueueAnswer(mbYes);
    locations.Post();
    EXPECT_EQ(Count("LOCATIONLBOGROUNDWATERTS" + where) + Count("LOCATIONLBODIRICHLETTS" + where), 4);
    EXPECT_EQ(Count("LOCATIONLBOHEADS" + where), 1);

    TDACQuery query(FDB.FDDatabase());
    // The call leaves the query on a row, so its value can be read at once, and that row is the
    // earliest date, 1900-01-01, not the one of 2099.
    ASSERT_TRUE(FDM->GetLBO_GrwLev(code, query));
    EXPECT_EQ(query.Query().value("MDATE").toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(FDM->GetValueStringStr(locations, code, "LOCATIONCODE", "NAME"), "again");
}

TEST_F(ScenarioRulesTest, PredefinedRowsAreRefusedWhileGuardedAndAllowedAfterUnprotect)
{
    // The rest of the test rests on Cork being predefined in the template database, so it stops
    // here if that row is not locked.
    ASSERT_EQ(Scalar("SELECT LOCKED FROM LOCATIONS WHERE LOCATIONCODE = 'Cork'").toString(), "Yes");
    TTableDataset &locations = T("LOCATIONS");
    TTableDataset &drainages = T("DRAINAGES");
    FDM->OpenOrRefresh(locations);
    FDM->OpenOrRefresh(drainages);
    ASSERT_TRUE(locations.Locate("LOCATIONCODE", "Cork"));
    // Asking whether a row is locked shows no message: the three messages counted below come from
    // the edit, the insert and the delete.
    EXPECT_TRUE(FDM->CheckLockedForEditDelete2(locations));

    EXPECT_THROW(locations.Edit(), EAbort);
    // The refusal comes before the state changes, so there is nothing to cancel before the next
    // step.
    EXPECT_EQ(locations.State(), TDatasetState::dsBrowse);
    EXPECT_THROW(drainages.Append(), EAbort); // a child of a predefined row
    EXPECT_EQ(drainages.State(), TDatasetState::dsBrowse);
    EXPECT_THROW(locations.Delete(), EAbort);
    EXPECT_EQ(FUI.MessageTexts(), (QStringList{Locked, Locked, Locked}));
    // Cancel is the sole button of the refusal, so no answer is queued for these three steps.
    EXPECT_EQ(FUI.Messages().at(0).Buttons, TMessageButtons(mbCancel));
    EXPECT_EQ(Count("LOCATIONS WHERE LOCATIONCODE = 'Cork'"), 1);

    // Lifting the guard does not last. A post ends it, which is why the call is repeated before
    // the later steps and why IsProtected holds at the end although no line here restores the
    // guard.
    FDM->UnProtectTables();
    locations.Edit();
    locations.SetValue("NAME", "Cork changed by a program step");
    FDM->UnProtectTables();
    locations.Post();
    EXPECT_EQ(Scalar("SELECT NAME FROM LOCATIONS WHERE LOCATIONCODE = 'Cork'").toString(),
              "Cork changed by a program step");
    FDM->UnProtectTables();
    drainages.Append();
    // The new drainage takes its location from the current master row and its type from a default,
    // so it can be posted without a single SetValue.
    EXPECT_EQ(drainages.AsString("LOCATIONCODE"), "Cork");
    EXPECT_EQ(drainages.AsString("OPTDRAINAGETYPECODE"), "Channel");
    FDM->UnProtectTables();
    drainages.Post();
    EXPECT_EQ(Count("DRAINAGES WHERE LOCATIONCODE = 'Cork'"), 1);
    EXPECT_EQ(FUI.Messages().size(), 3); // nothing was asked with the guard lifted
    EXPECT_TRUE(FDM->IsProtected());
}

TEST_F(ScenarioRulesTest, RowsBelongToAPredefinedRecordWhenTheirMastersRowIsLocked)
{
    // The two crops differ in the spelling of LOCKED on purpose: 'YES' must lock a record just as
    // 'Yes' does, and 'no' must leave it free. They are inserted before the datasets open so that
    // Locate can find them.
    Exec("INSERT INTO CROPS (CROPCODE, NAME, WIZARDSELECTED, LOCKED) VALUES ('OWN', 'Own', 0, 'no')");
    Exec("INSERT INTO CROPS (CROPCODE, NAME, WIZARDSELECTED, LOCKED) VALUES ('UPPER', 'Upper', 0, 'YES')");
    TTableDataset &crops = T("CROPS");
    TTableDataset &densities = T("CROPROOTDENSITIES");
    FDM->OpenOrRefresh(crops);
    FDM->OpenOrRefresh(densities);
    const struct {
        const char *Crop;
        bool Locked;
    } cases[] = {{"Maize", true}, {"UPPER", true}, {"OWN", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Crop);
        ASSERT_TRUE(crops.Locate("CROPCODE", c.Crop));
        // The question is put to the detail dataset, not to the crops. No root densities were
        // inserted for OWN and UPPER, so the answer has to come from the master's row and must
        // follow each Locate.
        EXPECT_EQ(FDM->CheckLockedForEditDelete2(densities), c.Locked);
    }
}

TEST_F(ScenarioRulesTest, ApplicationChecksWithTheirBoundaries)
{
    TTableDataset &schemes = T("APPLICATIONSCHEMES");
    TTableDataset &absolute = T("APPLICATIONSABSOLUTE");
    TTableDataset &relative = T("APPLICATIONSRELATIVE");
    FDM->OpenOrRefresh(schemes);
    FDM->OpenOrRefresh(absolute);
    FDM->OpenOrRefresh(relative);
    FDM->UnProtectTables();
    // Both application tables are details of a scheme, so a saved scheme has to be current before
    // rows can be added to them.
    schemes.Append();
    schemes.Post();
    // The details have moved along to the new scheme, which starts without applications.
    ASSERT_EQ(absolute.RecordCount(), 0);

    struct TCase {
        TTableDataset *Dataset;
        QList<QPair<QString, QVariant>> Values;
        QString Message; // empty: saved
    };
    // The cases sit on both sides of a limit where they can: 1 January 1900 is saved and the day
    // before is refused, 365 days is saved and 366 is refused. Columns that a case does not set
    // keep their defaults, so the message can be traced to the values listed.
    const QList<TCase> cases = {
        {&absolute, {{"MDATE", QDate(1900, 1, 1)}}, ""},
        {&absolute,
         {{"MDATE", QDate(1899, 12, 31)}},
         "The value 31/12/1899 for \"Date\" must be equal or larger than Jan-1, 1900"},
        {&absolute,
         {{"MDATE", QDate(2000, 1, 1)}, {"DOSAGE", -1}},
         "The value -1 for \"Dosage\" must be equal or larger than 0 (zero)"},
        {&absolute,
         {{"MDATE", QDate(2000, 1, 1)}, {"APPLICATIONPARAMETER", 1.5}},
         "The value 1.5 for \"ApplicationParameter\" must be in the range of (0, 1)"},
        {&absolute,
         {{"MDATE", QDate(2000, 1, 1)}, {"APPLICATIONPARAMETER2", -0.1}},
         "The value -0.1 for \"ApplicationParameter2\" must be in the range of (0, 1)"},
        {&relative, {{"DATERELATIVE", -365}}, ""},
        {&relative, {{"DATERELATIVE", 365}}, ""},
        {&relative,
         {{"DATERELATIVE", 366}},
         "The value 366 for \"Period (days) before or after event\" must be in the range of (-365, 365)."},
        {&relative,
         {{"CROPCALENDARSEQNO", 0}},
         "The value 0 for \"Crop number\" must be equal or larger than 1."},
        {&relative,
         {{"DATERELATIVE", 5}, {"DOSAGE", -2}},
         "The value -2 for \"Dosage\" must be equal or larger than 0 (zero)"},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Message.isEmpty() ? std::string("accepted") : testCase.Message.toStdString());
        TTableDataset &dataset = *testCase.Dataset;
        // The count is taken anew for each case because the rows of accepted cases stay in the
        // table.
        const int before = Count(dataset.TableName());
        FUI.Clear();
        dataset.Append();
        for (const auto &[column, value] : testCase.Values)
            dataset.SetValue(column, value);
        // An accepted row still asks for confirmation: the guard was lifted for the scheme alone,
        // and that post has ended it.
        if (testCase.Message.isEmpty()) {
            FUI.QueueAnswer(mbYes);
            dataset.Post();
            EXPECT_EQ(Count(dataset.TableName()), before + 1);
            EXPECT_EQ(FUI.MessageTexts(), QStringList{"Save the changed information ?"});
        } else {
            // The check comes before the save question, so its message stands alone in the list
            // and no answer is needed.
            EXPECT_THROW(dataset.Post(), EAbort);
            EXPECT_EQ(FUI.MessageTexts(), QStringList{testCase.Message});
            // The refused row stays in insert with its values, so the case has to cancel it before
            // the next Append.
            EXPECT_EQ(dataset.State(), TDatasetState::dsInsert);
            dataset.Cancel();
            EXPECT_EQ(Count(dataset.TableName()), before);
        }
    }

    // A crop number other than 1 is saved after a question that starts with the warning.
    FUI.Clear();
    relative.Append();
    relative.SetValue("CROPCALENDARSEQNO", 2);
    FUI.QueueAnswer(mbYes);
    relative.Post();
    // The warning and the question arrive as one message with "\r" between the lines, so a single
    // queued answer covers both.
    EXPECT_EQ(
        FUI.MessageTexts(),
        QStringList{
            "Warning:\rThe crop number specifies the sequence number of the crop in the crop calendar.\r"
            "For TRAXO scenarios this sequence number is 1 if only one crop is grown each year.\r"
            "Only for the TRAXO crops beans, cabbage and carrots this sequence number can be either 1 or "
            "2.\r \rSave the changed information ?"});
    EXPECT_EQ(Count("APPLICATIONSRELATIVE WHERE CROPCALENDARSEQNO = 2"), 1);
}

TEST_F(ScenarioRulesTest, CodesThatNameRunFilesStayInTheRunFolder)
{
    FDM->UnProtectTables();
    struct TCase {
        const char *Table, *Column, *Field;
    };
    // The message names the field in mixed case while SetValue gets the column in capitals, so a
    // case carries both spellings.
    for (const TCase c : {TCase{"METEOSTATIONS", "METEOSTATIONCODE", "MeteoStationCode"},
                          {"IRRIGATIONSCHEMES", "IRRIGATIONSCHEMECODE", "IrrigationSchemeCode"}}) {
        TTableDataset &dataset = T(c.Table);
        FDM->OpenOrRefresh(dataset);
        const int before = Count(c.Table);
        // Three forms are refused: a step up to the parent folder, a subfolder, and two dots in
        // the middle of a name. The last has no separator at all, which shows that ".." is refused
        // wherever it stands.
        for (const QString code : {"../Elsewhere", "sub/Code", "a..b"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Table), code).toStdString());
            FUI.Clear();
            dataset.Append();
            dataset.SetValue(c.Column, code);
            EXPECT_THROW(dataset.Post(), EAbort);
            EXPECT_EQ(FUI.MessageTexts(),
                      QStringList{QStringLiteral("The value \"%1\" for \"%2\" may not hold \"/\" or \"..\": "
                                                 "the code names a data file of the runs.")
                                      .arg(code, QLatin1String(c.Field))});
            // The refused row is dropped before the next code is tried, and the table must be no
            // longer than before.
            dataset.Cancel();
            EXPECT_EQ(Count(c.Table), before);
        }
        FUI.Clear();
        dataset.Append();
        // A single dot and a hyphen are allowed, since the code holds neither "/" nor "..".
        dataset.SetValue(c.Column, "Plain.Code-1");
        FUI.QueueAnswer(mbYes);
        dataset.Post();
        EXPECT_EQ(Count(c.Table), before + 1);
    }
}

TEST_F(ScenarioRulesTest, APendingParentIsPostedFirstWithItsLine)
{
    TTableDataset &schemes = T("APPLICATIONSCHEMES");
    TTableDataset &absolute = T("APPLICATIONSABSOLUTE");
    FDM->OpenOrRefresh(schemes);
    FDM->OpenOrRefresh(absolute);
    FDM->UnProtectTables();
    schemes.Append();
    schemes.Post();

    // The scheme now has an unsaved change. The guard is back after the post above, so saving this
    // change will ask a question.
    schemes.Edit();
    schemes.SetValue("DESCRIPTION", "first change");
    // The question belongs to the parent although the call is made on the detail: Append first
    // tries to post the pending scheme.
    FUI.QueueAnswer(mbCancel);
    EXPECT_THROW(absolute.Append(), EAbort); // cancelling the parent's question stops the insert
    EXPECT_EQ(absolute.State(), TDatasetState::dsBrowse);
    // The parent keeps its unsaved change after the cancel, so the same insert can be tried again
    // below.
    EXPECT_EQ(schemes.State(), TDatasetState::dsEdit);

    FUI.QueueAnswer(mbYes);
    absolute.Append();
    EXPECT_EQ(absolute.State(), TDatasetState::dsInsert);
    // The list also holds the question that was cancelled, so just the last message is compared.
    // Its first line tells the user which table the changes belong to.
    EXPECT_EQ(FUI.MessageTexts().last(),
              "Changes were made to the Application Schemes\r \rSave the changed information ?");
    EXPECT_EQ(Count("APPLICATIONSCHEMES WHERE DESCRIPTION = 'first change'"), 1);
}

TEST_F(ScenarioRulesTest, SavedMastersGetTheirStartingChildRows)
{
    // Crop: two root densities.
    TTableDataset &crops = T("CROPS");
    FDM->OpenOrRefresh(crops);
    FDM->UnProtectTables();
    crops.Append();
    crops.Post();
    // The two rows are the top and the bottom of the root zone, relative depths 0 and 1, both with
    // density 1.
    EXPECT_EQ(
        Count("CROPROOTDENSITIES WHERE CROPCODE = 'Crop0' AND ROOTDENSITY = 1 AND RELATIVEDEPTH IN (0, 1)"),
        2);

    // Soil profile: one row in each tortuosity table with the starting values.
    TTableDataset &profiles = T("SOILPROFILES");
    FDM->OpenOrRefresh(profiles);
    // The guard has to be lifted again for this master because the post of the crop ended the
    // previous lift.
    FDM->UnProtectTables();
    profiles.Append();
    profiles.Post();
    EXPECT_EQ(Count("SOILTORTCURRIE WHERE SOILPROFILECODE = 'Soil0' AND COFDIFGASCUR = 2.5"), 1);
    EXPECT_EQ(Count("SOILTORTMILLQUIRK WHERE SOILPROFILECODE = 'Soil0' AND EXPDIFLIQMILDEN = 0.6667"), 1);
    EXPECT_EQ(Count("SOILTORTTROEH WHERE SOILPROFILECODE = 'Soil0' AND EXPDIFLIQTRO = 1.5"), 1);

    // Crop-calendar entry: a new identifier and three stages.
    TTableDataset &calendars = T("CULTIVATIONSEQUENCES");
    TTableDataset &entries = T("CULTIVATIONSEQUENCEXCROPSA");
    FDM->OpenOrRefresh(calendars);
    FDM->OpenOrRefresh(entries);
    FDM->UnProtectTables();
    calendars.Append();
    calendars.Post();
    // The next identifier is worked out before Append, which assigns it. COALESCE turns the NULL
    // of an empty table into 0, so the first entry gets 1; with a highest identifier of 40 the new
    // one would be 41.
    const int expectedID =
        Scalar("SELECT COALESCE(MAX(CULTIVATIONSEQUENCEXCROPID), 0) + 1 FROM CULTIVATIONSEQUENCEXCROPSA")
            .toInt();
    FDM->UnProtectTables();
    entries.Append();
    EXPECT_EQ(entries.AsInteger("CULTIVATIONSEQUENCEXCROPID"), expectedID);
    // Crop0 is the crop saved at the start of this test, so that part has to run first.
    entries.SetValue("CROPCODE", "Crop0");
    entries.Post();
    // The stages are tied to the entry by its identifier alone, so a wrong identifier would show
    // up here as a count of 0.
    EXPECT_EQ(Count(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB WHERE CULTIVATIONSEQUENCEXCROPID = %1")
                        .arg(expectedID)),
              3);
    EXPECT_EQ(Count(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB WHERE CULTIVATIONSEQUENCEXCROPID = %1 AND "
                                   "DEVELOPMENTSTAGE = 0.5 AND LAI = 4 AND ZROOT = 0.3 AND HEIGHTCRP = 0.1")
                        .arg(expectedID)),
              1);
    // With the guard lifted, the four posts and the child rows they create ask nothing.
    EXPECT_TRUE(FUI.Messages().isEmpty());
}

TEST_F(ScenarioRulesTest, DepositionSchemesNeedADateUnlessTheyAreNo)
{
    // The depositions go before their schemes, so no deposition is left pointing to a scheme that
    // is gone.
    Exec("DELETE FROM DEPOSITIONS");
    Exec("DELETE FROM DEPOSITIONSCHEMES WHERE UPPER(DEPOSITIONSCHEMECODE) <> 'NO'");
    // Just the scheme 'No' is left, in whatever case it is written, and it passes without a date.
    EXPECT_TRUE(FDM->CheckDepositionSchemes());
    // The scheme is written with plain SQL because it has to exist without a date, whatever the
    // dataset would do on a save.
    Exec("INSERT INTO DEPOSITIONSCHEMES (DEPOSITIONSCHEMECODE, DESCRIPTION, LOCKED) VALUES ('Drift', 'd', "
         "'No')");
    EXPECT_FALSE(FDM->CheckDepositionSchemes());
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Depositions should consist of at least one date."});
    // After a failure the dataset stands on the scheme that lacks a date, so the user can be shown
    // which one it is.
    EXPECT_EQ(T("DEPOSITIONSCHEMES").AsString("DEPOSITIONSCHEMECODE"), "Drift");
    Exec("INSERT INTO DEPOSITIONS (DEPOSITIONSCHEMECODE, MDATE, FLMDEP) VALUES ('Drift', '2001-05-01', 0.1)");
    EXPECT_TRUE(FDM->CheckDepositionSchemes());
}

TEST_F(ScenarioRulesTest, CalculatedColumnsAndTheDuplicateProfileDate)
{
    TTableDataset &stations = T("METEOSTATIONS");
    FDM->OpenOrRefresh(stations);
    ASSERT_TRUE(stations.Locate("METEOSTATIONCODE", "Cork"));
    // The expected text is derived from the weather rows themselves, so the test holds whether or
    // not the template has data for Cork. Absence is shown as an empty text, not as "No".
    EXPECT_EQ(stations.AsString("HasDailyWeather"),
              Count("METEODATA WHERE METEOSTATIONCODE = 'Cork'") > 0 ? "Yes" : "");
    FDM->UnProtectTables();
    stations.Append();
    stations.Post();
    EXPECT_EQ(stations.AsString("METEOSTATIONCODE"), "MetStn0");
    // A station just saved has no weather rows, so both calculated columns are empty.
    EXPECT_EQ(stations.AsString("HasDailyWeather"), "");
    EXPECT_EQ(stations.AsString("HasHourlyWeather"), "");
    EXPECT_TRUE(stations.FieldNames().contains("HasHourlyWeather"));

    // Project 2 gets one run with RUNID 1, the run that the count at the end looks for.
    AddProjectWithRuns(2, 1, 1);
    OpenRunsOf(2);
    TTableDataset &dates = FDM->SecondTable("RUNPRINTVERTPROFDATES");
    FDM->OpenOrRefresh(dates);
    // The first pass saves the date and the second enters the same date for the same run.
    for (int attempt = 0; attempt < 2; ++attempt) {
        dates.Append();
        dates.SetValue("OUTPUTDATE", QDate(1910, 7, 1));
        if (attempt == 0) {
            dates.Post();
        } else {
            EXPECT_THROW(dates.Post(), EAbort);
            // Unlike a failed value check, a duplicate date ends the insert: the row is dropped
            // and the dataset is back in browse.
            EXPECT_EQ(dates.State(), TDatasetState::dsBrowse);
        }
    }
    EXPECT_EQ(
        FUI.MessageTexts(),
        QStringList{"Error saving the information, probably a duplicate output date has been entered."});
    EXPECT_EQ(Count("RUNPRINTVERTPROFDATES WHERE RUNID = 1"), 1);
}
