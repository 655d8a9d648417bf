// Copying a run: the new run's columns, its detail rows under the new id, and
// two copies of one run side by side; where the scheme editors open.

#include "ModelFixture.h"

#include "Exceptions.h"
#include "RunCopy.h"
#include "RunLookupEditors.h"
#include "RunOverrides.h"

#include <QSqlRecord>

using RunCopyTest = ModelTest;

namespace
{

// Detail tables keyed by RUNID. The copy test and the variation test both loop over this list, so
// a detail table added to the program is compared there only once it is named here.
const char *DetailTables[] = {"CNTSYSEQL", "CNTSYSNEQ", "RUNPRINTOUTPUTDEPTHS", "RUNPRINTVARIABLES"};

} // namespace

// Every test of this fixture starts with run 7 as the only run in the file and as the current
// record of RUNS, the record CopyCurrentRun works on.
class RunCopyRowsTest : public RunCopyTest
{
protected:
    // Run 7 of project 2: restricted, selected, calculated, with its own detail rows.
    void SetUp() override
    {
        RunCopyTest::SetUp();
        AddProjectWithRuns(2, 7, 1);
        Exec("UPDATE RUNS SET ISRESTRICTEDRUN = 'Yes', SELECTEDFOREXECUTION = 'Yes', LOCATIONCODE = 'Cork', "
             "COMMENTS = 'source' WHERE RUNID = 7");
        // Three depths give three rows in each table. The two tables hold different values, 0.5
        // and 0.25, so the later check for 0.5 at Z = 25 would notice values taken from the wrong
        // one.
        for (double z : {0.0, 25.0, 50.0}) {
            Exec(QStringLiteral("INSERT INTO CNTSYSEQL (RUNID, Z, CNTSYSEQL) VALUES (7, %1, 0.5)").arg(z));
            Exec(QStringLiteral("INSERT INTO CNTSYSNEQ (RUNID, Z, CNTSYSNEQ) VALUES (7, %1, 0.25)").arg(z));
        }
        Exec("INSERT INTO RUNPRINTOUTPUTDEPTHS (RUNID, OUTPUTDEPTH) VALUES (7, 0.33)");
        Exec("INSERT INTO RUNPRINTVARIABLES (RUNID, AMAAPPCRP) VALUES (7, 'Yes')");
        // Opened last because the SQL above writes past the datasets; they have to read the run
        // after it is complete.
        OpenRunsOf(2);
    }
};

TEST_F(RunCopyRowsTest, TheCopyHasANewIdTheSourceSettingsNoResultsAndTheSourceDetailRows)
{
    // No run is named: the copy is made of the record RUNS stands on, and afterwards RUNS stands
    // on the copy.
    const int newID = CopyCurrentRun(*FDM);
    EXPECT_EQ(newID, 8);
    TTableDataset &runs = T("RUNS");
    EXPECT_EQ(runs.AsInteger("RUNID"), 8) << "the copy is current";
    EXPECT_EQ(runs.RecordCount(), 2);

    const QString copy = "FROM RUNS WHERE RUNID = 8";
    EXPECT_EQ(Scalar("SELECT NAME " + copy).toString(), "copy_Run 7");
    EXPECT_EQ(Scalar("SELECT PROJECTID " + copy).toInt(), 2);
    EXPECT_EQ(Scalar("SELECT RESULTSSUMMARY " + copy).toString(), "NotAvailable");
    EXPECT_EQ(Scalar("SELECT RESULTSDETAILED " + copy).toString(), "NotAvailable");
    EXPECT_EQ(Scalar("SELECT ISRESTRICTEDRUN " + copy).toString(), "No");
    EXPECT_EQ(Scalar("SELECT SELECTEDFOREXECUTION " + copy).toString(), "Yes");
    EXPECT_EQ(Scalar("SELECT LOCATIONCODE " + copy).toString(), "Cork");
    EXPECT_EQ(Scalar("SELECT COMMENTS " + copy).toString(), "source");
    EXPECT_EQ(Scalar("SELECT RESULTSSUMMARY FROM RUNS WHERE RUNID = 7").toString(), "Available")
        << "the source keeps its results";

    // Compares row counts between copy and source for each table; the checks after the loop sample
    // the values themselves.
    for (const char *table : DetailTables)
        EXPECT_EQ(Count(QStringLiteral("%1 WHERE RUNID = 8").arg(table)),
                  Count(QStringLiteral("%1 WHERE RUNID = 7").arg(table)))
            << table;
    EXPECT_EQ(Count("CNTSYSEQL WHERE RUNID = 8 AND Z = 25 AND CNTSYSEQL = 0.5"), 1);
    EXPECT_EQ(Count("RUNPRINTOUTPUTDEPTHS WHERE RUNID = 8 AND OUTPUTDEPTH = 0.33"), 1)
        << "the source's depths, not the defaults of a new run";
    EXPECT_EQ(Scalar("SELECT AMAAPPCRP FROM RUNPRINTVARIABLES WHERE RUNID = 8").toString(), "Yes");
}

