// The soil exposure wizard's run generation on a template copy and a
// substance library of the test's own, fed with our example transfer files
// and variants of them.

#include "WizardFixture.h"

#include "KEMOInterface.h"
#include "KEMOSubstances.h"
#include "SoilExposureLibraryFiles.h"
#include "SoilExposureRunGenerator.h"
#include "TempDir.h"
#include "TempFiles.h"
#include "TervasExamples.h"

#include "ExpectError.h"
#include "ScriptedUserInteraction.h"

#include <QDate>
#include <QDir>
#include <QSqlRecord>

#include <cmath>

namespace
{

// Each test gets a generator of its own, while the substance library is a singleton reached
// through TKEMOInterface::GetSingleton(). The tests start GenerateRun on a file and then read the
// outcome back from the database tables and the library, not from the generator itself.
class SoilExposureRunGeneratorTest : public WizardTest
{
protected:
    void SetUp() override
    {
        // The base class has to be set up first, because the next line dereferences FDM, which
        // this class does not create itself.
        WizardTest::SetUp();
        FGenerator = std::make_unique<TSoilExposureRunGenerator>(*FDM, TKEMOInterface::GetSingleton());
        // The ID returned here is the one a generated run must carry in its PROJECTID column, so
        // it is kept for comparison.
        FProjectID = FGenerator->ChooseProject({true, -1, QStringLiteral("Tier3B")});
    }

    // The example with each (from, to) line replacement applied, written to aName.
    QString Variant(const char *aExample, const QList<QPair<QString, QString>> &aReplacements,
                    const QString &aName = QStringLiteral("variant.tvf"))
    {
        // A replacement takes the whole line holding its text, so the new text must be a complete
        // line. Latin-1 is also how the example is read, so untouched lines keep their bytes.
        // Calls without a name share one file name: use the path before asking for the next
        // variant.
        const QString text = TervasExampleWithLines(aExample, aReplacements);
        return FFiles.WriteFile(aName, text.toLatin1());
    }
    QVariant RunValue(int aRunID, const QString &aColumn)
    {
        // A column name cannot be bound as a query parameter, so it goes into the SQL text as it
        // stands and must be a real column of RUNS.
        return Scalar(QStringLiteral("SELECT %1 FROM RUNS WHERE RUNID = %2").arg(aColumn).arg(aRunID));
    }
    QString SchemeOf(int aRunID) { return RunValue(aRunID, "APPLICATIONSCHEMECODE").toString(); }
    int CropsOf(const QString &aCalendar)
    {
        // The highest sequence number stands for the number of crops, which holds only while a
        // calendar numbers its crops 1, 2, 3 without gaps. For a calendar without rows MAX gives
        // NULL, which becomes 0.
        return Scalar(QStringLiteral("SELECT MAX(CULTIVATIONSEQNO) FROM CULTIVATIONSEQUENCEXCROPSA WHERE "
                                     "CULTIVATIONSEQUENCECODE = '%1'")
                          .arg(aCalendar))
            .toInt();
    }
    // Repeats the calendar's first crop as its next one.
    void AddCropTo(const QString &aCalendar)
    {
        // All columns are copied from the existing row, so the new crop is complete without this
        // helper knowing the table's layout. Only the sequence number and the row's ID are changed
        // afterwards.
        auto query = FDM->SelectQuery(
            QStringLiteral(
                "SELECT * FROM CULTIVATIONSEQUENCEXCROPSA WHERE CULTIVATIONSEQUENCECODE = '%1' AND "
                "CULTIVATIONSEQNO = 1")
                .arg(aCalendar));
        // A query is valid only while it stands on a record, so this fails when the calendar has
        // no crop 1. The assertion leaves just this helper and not the calling test, so a caller
        // should check the number of crops itself.
        ASSERT_TRUE(query->Query().isValid());
        QVariantMap row;
        const QSqlRecord record = query->Query().record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        // The new crop goes behind the last one: a calendar with one crop gets number 2 on the
        // first call and 3 on the second.
        row["CULTIVATIONSEQNO"] = CropsOf(aCalendar) + 1;
        // The ID counts over the whole table and not per calendar, hence the maximum without a
        // WHERE.
        row["CULTIVATIONSEQUENCEXCROPID"] =
            Scalar("SELECT MAX(CULTIVATIONSEQUENCEXCROPID) FROM CULTIVATIONSEQUENCEXCROPSA").toInt() + 1;
        Insert("CULTIVATIONSEQUENCEXCROPSA", row);
    }
    QStringList TemporaryCsvFiles()
    {
        // The pattern is matched against everything in the temporary directory, so a matching file
        // left there by something else would also fail the tests that expect an empty list.
        return QDir(GetTmpDir()).entryList({QStringLiteral("*_Tmp_*.csv")}, QDir::Files);
    }

