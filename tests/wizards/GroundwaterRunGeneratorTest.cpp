// The groundwater wizard's Finish on a template copy: which runs it makes,
// the values of each, the target project and its messages.

#include "WizardFixture.h"

#include "GroundwaterWizardChoices.h"
#include "KEMOInterface.h"

#include <QDate>

namespace
{

// The tests select crops and locations, let the generator combine them and read the resulting rows
// of RUNS back by SQL. A pair becomes a run if TRAXOCROPSXLOCATIONS has a row for it, and that row
// also gives the calendar and the irrigation scheme; the groundwater level comes from LOCATIONS.
// Changes to these tables must therefore come before Generate. Runs are found again by their name,
// crop and location joined by a hyphen.
class GroundwaterRunGeneratorTest : public WizardTest
{
protected:
    // A crop the standard tables have no scenario for at aLocation.
    QString CropWithoutScenarioAt(const QString &aLocation)
    {
        // The ORDER BY makes FIRST 1 pick the same crop each time. If every crop has a scenario at
        // the location, the result is an empty string, which the caller has to check.
        return Scalar(QStringLiteral("SELECT FIRST 1 CROPCODE FROM CROPS WHERE CROPCODE NOT IN "
                                     "(SELECT CROPCODE FROM TRAXOCROPSXLOCATIONS WHERE LOCATIONCODE = '%1') "
                                     "ORDER BY CROPCODE")
                          .arg(aLocation))
            .toString();
    }
    int ProjectOfRunsNamed(const QString &aName)
    {
        return Scalar(QStringLiteral("SELECT MAX(PROJECTID) FROM RUNS WHERE NAME = '%1'").arg(aName)).toInt();
    }
};

} // namespace

TEST_F(GroundwaterRunGeneratorTest, OnlyCombinationsWithAStandardScenarioBecomeRuns)
{
    const QString without = CropWithoutScenarioAt("Cork");
    ASSERT_FALSE(without.isEmpty()) << "every crop grows at Cork; the test needs one that does not";
    // Two crops at one location make two combinations, of which just Maize-Cork has a standard
    // scenario.
    Select({"Maize", without}, {"Cork"});
    const int runsBefore = Count("RUNS");

    EXPECT_EQ(Generate(NewProjectSettings()), 1);
    EXPECT_EQ(Count("RUNS"), runsBefore + 1);
    EXPECT_EQ(Count("RUNS WHERE NAME = 'Maize-Cork'"), 1);
    // The message uses the singular for one run; four runs give "Generated 4 runs".
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Generated 1 run"});
    EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkInformation);
}