TEST_F(RunCopyRowsTest, CopyingTwiceGivesTwoRunsOfTheSameName)
{
    const int first = CopyCurrentRun(*FDM);
    // The first copy left RUNS on run 8. Without going back to 7, the second call would copy the
    // copy.
    ASSERT_TRUE(T("RUNS").Locate("RUNID", 7));
    const int second = CopyCurrentRun(*FDM);
    EXPECT_NE(first, second);
    EXPECT_EQ(Count("RUNS WHERE NAME = 'copy_Run 7'"), 2);
    // Three rows, as in the source: the second copy gets its own set and does not pick up the rows
    // of the first.
    EXPECT_EQ(Count(QStringLiteral("CNTSYSEQL WHERE RUNID = %1").arg(second)), 3);
}

TEST_F(RunCopyRowsTest, ARefusedCopyLeavesNoRunBehind)
{
    // The source breaks a posting check, so the copy does too.
    Exec("UPDATE RUNS SET MAXITQOL = 99 WHERE RUNID = 7");
    // Reopened so that the dataset holds the MAXITQOL just written by SQL, not the value read in
    // SetUp.
    OpenRunsOf(2);
    EXPECT_ANY_THROW(CopyCurrentRun(*FDM));
    // A refusal has to undo both sides: the dataset is out of its insert state, and the one run
    // left in the table is run 7.
    EXPECT_FALSE(T("RUNS").IsEditing());
    EXPECT_EQ(Count("RUNS"), 1);
}

TEST_F(RunCopyTest, EachSchemeEditorFindsTheRunsEntryOrRaisesItsInternalError)
{
    AddProjectWithRuns(2, 7, 1);
    // Kept as a string because the second half of the test derives its missing codes from it.
    // These codes have to exist in the template's lookup tables.
    const QString codes =
        "LOCATIONCODE = 'Cork', CULTIVATIONSEQUENCECODE = 'No', APPLICATIONSCHEMECODE = 'No', "
        "IRRIGATIONSCHEMECODE = 'No', DEPOSITIONSCHEMECODE = 'No', TILLAGESCHEMECODE = 'EMG_30'";
    Exec("UPDATE RUNS SET " + codes + " WHERE RUNID = 7");
    using E = TRunLookupEditor;
    const E editors[] = {E::leLocations,      E::leCropCalendars,      E::leIrrigationSchemes,
                         E::leTillageSchemes, E::leApplicationSchemes, E::leDepositionSchemes};
    TTableDataset &runs = OpenRunsOf(2);
    // The key column has the same name in RUNS and in the lookup table, so one info.KeyColumn
    // reads both sides of the comparison.
    for (const E editor : editors) {
        const TRunLookupEditorInfo &info = RunLookupEditorInfo(editor);
        LocateRunLookupEntry(*FDM, editor);
        EXPECT_EQ(FDM->Table(info.Table).AsString(info.KeyColumn), runs.AsString(info.KeyColumn))
            << info.Table.toStdString();
    }

    QString missing = codes;
    // QString::replace changes all occurrences, so the single 'No' call covers four columns. The
    // quotes in the patterns keep the match to whole SQL values.
    missing.replace("'Cork'", "'Gone'").replace("'No'", "'Gone'").replace("'EMG_30'", "'Gone'");
    Exec("UPDATE RUNS SET " + missing + " WHERE RUNID = 7");
    OpenRunsOf(2);
    for (const E editor : editors) {
        const TRunLookupEditorInfo &info = RunLookupEditorInfo(editor);
        // Caught by hand because the text matters as well as the type: it must carry the GUID of
        // this very editor. ADD_FAILURE does not stop the loop, so the remaining editors are still
        // tried.
        try {
            LocateRunLookupEntry(*FDM, editor);
            ADD_FAILURE() << "no error for " << info.Table.toStdString();
        } catch (const EInternalError &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), "Internal error " + info.InternalErrorGuid);
        }
    }
}