    // Declared before the generator, so the directory is destroyed after it.
    TTempDir FFiles;
    std::unique_ptr<TSoilExposureRunGenerator> FGenerator;
    int FProjectID = -1;
};

} // namespace

TEST_F(SoilExposureRunGeneratorTest, TheRunCarriesEveryValueOfTheFile)
{
    const int runID = FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                              TSoilApplicationDate::RelativeTo("Emergence", 5));
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    const QString guid = kemo.GetGUIDBySubstanceCode("Herbitox");
    ASSERT_FALSE(guid.isEmpty()) << "the parent went into the library under its name";
    // The station and location figures are read from the database, so the expected values below
    // follow the template's data instead of repeating it.
    const double annualTem =
        Scalar("SELECT TRAXO_ANNUALTEM FROM METEOSTATIONS WHERE METEOSTATIONCODE = 'Uppsala'").toDouble();
    const double annualPrc =
        Scalar("SELECT TRAXO_ANNUALPRC FROM METEOSTATIONS WHERE METEOSTATIONCODE = 'Uppsala'").toDouble();
    const QVariant zGrwLevSta =
        Scalar("SELECT TRAXOZGRWLEVSTA FROM LOCATIONS WHERE LOCATIONCODE = 'N_Uppsala_FN_T3A'");

    // The type of each expected value decides how it is compared in the loop below: write 0.0 for
    // a real column, since a plain 0 would be compared as text. The scheme code contains the run's
    // ID, so this list can only be built after the run exists.
    const QList<QPair<QString, QVariant>> expected = {
        {"PROJECTID", FProjectID},
        {"NAME", "Run generated from TERVAS file : north_cereals_parent_relative.tvf (Substance Herbitox)"},
        {"SELECTEDFOREXECUTION", "Yes"},
        {"ISRESTRICTEDRUN", "Yes"},
        {"LOCATIONCODE", "N_Uppsala_FN_T3A"},
        {"CULTIVATIONSEQUENCECODE", "Uppsala-WinterCereals"},
        {"SUBSTANCEGUID", guid},
        {"SUBSTANCECHECKSUM", kemo.GetSubstanceChecksumByGUID(guid)},
        {"IRRIGATIONSCHEMECODE", "No"},
        {"TILLAGESCHEMECODE", "SINGLE"},
        {"TIMSTART", QDate(1901, 1, 1)},
        {"TIMEND", QDate(1926, 12, 31)},
        {"DETAILEDOUTPUT", "No"},
        {"OPTSYSCODE", "All"},
        {"OPTDELTIMEVT", "1"},
        {"OPTDELTIMPRNCODE", "Month"},
        {"DELTIMPRN", 30},
        {"OPTHYSTERESISCODE", "No"},
        {"OPTHYD", "OnLine"},
        {"CNTOMINP", 0.023},
        {"PHINP", 6.5},
        {"DIFTEM", 6.8 - annualTem},
        {"FACPRC", std::round(650.0 / annualPrc * 1000) / 1000},
        {"RESULTSSUMMARY", "NotAvailable"},
        {"ZGRWLEVSTA", zGrwLevSta},
        {"ANNUALTEM", 6.8},
        {"INTPOSTAPP", 0},
        {"OPTEXPOSURETYPECODE", "SOILEXPOSURE"},
        {"ZEADTOP", 0.0},
        {"ZEADBOT", 0.05},
        {"SUBSTANCEASS", "Herbitox"},
        {"FREF", 0.5},
        {"TERVASTYPEOFENDPOINT", "TotSol"},
        {"TERVASLOCATION", "Uppsala"},
        {"APPLICATIONSCHEMECODE", QStringLiteral("ApplicatonSchemeRun_%1").arg(runID)},
    };
    for (const auto &[column, value] : expected) {
        // Names the column in a failure, as every comparison shares the same few lines.
        SCOPED_TRACE(column.toStdString());
        const QVariant stored = RunValue(runID, column);
        // Reals get a tolerance because values such as DIFTEM come out of a subtraction. Dates are
        // compared as dates, and the rest as text, so that it does not matter whether the database
        // returns a number or a string for a column like DELTIMPRN.
        if (value.typeId() == QMetaType::Double)
            EXPECT_NEAR(stored.toDouble(), value.toDouble(), 1e-9);
        else if (value.typeId() == QMetaType::QDate)
            EXPECT_EQ(stored.toDate(), value.toDate());
        else
            EXPECT_EQ(stored.toString(), value.toString());
    }
    // The expected list computes this factor from the station's figure, so a changed station would
    // pass there. The fixed number here pins the outcome: 1.14638 rounds to 1.146.
    EXPECT_NEAR(RunValue(runID, "FACPRC").toDouble(), 1.146, 1e-12) << "650 / 567 to three decimals";
    // The scheme's description names the substance by its code in the file, P, whereas the run's
    // NAME uses the library name Herbitox.
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT DESCRIPTION FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE = '%1'")
                   .arg(SchemeOf(runID)))
            .toString(),
        "Scheme generated from TERVAS file : north_cereals_parent_relative.tvf (Substance P)");
    EXPECT_TRUE(TemporaryCsvFiles().isEmpty()) << "the library's import files are removed";
}