TEST_F(GroundwaterRunGeneratorTest, AGeneratedRunCarriesTheStandardScenarioAndTheWizardsChoices)
{
    // An unusual level, so finding it in the run shows that it was copied from the location and is
    // not a default.
    Exec("UPDATE LOCATIONS SET TRAXOZGRWLEVSTA = -123.5 WHERE LOCATIONCODE = 'Cork'");
    Select({"Maize"}, {"Cork"});
    ASSERT_EQ(Generate(NewProjectSettings()), 1);
    const int runID = Scalar("SELECT RUNID FROM RUNS WHERE NAME = 'Maize-Cork'").toInt();
    // The new project has the highest number, so MAX finds it.
    const int projectID = Scalar("SELECT MAX(PROJECTID) FROM PROJECTS").toInt();
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // The calendar and the irrigation scheme are looked up and not written out, so the test keeps
    // to whatever the standard table holds.
    const QString calendar =
        Scalar("SELECT CULTIVATIONSEQUENCECODE FROM TRAXOCROPSXLOCATIONS WHERE CROPCODE = 'Maize' AND "
               "LOCATIONCODE = 'Cork'")
            .toString();
    const QString irrigation =
        Scalar("SELECT IRRIGATIONSCHEMECODE FROM TRAXOCROPSXLOCATIONS WHERE CROPCODE = 'Maize' AND "
               "LOCATIONCODE = 'Cork'")
            .toString();

    // The type of an expected value decides how it is compared: -123.5 as a number, a QDate as a
    // date, and the rest, such as the integer 30, as text.
    const QList<QPair<QString, QVariant>> expected = {
        {"PROJECTID", projectID},
        {"ISRESTRICTEDRUN", "Yes"},
        {"NAME", "Maize-Cork"},
        {"SELECTEDFOREXECUTION", "Yes"},
        {"LOCATIONCODE", "Cork"},
        {"CULTIVATIONSEQUENCECODE", calendar},
        {"IRRIGATIONSCHEMECODE", irrigation},
        {"ZGRWLEVSTA", -123.5},
        {"OPTHYD", "OnLine"},
        {"DETAILEDOUTPUT", "No"},
        {"OPTDELTIMPRNCODE", "Month"},
        {"DELTIMPRN", 30},
        {"DELTIMQOLMIN", 0.00001},
        {"GWLTOL", 1.0},
        {"MAXITQOL", 30},
        {"OPTHYSTERESISCODE", "No"},
        {"PREHEAWETDRYMIN", 0.2},
        {"OPTSYSCODE", "All"},
        {"OPTEXPOSURETYPECODE", "GROUNDWATER"},
        {"TILLAGESCHEMECODE", "No"},
        {"SUBSTANCEGUID", GuidOf("GOOD")},
        {"SUBSTANCECHECKSUM", kemo.GetSubstanceChecksumByGUID(GuidOf("GOOD"))},
        {"OPTDELTIMEVT", "2"},
        {"TIMSTART", QDate(1901, 1, 1)},
        {"TIMEND", QDate(1946, 12, 31)},
        {"APPLICATIONSCHEMECODE", "SOIL_EMG-1"},
        {"SUBSTANCEASS", "Name of GOOD"},
        // Left at the defaults of a new run.
        {"DIFTEM", 0.0},
        {"FACPRC", 1.0},
        {"FACEVP", 1.0},
        {"DEPOSITIONSCHEMECODE", "No"},
        {"RESULTSSUMMARY", "NotAvailable"},
    };
    // Index 21 is the position of SUBSTANCECHECKSUM in the list above and has to be adapted when a
    // row is added before it. An empty checksum would match an empty column and prove nothing.
    EXPECT_FALSE(expected[21].second.toString().isEmpty()) << "the library gives no checksum";
    for (const auto &[column, value] : expected) {
        const QVariant stored =
            Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = %2").arg(column).arg(runID));
        if (value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble()) << column.toStdString();
        else if (value.typeId() == QMetaType::QDate)
            EXPECT_EQ(stored.toDate(), value.toDate()) << column.toStdString();
        else
            EXPECT_EQ(stored.toString(), value.toString()) << column.toStdString();
    }
    // The run is made as a user's run is: with its output settings and initial contents.
    EXPECT_EQ(Count(QStringLiteral("RUNPRINTOUTPUTDEPTHS WHERE RUNID = %1").arg(runID)), 9);
    // Reads a table filled along with the run, found by the same RUNID.
    EXPECT_EQ(Count(QStringLiteral("CNTSYSEQL WHERE RUNID = %1").arg(runID)), 2);
}

TEST_F(GroundwaterRunGeneratorTest, ALocationWithoutAStandardLevelGivesRunsWithoutALevel)
{
    // One location without a level and one with level 0, since the two must not be mixed up.
    Exec("UPDATE LOCATIONS SET TRAXOZGRWLEVSTA = NULL WHERE LOCATIONCODE = 'Cork'");
    Exec("UPDATE LOCATIONS SET TRAXOZGRWLEVSTA = 0 WHERE LOCATIONCODE = 'DeBilt'");
    Select({"Maize"}, {"Cork", "DeBilt"});
    ASSERT_EQ(Generate(NewProjectSettings()), 2);
    EXPECT_TRUE(Scalar("SELECT ZGRWLEVSTA FROM RUNS WHERE NAME = 'Maize-Cork'").isNull())
        << "stays empty, not 0";
    const QVariant zero = Scalar("SELECT ZGRWLEVSTA FROM RUNS WHERE NAME = 'Maize-DeBilt'");
    // A null also converts to 0.0, so the comparison below means something only after this check.
    EXPECT_FALSE(zero.isNull());
    EXPECT_EQ(zero.toDouble(), 0.0);
}