TEST_F(RunCopyRowsTest, AVariationIsTheCopyCommandsCopyWithTheOverridesOnTop)
{
    // Stored on run 7 before either copy is made, so that the plain copy and the variation both
    // inherit them.
    Exec("INSERT INTO RUNSUBSTANCEOVERRIDES VALUES (7, '{P}', 'DT50Ref', 40)");
    Exec("INSERT INTO RUNAPPLICATIONOVERRIDES VALUES (7, 1, 0.5)");
    const int copyID = CopyCurrentRun(*FDM);
    // One entry collides with the base run (DT50Ref 40 becomes 60) and one is new (KomEql 12). The
    // dosage is left out, so its 0.5 can only come from run 7.
    TRunOverrideSet more;
    more.Add(TSubstanceOverride{"{P}", "DT50Ref", 60});
    more.Add(TSubstanceOverride{"{M}", "KomEql", 12});
    // The source is given by id, since the current run is now the copy. The name equals the one
    // the copy command makes, so NAME need not be skipped in the comparison below.
    const int variationID = CopyRunWithOverrides(*FDM, 7, {2, "copy_Run 7"}, more);
    EXPECT_EQ(variationID, copyID + 1);

    // Every column and detail row as the Copy command makes them, but the id and the post's stamp.
    const auto rows = [&](const QString &aTable, int aRunID, const QStringList &aSkipped) {
        QSqlQuery query(FDM->GetFDConnection());
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM %1 WHERE RUNID = %2").arg(aTable).arg(aRunID)));
        QStringList texts;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.record().count(); ++column)
                if (!aSkipped.contains(query.record().fieldName(column).toUpper()))
                    values << query.value(column).toString();
            texts << values.join('|');
        }
        // The SELECT has no ORDER BY, so the rows may come in any order; sorting makes the two
        // lists comparable.
        texts.sort();
        return texts;
    };
    EXPECT_EQ(rows("RUNS", variationID, {"RUNID", "CHANGEDETECTION"}),
              rows("RUNS", copyID, {"RUNID", "CHANGEDETECTION"}));
    for (const char *table : DetailTables)
        EXPECT_EQ(rows(table, variationID, {"RUNID"}), rows(table, copyID, {"RUNID"})) << table;

    const TRunOverrideSet held = ReadRunOverrides(*FDM, variationID);
    EXPECT_EQ(held.Dosage(1), 0.5);
    // Asked for in lower case on purpose: parameter names match in any letter case.
    EXPECT_EQ(held.SubstanceValue("{P}", "dt50ref"), 60) << "the variation's value wins over the base's";
    EXPECT_EQ(held.SubstanceValue("{M}", "KomEql"), 12);
    // The plain copy still has the base value 40, so the variation's 60 was written to its own
    // rows alone.
    EXPECT_EQ(ReadRunOverrides(*FDM, copyID).SubstanceValue("{P}", "DT50Ref"), 40);

    // Run 99 does not exist, and an unknown source raises instead of giving an empty run.
    EXPECT_THROW(CopyRunWithOverrides(*FDM, 99, {}, more), ETraxoError);
}