TEST_F(SoilExposureRunGeneratorTest, LocationCodeByZoneSoilAndTypeOfCrop)
{
    // One combination of zone, soil and crop number with the location code it must lead to.
    struct TCase {
        const char *Zone;
        const char *Soil;
        int Crop;
        const char *Location;
    };
    // The code is put together from the zone's letter, the weather station, the soil's
    // abbreviation and, for crops 10, 12 and 13 here, an extra PC. South, Medium and crop 13 give
    // S, Badajoz, MD and PC, so S_Badajoz_MD_PC_T3A. The station depends on more than the zone:
    // Centre leads to DeBilt for crop 3 and to Graz for crop 12.
    const QList<TCase> cases = {
        {"North", "Fine", 1, "N_Uppsala_FN_T3A"},        {"North", "Fine", 10, "N_Uppsala_FN_PC_T3A"},
        {"North", "MediumFine", 2, "N_Uppsala_MDF_T3A"}, {"Centre", "Coarse", 3, "C_DeBilt_CRS_T3A"},
        {"Centre", "Organic", 12, "C_Graz_OG_PC_T3A"},   {"South", "VeryFine", 5, "S_Valladolid_VFN_T3A"},
        {"South", "Medium", 13, "S_Badajoz_MD_PC_T3A"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Location);
        // The searched texts repeat the column spacing of the example, because a line is found by
        // its literal text. All four replacements are needed even where a case keeps the example's
        // own value, as in North, Fine and crop 1.
        const QString path = Variant(
            TervasParentExample, {{"North           RegZone", QString("%1 RegZone").arg(c.Zone)},
                                  {"Fine            SoilTypeID", QString("%1 SoilTypeID").arg(c.Soil)},
                                  {"1               TERVASCropNr", QString("%1 TERVASCropNr").arg(c.Crop)},
                                  // within ten degrees of every station: the runs accept no larger shift
                                  {"6.8             Temp", "12 Temp (C)"}});
        // Catching the error inside the loop lets the remaining cases run after a refused one, and
        // the messages collected by FUI tell why it was refused.
        try {
            // An absolute date keeps the case independent of the crops in the chosen calendar.
            const int runID = FGenerator->GenerateRun(path, TSoilApplicationDate::Absolute("1 May"));
            EXPECT_EQ(RunValue(runID, "LOCATIONCODE").toString(), c.Location);
        } catch (const ETraxoError &error) {
            ADD_FAILURE() << error.message().toStdString() << " / "
                          << FUI.MessageTexts().join(" / ").toStdString();
        }
    }
}