TEST_F(GroundwaterRunGeneratorTest, ANewProjectIsNamedAndBecomesCurrent)
{
    Select({"Maize", "Grass"}, {"Cork", "DeBilt"});
    // The expected number is worked out before generating, as the highest one so far plus 1.
    const int newID = Scalar("SELECT MAX(PROJECTID) FROM PROJECTS").toInt() + 1;
    // The generator is built here directly, because the test passes a progress function and asks
    // for the target project afterwards.
    TGroundwaterRunGenerator generator(*FDM, TKEMOInterface::GetSingleton());
    // The choice of substance has to be stored before the generator runs.
    StoreSubstanceGUID(*FDM, GuidOf("GOOD"));
    QList<int> progress;
    EXPECT_EQ(generator.Generate(NewProjectSettings("Maize and grass"),
                                 [&](int aDone, int aTotal) { progress << aDone << aTotal; }),
              4);
    // The calls are recorded as pairs of done and total: 1 of 4, 2 of 4, 3 of 4 and 4 of 4. The
    // total, 2 crops times 2 locations, is known from the first call on.
    EXPECT_EQ(progress, (QList<int>{1, 4, 2, 4, 3, 4, 4, 4}));
    EXPECT_EQ(generator.TargetProjectID(), newID);
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT DESCRIPTION FROM PROJECTS WHERE PROJECTID = %1").arg(newID)).toString(),
        "Maize and grass");
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT CREATIONDATE FROM PROJECTS WHERE PROJECTID = %1").arg(newID)).toDate(),
        QDate::currentDate());
    // The project table itself has to move to the new project, not just the database gain a row.
    EXPECT_EQ(T("PROJECTS").AsInteger("PROJECTID"), newID);
    EXPECT_EQ(T("RUNS").RecordCount(), 4) << "the Runs table shows the new project's runs";
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"Generated 4 runs"});
}

TEST_F(GroundwaterRunGeneratorTest, AnExistingProjectOtherThanTheCurrentOneGetsTheRuns)
{
    // Project 1 is made current, so that it differs from the target, project 50.
    OpenRunsOf(1);
    TGroundwaterRunSettings settings = NewProjectSettings();
    settings.NewProject = false;
    settings.ProjectID = 50;
    const int projects = Count("PROJECTS");
    Select({"Maize"}, {"Cork", "DeBilt"});

    EXPECT_EQ(Generate(settings), 2);
    // With NewProject off, no project may be added.
    EXPECT_EQ(Count("PROJECTS"), projects);
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 50 AND NAME LIKE 'Maize-%'"), 2);
    EXPECT_EQ(T("PROJECTS").AsInteger("PROJECTID"), 1) << "the current project stays";
    // The runs went to project 50, so the Runs table must go on showing those of project 1 and
    // nothing else.
    EXPECT_EQ(T("RUNS").RecordCount(), Count("RUNS WHERE PROJECTID = 1"));
    for (int row = 0; row < T("RUNS").RecordCount(); ++row)
        EXPECT_EQ(T("RUNS").ValueAt(row, "PROJECTID").toInt(), 1);
}

TEST_F(GroundwaterRunGeneratorTest, NoStandardScenarioWarnsAndMakesNoRun)
{
    // The single combination has no standard scenario, so nothing is left to generate.
    Select({CropWithoutScenarioAt("Cork")}, {"Cork"});
    const int runs = Count("RUNS");
    EXPECT_EQ(Generate(NewProjectSettings()), 0);
    EXPECT_EQ(Count("RUNS"), runs);
    ASSERT_EQ(FUI.Messages().size(), 1);
    // The space at the end belongs to the text.
    EXPECT_EQ(FUI.Messages().at(0).Text, "No runs were found in the combination you selected. ");
    EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkWarning);
}

TEST_F(GroundwaterRunGeneratorTest, AFailingRunKeepsTheRunsPostedBeforeIt)
{
    // A standard level outside the run's own range: the second location's run is refused on posting.
    Exec("UPDATE LOCATIONS SET TRAXOZGRWLEVSTA = 500 WHERE LOCATIONCODE = 'DeBilt'");
    Select({"Maize"}, {"Cork", "DeBilt"});
    // The order of the runs decides what remains after the failure, so it is read with the
    // generator's own statement. This has to follow Select, which sets the combinations.
    const QStringList order = [&] {
        QStringList names;
        auto query = FDM->SelectQuery(TGroundwaterRunGenerator::GeneratingStatement().join('\n'));
        // The query already stands on its first row, so the loop begins with isValid(); beginning
        // with next() would skip that row.
        for (bool row = query->Query().isValid(); row; row = query->Query().next())
            names << query->Query().value(0).toString();
        return names;
    }();
    ASSERT_EQ(order.size(), 2);
    EXPECT_ANY_THROW(Generate(NewProjectSettings()));
    // If Cork comes first, its run was posted before DeBilt failed and must remain, so 1 is
    // expected. If DeBilt comes first, the failure ends the work before Cork's turn, so 0 is
    // expected.
    EXPECT_EQ(Count("RUNS WHERE NAME = 'Maize-Cork'"), order.first() == "Maize-Cork" ? 1 : 0);
    EXPECT_EQ(Count("RUNS WHERE NAME = 'Maize-DeBilt'"), 0);
    // Besides the exception, the user gets a message that names the column with the refused value.
    EXPECT_TRUE(FUI.MessageTexts().join("\n").contains("ZGRWLEVSTA"))
        << FUI.MessageTexts().join("\n").toStdString();
}