TEST_F(SoilExposureRunGeneratorTest, FilesTheWizardCannotPlace)
{
    // The zone and the soil are matched with their exact case. The transfer-file reader itself
    // lets NORTH through, so it is the generator that has to refuse it.
    const QList<std::tuple<QString, QString, QString>> cases = {
        {"North           RegZone", "NORTH RegZone", "Illegal RegZone (NORTH) in TERVAS file"},
        {"Fine            SoilTypeID", "fine SoilTypeID", "Illegal SoilTypeID (fine) in TERVAS file"},
        {"1               TERVASCropNr", "99 TERVASCropNr",
         "Could not locate ID=99 in table TERVASCROPSSPECIFICATION"},
    };
    // Counted once before any attempt, so the single comparison at the end covers the three
    // variants and the emptied station alike.
    const int runs = Count("RUNS");
    for (const auto &[from, to, message] : cases) {
        SCOPED_TRACE(message.toStdString());
        const QString path = Variant(TervasParentExample, {{from, to}});
        EXPECT_TRUE(ThrowsWithMessage(
            [&] { FGenerator->GenerateRun(path, TSoilApplicationDate::Absolute("1 May")); }, message));
    }
    // Row 1 is the crop of the unchanged example and NORTH_MET the column for its zone, so
    // emptying that one cell makes an otherwise good file fail.
    Exec("UPDATE TERVASCROPSSPECIFICATION SET NORTH_MET = '' WHERE NR = 1");
    EXPECT_TRUE(ThrowsWithMessage(
        [&] {
            FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                    TSoilApplicationDate::Absolute("1 May"));
        },
        "Meteo code for North regulatory zone cannot be empty"));
    EXPECT_EQ(Count("RUNS"), runs);
}

TEST_F(SoilExposureRunGeneratorTest, RelativeSchemeOncePerCropOfTheCalendar)
{
    // Two copies bring the calendar from one crop to three. The assertion below proves both the
    // starting point and that the helper really inserted its rows.
    AddCropTo("Uppsala-WinterCereals");
    AddCropTo("Uppsala-WinterCereals");
    const int crops = CropsOf("Uppsala-WinterCereals");
    ASSERT_EQ(crops, 3);
    const int runID = FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                              TSoilApplicationDate::RelativeTo("Harvest", -3));
    const QString scheme = SchemeOf(runID);
    // The file has two applications and each is repeated for every crop: 2 * 3 = 6 rows.
    EXPECT_EQ(Count(QStringLiteral("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE = '%1'").arg(scheme)),
              2 * crops);
    for (int crop = 1; crop <= crops; ++crop) {
        SCOPED_TRACE(crop);
        // The two arg calls fill %1 and %2 and leave %3 open, so that the same text can be
        // completed with a different day for each application. The event chosen as "Harvest" is
        // stored as 'Har'.
        const QString where = QStringLiteral("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE = '%1' AND "
                                             "CROPCALENDARSEQNO = %2 AND CROPEVENTCODE = 'Har' AND "
                                             "APPLICATIONTYPECODE = 'AppSolSur' AND DATERELATIVE = %3")
                                  .arg(scheme)
                                  .arg(crop);
        // The day in the file is added to the offset given with the date: -3 + 0 = -3 for the
        // first application.
        EXPECT_EQ(Count(where.arg(-3) + " AND DOSAGE = 1"), 1);
        // The second application is on day 14 of the file with dosage 0.5, so it falls on -3 + 14
        // = 11.
        EXPECT_EQ(Count(where.arg(11) + " AND DOSAGE = 0.5"), 1);
    }
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LOCKED FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE = '%1'")
                   .arg(scheme))
            .toString(),
        "No");
}

TEST_F(SoilExposureRunGeneratorTest, AbsoluteDatesFallIn1901FromTheDayNumber)
{
    // The label of day 100 is taken from the table the dates are counted with, so the test does
    // not depend on how a day is written.
    const QString first = Scalar("SELECT DATEINYEAR FROM DATETIMECOUNTING WHERE DAYINYEAR = 100").toString();
    const int runID = FGenerator->GenerateRun(TervasExamplePath(TervasMetaboliteExample),
                                              TSoilApplicationDate::Absolute(first));
    const QString scheme = SchemeOf(runID);
    // With exactly two rows in total and one match for each date below, no other row can have been
    // written.
    ASSERT_EQ(Count(QStringLiteral("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE = '%1'").arg(scheme)),
              2);
    // 1901 is no leap year, so January to March take 31 + 28 + 31 = 90 days and day 100 is 10
    // April. The second date, 10 May, is day 130, thirty days later. In a leap year both would be
    // a day earlier.
    for (const QDate &date : {QDate(1901, 4, 10), QDate(1901, 5, 10)})
        EXPECT_EQ(
            Count(QStringLiteral("APPLICATIONSABSOLUTE WHERE APPLICATIONSCHEMECODE = '%1' AND MDATE = '%2' "
                                 "AND APPLICATIONTYPECODE = 'AppSolInj' AND APPLICATIONPARAMETER = 0.05 "
                                 "AND APPLICATIONPARAMETER2 = 0 AND DOSAGE = 0.8")
                      .arg(scheme, date.toString(Qt::ISODate))),
            1)
            << date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(RunValue(runID, "SUBSTANCEASS").toString(), "FungiAcid") << "the assessed substance is M1A";
}

TEST_F(SoilExposureRunGeneratorTest, MetabolitesAndTheirFormationsGoIntoTheLibrary)
{
    FGenerator->GenerateRun(TervasExamplePath(TervasMetaboliteExample),
                            TSoilApplicationDate::Absolute("1 May"));
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    for (const char *code : {"Fungimax", "FungiAcid", "FungiDiol"})
        EXPECT_FALSE(kemo.GetGUIDBySubstanceCode(code).isEmpty()) << code;
    // Starting from the parent's GUID, the list can reach a metabolite only through an imported
    // formation. This checks the link itself, where the loop above checks just that the substances
    // exist.
    const QStringList compounds =
        KEMOCompoundList(kemo, kemo.GetGUIDBySubstanceCode("Fungimax"), TParentPlacement::ppAlwaysFirst);
    EXPECT_TRUE(compounds.contains(kemo.GetGUIDBySubstanceCode("FungiAcid")))
        << compounds.join(',').toStdString();
    EXPECT_TRUE(TemporaryCsvFiles().isEmpty());
}

TEST_F(SoilExposureRunGeneratorTest, LibraryFilesHoldTheFixedProperties)
{
    // These functions return the text lines directly, so no generator or run is involved. The
    // first line is the header and the second the substance, and the values must stand in the
    // header's order: 1e-05 under KomEql and the fixed 0.00000001 under PreVapRef. Only the start
    // is compared, as more columns follow.
    const QStringList lines = LibrarySubstanceLines({"ABC", 250.5, 30, 65.4, 1e-5});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("SubstanceCode,Name,MolMass,DT50Ref,MolEntTra,KomEql,PreVapRef,"));
    EXPECT_TRUE(lines[1].startsWith("ABC,\"Tervas substance ABC\",250.5,30,65.4,1e-05,0.00000001,20,95,"));
    // The compartment is not part of the input: each formation line gets the fixed ID 1 between
    // the codes and the fraction.
    EXPECT_EQ(LibraryFormationLines({{"A", "B", 0.25}}),
              (QStringList{"PARENTCODE,METABOLITECODE,COMPARTMENTID,FRAPRTDAU", "A,B,1,0.25"}));
}

TEST_F(SoilExposureRunGeneratorTest, TillageLocksTheScheme)
{
    // A tillage code alone does not lock a scheme: the northern cereals example gets SINGLE in its
    // run, yet its scheme is stored with LOCKED = No. This file leads to MULTIPLE and to a locked
    // scheme.
    const int runID = FGenerator->GenerateRun(TervasExamplePath("centre_potatoes_tillage_absolute.tvf"),
                                              TSoilApplicationDate::Absolute("1 May"));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT LOCKED FROM APPLICATIONSCHEMES WHERE APPLICATIONSCHEMECODE = '%1'")
                   .arg(SchemeOf(runID)))
            .toString(),
        "Yes");
    EXPECT_EQ(RunValue(runID, "TILLAGESCHEMECODE").toString(), "MULTIPLE");
    EXPECT_EQ(RunValue(runID, "LOCATIONCODE").toString(), "C_DeBilt_OG_T3A");
}

TEST_F(SoilExposureRunGeneratorTest, IrrigatedZoneKeepsThePrecipitation)
{
    const int runID = FGenerator->GenerateRun(TervasExamplePath("south_orchard_parent_relative.tvf"),
                                              TSoilApplicationDate::RelativeTo("Emergence", 0));
    EXPECT_EQ(RunValue(runID, "IRRIGATIONSCHEMECODE").toString(), "SURFACE_WEEKLY");
    // The file's yearly precipitation is not turned into a factor here, unlike in the northern
    // example, where 650 mm against the station's 567 gives 1.146. The factor is a constant 1, so
    // it is compared without a wider tolerance.
    EXPECT_DOUBLE_EQ(RunValue(runID, "FACPRC").toDouble(), 1.0);
    EXPECT_EQ(RunValue(runID, "TILLAGESCHEMECODE").toString(), "No");
    // Two applications for each crop, and every one of them must carry the 0.7, so a value written
    // only for the first crop would fail the count.
    EXPECT_EQ(Count(QStringLiteral("APPLICATIONSRELATIVE WHERE APPLICATIONSCHEMECODE = '%1' AND "
                                   "APPLICATIONPARAMETER2 = 0.7")
                        .arg(SchemeOf(runID))),
              2 * CropsOf("Badajoz-Apples"));
}

TEST_F(SoilExposureRunGeneratorTest, ASecondRunOfTheSameFileGetsNewCodes)
{
    const QString path = TervasExamplePath(TervasMetaboliteExample);
    const int first = FGenerator->GenerateRun(path, TSoilApplicationDate::Absolute("1 May"));
    const int second = FGenerator->GenerateRun(path, TSoilApplicationDate::Absolute("1 May"));
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // The first run already put Fungimax into the library, so the second import takes the next
    // free code instead of overwriting it. The metabolites get the same suffix, and the second run
    // has to point at the new parent.
    EXPECT_EQ(RunValue(second, "SUBSTANCEGUID").toString(), kemo.GetGUIDBySubstanceCode("Fungimax_1"));
    EXPECT_FALSE(kemo.GetGUIDBySubstanceCode("FungiAcid_1").isEmpty());
    EXPECT_NE(SchemeOf(first), SchemeOf(second));

    // A scheme already holding the plain code of a run makes the next one take a counter.
    Exec("INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, LOCKED) VALUES ('ApplicatonSchemeRun_777', "
         "'No')");
    Exec("INSERT INTO APPLICATIONSCHEMES (APPLICATIONSCHEMECODE, LOCKED) VALUES "
         "('ApplicatonSchemeRun_777_1', 'No')");
    // The plain code and the one with _1 are both taken, so the counter goes on to 2. No run 777
    // is needed, since the method is called with just the number.
    EXPECT_EQ(FGenerator->NewSchemeCode(777), "ApplicatonSchemeRun_777_2");
    // Nothing holds this number yet, so the code stays without a counter.
    EXPECT_EQ(FGenerator->NewSchemeCode(778), "ApplicatonSchemeRun_778");
}

TEST_F(SoilExposureRunGeneratorTest, ACalendarWithoutCropsStopsOnlyThatFile)
{
    // Crop number 11 leads to the calendar "No", which has no crops. Relative applications are
    // written once per crop, so there would be nothing to write.
    const QString bare = Variant(TervasParentExample, {{"1               TERVASCropNr", "11 TERVASCropNr"}});
    const int runs = Count("RUNS");
    // Both the exception's class and its text are checked. The text names the full path of the
    // file, followed by a dot inside the quotes.
    EXPECT_TRUE(ThrowsWithMessage<ECultivationCountZero>(
        [&] { FGenerator->GenerateRun(bare, TSoilApplicationDate::RelativeTo("Emergence", 0)); },
        QStringLiteral(
            "Error in file=\"%1.\"\r\rCannot create relative application scheme if there is no crop.")
            .arg(bare)));
    EXPECT_EQ(Count("RUNS"), runs);
    // The same generator object is used on purpose: a refused file must not leave anything behind
    // in it that stops the next one.
    const int next = FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                             TSoilApplicationDate::RelativeTo("Emergence", 0));
    EXPECT_GT(next, 0);
    // Absolute dates need no crop: bare soil gets its fallow tillage.
    const int fallow = FGenerator->GenerateRun(bare, TSoilApplicationDate::Absolute("1 May"));
    EXPECT_EQ(RunValue(fallow, "CULTIVATIONSEQUENCECODE").toString(), "No");
    EXPECT_EQ(RunValue(fallow, "TILLAGESCHEMECODE").toString(), "SINGLE_FALLOW");
}

TEST_F(SoilExposureRunGeneratorTest, AFailureInsideTheTransactionLeavesNoRunAndNoScheme)
{
    const QString late = Scalar("SELECT DATEINYEAR FROM DATETIMECOUNTING WHERE DAYINYEAR = 360").toString();
    // The first application falls on day 360 itself, which is still a date. The second is moved to
    // ten days later, 360 + 10 = 370, which lies past the end of the year and cannot be converted.
    const QString path = Variant(TervasParentExample, {{"14     0.5     0", "10 0.5 0"}});
    const int runs = Count("RUNS");
    const int schemes = Count("APPLICATIONSCHEMES");
    const int rows = Count("APPLICATIONSABSOLUTE");
    // The error comes up while the applications are being dated, so the run, the scheme and the
    // application rows each have to be counted to show that the whole transaction was rolled back.
    EXPECT_THROW(FGenerator->GenerateRun(path, TSoilApplicationDate::Absolute(late)), EConvertError);
    EXPECT_EQ(Count("RUNS"), runs);
    EXPECT_EQ(Count("APPLICATIONSCHEMES"), schemes);
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE"), rows);
    // The library is not part of that transaction, so its import survives the rollback.
    EXPECT_FALSE(TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode("Herbitox").isEmpty())
        << "imported substances stay in the library";
    // The connection is usable again: the next file goes in.
    EXPECT_GT(FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                      TSoilApplicationDate::Absolute("1 May")),
              0);
}

TEST_F(SoilExposureRunGeneratorTest, ARefusedSchemeOfTheRunUndoesTheRunAndIsReported)
{
    // The database refuses the generated scheme codes in RUNS, so the run's last statement fails.
    Exec("ALTER TABLE RUNS ADD CONSTRAINT TEST_NO_GENERATED_SCHEMES CHECK (APPLICATIONSCHEMECODE NOT STARTING "
         "WITH 'ApplicatonSchemeRun_')");
    const int runs = Count("RUNS");
    const int schemes = Count("APPLICATIONSCHEMES");
    const int rows = Count("APPLICATIONSABSOLUTE");
    // Receives the messages from here on, so that the reported database error can be inspected and
    // counted.
    TScriptedUserInteraction ui;
    // The database error goes to the user as a message and to the caller as EAbort, which is why
    // exactly one message is expected below.
    EXPECT_THROW(FGenerator->GenerateRun(TervasExamplePath(TervasParentExample),
                                         TSoilApplicationDate::Absolute("1 May")),
                 EAbort);
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_EQ(ui.Messages().at(0).Kind, TMessageKind::mkError);
    EXPECT_TRUE(ui.Messages().at(0).Text.startsWith("Error in query.\rSQL= \"UPDATE RUNS SET APPLICATIONSCHEMECODE="))
        << ui.Messages().at(0).Text.toStdString();
    EXPECT_TRUE(ui.Messages().at(0).Text.contains("TEST_NO_GENERATED_SCHEMES"));
    EXPECT_EQ(Count("RUNS"), runs);
    EXPECT_EQ(Count("APPLICATIONSCHEMES"), schemes);
    EXPECT_EQ(Count("APPLICATIONSABSOLUTE"), rows);
    // A rollback restores the rows, but the edit state of the table object is separate and has to
    // be ended as well.
    EXPECT_FALSE(T("RUNS").IsEditing());
}
