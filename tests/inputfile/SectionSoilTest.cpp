// The soil section of groundwater and soil-exposure runs on the fixture's
// profile TPROF (horizons 0.25, 0.30 and 0.40 m: tops 0, 25, 55 cm and bottoms
// 25, 55, 95 cm), and the checks that stop the write.

#include "SectionSoil.h"
#include "InputFileFixture.h"
#include "TableLookup.h"

namespace
{

// Profile, layering and soil properties header: the same for both kinds of run.
const char *const Head = R"(TPROF_Soil SoilTypeID
TLOC Location
table SoilProfile
ThiHor NumLay
(m)
0.25     25
0.3      15
0.4      8
end_table
table  horizon SoilProperties
Nr     FraSand    FraSilt    FraClay    CntOm         pH
       (kg.kg-1)  (kg.kg-1)  (kg.kg-1)  (kg.kg-1)     (-))";

// Opens with the end_table of the properties table that Head leaves open, so the three horizon
// rows have to be placed between Head and this text.
const char *const VanGenuchten = R"(end_table
table  horizon VanGenuchtenPar
Nr     ThetaSat    ThetaRes    AlphaDry    AlphaWet    n       KSat      l
       (m3.m-3)    (m3.m-3)    (cm-1)      (cm-1)     (-)     (m.d-1)   (-)
1      0.43        0.01        0.0383     0.0766     1.3774  0.1508    -0.5
2      0.4         0.02        0.02       0.04       1.5     0.05      0.5
3      0.36        0           0.03       0.06       2       1.2       1
end_table)";

// Starts after the density lines, because those differ between the two kinds of run. Separator
// lines hold a single space, including the last one; an editor that strips trailing blanks would
// break the comparison.
const char *const Tail = R"(0.001             ZPndMax         (m)
 
* Soil evaporation parameters
Boesten           OptSolEvp
0.79              FacEvpSol       (-)
0.63              CofRedEvp       (cm1/2)
0.01              PrcMinEvp       (m.d-1)
 
Table horizon LenDisLiq (m)
1  0.05
2  0.05
3  0.05
end_table
MillingtonQuirk   OptCofDifRel
2                 ExpDifLiqMilNom (-)
0.67              ExpDifLiqMilDen (-)
3.33              ExpDifGasMilNom (-)
2                 ExpDifGasMilDen (-)
Constant          OptPnd
 )";

// The literals end without a line break, so splitting leaves no empty last element and the parts
// can be joined with << as they are.
QStringList Split(const char *aText)
{
    return QString::fromLatin1(aText).split('\n');
}

} // namespace

// The tests start from run 501 of the fixture or from run 502, prepared by AddIncorporationRun,
// change single rows and compare the lines returned by Soil. The expected text is put together
// from Head, the horizon rows, VanGenuchten, the density lines and Tail.
class SectionSoilTest : public InputFileTest
{
protected:
    QStringList Soil(int aRunID)
    {
        TSectionSoil section(*FDM, "2", "Soil section");
        return Lines(section, aRunID);
    }
    // Adds a dated application to scheme TAPP. Only type and parameter matter to the checks here;
    // the day keeps several rows apart.
    void AddApplication(int aDay, const QString &aType, double aParameter)
    {
        Insert("APPLICATIONSABSOLUTE", {{"APPLICATIONSCHEMECODE", "TAPP"},
                                        {"MDATE", QDate(1901, 5, aDay)},
                                        {"APPLICATIONTYPECODE", aType},
                                        {"DOSAGE", 1},
                                        {"APPLICATIONPARAMETER", aParameter}});
    }
    // Adds an application tied to a crop event instead of a date. It goes into another table, so
    // the tests can show that both tables are counted together.
    void AddRelativeApplication(int aSeqNo, const QString &aType, double aParameter)
    {
        Insert("APPLICATIONSRELATIVE", {{"APPLICATIONSCHEMECODE", "TAPP"},
                                        {"CROPCALENDARSEQNO", aSeqNo},
                                        {"CROPEVENTCODE", "Emergence"},
                                        {"DATERELATIVE", 0},
                                        {"APPLICATIONTYPECODE", aType},
                                        {"DOSAGE", 1},
                                        {"APPLICATIONPARAMETER", aParameter}});
    }
    // Soil-exposure run 502 incorporating at 0.05 m, with an override for the top horizon
    // (0-25 cm) and none for the second (25-55 cm), so it keeps its own factor 0.5; the
    // third (55-95 cm) lies inside the template's 50-100 cm row with factor 0.25.
    void AddIncorporationRun()
    {
        AddSoilExposureRun(502);
        // The parameter is a depth in metres, whereas the override below stores ZINC in whole
        // centimetres: 0.05 m is looked up as 5.
        AddApplication(1, "AppSolTil", 0.05);
        // The override applies only if application type, option, ZINC and depths all fit the
        // horizon. Later tests change one of these at a time.
        Insert("TERVASSCAFACOMOVERRIDES", {{"SOILDEPTHTOP", 0},
                                           {"SOILDEPTHBOTTOM", 25},
                                           {"APPLICATIONTYPECODE", "AppSolTil"},
                                           {"OPTOMPRF", "MechCult"},
                                           {"ZINC", 5},
                                           {"SCAFACOM", 1.5}});
    }
};

TEST_F(SectionSoilTest, GroundwaterRunWritesThePropertiesAsStoredAndTheRhoTable)
{
    QStringList expected = Split(Head);
    // Organic matter and pH come from the horizons themselves: no factor is applied to this kind
    // of run, and each horizon shows its own pH.
    expected << "1      0.6        0.3        0.1        0.034         6.5"
             << "2      0.5        0.35       0.15       0.01          7"
             << "3      0.9        0.05       0.05       0.002         7.2";
    expected << Split(VanGenuchten);
    // This run supplies its densities, written with one decimal and closed by a separator line.
    expected << "Input             OptRho"
             << "table horizon     Rho             (kg.m-3)"
             << "1    1350.0    "
             << "2    1500.5    "
             << "3    1600.0    "
             << "end_table"
             << " ";
    expected << Split(Tail);
    EXPECT_EQ(Text(Soil(501)), Text(expected));
}

TEST_F(SectionSoilTest, SoilExposureRunScalesOrganicMatterPerHorizon)
{
    AddIncorporationRun();
    // Organic matter 0.02 times 1.5 (own override), 0.5 (own factor) and 0.25 (template row);
    // pH is the run's 6.1 on every horizon.
    QStringList expected = Split(Head);
    // The stored organic matter is 0.02 in each horizon, so the products are 0.03, 0.01 and 0.005.
    expected << "1      0.6        0.3        0.1        0.03          6.1"
             << "2      0.5        0.35       0.15       0.01          6.1"
             << "3      0.9        0.05       0.05       0.005         6.1";
    expected << Split(VanGenuchten);
    // This single line stands in place of the whole density table, and no separator line follows
    // it.
    expected << "Calculate         OptRho";
    expected << Split(Tail);
    EXPECT_EQ(Text(Soil(502)), Text(expected));

    // 0.0505 m rounds to the same 5 cm and passes; a relative application of the same kind counts once.
    Exec("UPDATE APPLICATIONSABSOLUTE SET APPLICATIONPARAMETER=0.0505");
    // The lower-case type must be taken as the same type, and the equal parameter as the same
    // parameter; otherwise the checks that allow only one of each would stop the write.
    AddRelativeApplication(1, "appsoltil", 0.0505);
    // Head has 12 lines, so indexes 12 to 14 are the three horizon rows.
    EXPECT_EQ(Soil(502).mid(12, 3), expected.mid(12, 3));
}

// The tillage scheme selects the option that is part of the override's key. The top horizon shows
// the outcome: 0.02 with its own factor of 1, or 0.03 when the override of 1.5 is found.
TEST_F(SectionSoilTest, OrganicMatterOptionFollowsTheTillageScheme)
{
    AddIncorporationRun();
    // Option "No" never looks at the overrides: every horizon keeps its own factor.
    for (const char *tillage : {"SINGLE", "single_fallow"}) {
        // The two codes are given in different case, so the scheme must be recognised regardless
        // of case.
        Exec(QStringLiteral("UPDATE RUNS SET TILLAGESCHEMECODE='%1' WHERE RUNID=502").arg(tillage));
        EXPECT_EQ(Soil(502)[12].toStdString(), "1      0.6        0.3        0.1        0.02          6.1")
            << tillage;
    }
    // "No" tillage is option "NoMechCult": the override of "MechCult" does not apply to it.
    Exec("UPDATE RUNS SET TILLAGESCHEMECODE='No' WHERE RUNID=502");
    EXPECT_EQ(Soil(502)[12].toStdString(), "1      0.6        0.3        0.1        0.02          6.1");
    // Depth 25 selects the override of the top horizon and leaves the template's 50-100 cm row
    // alone. Now that the options agree, the factor 1.5 applies.
    Exec("UPDATE TERVASSCAFACOMOVERRIDES SET OPTOMPRF='NoMechCult' WHERE SOILDEPTHBOTTOM=25");
    EXPECT_EQ(Soil(502)[12].toStdString(), "1      0.6        0.3        0.1        0.03          6.1");
}

// Every case breaks one condition of a run that is otherwise complete, so the message can be
// traced to that single change.
TEST_F(SectionSoilTest, ChecksThatStopTheWrite)
{
    struct TCase {
        const char *Name;
        // Stored as a function so that the change is made inside the transaction of its own case,
        // not while the table of cases is being built.
        std::function<void()> Arrange;
        QString Message;
    };
    // Depths are rounded to whole centimetres and may move only a little: 0.0549 m becomes 5 cm,
    // or 0.05 m, and is refused, while the 0.0505 m used above passes. With no applications at
    // all, the message about types comes first, before the one about parameters.
    const std::vector<TCase> cases = {
        {"unknown tillage", [&] { Exec("UPDATE RUNS SET TILLAGESCHEMECODE='WEEKLY' WHERE RUNID=502"); },
         "Illegal TillageSchemeCode (WEEKLY)"},
        {"rounding of ZInc", [&] { Exec("UPDATE APPLICATIONSABSOLUTE SET APPLICATIONPARAMETER=0.0549"); },
         "Unacceptable rounding of ZInc (Before=0.0549, after=0.05)"},
        {"two application types", [&] { AddRelativeApplication(1, "AppSolSur", 0.05); },
         "Invalid number of applicationtypecodes (2) in RunID=502, only 1 is allowed"},
        {"no applications", [&] { Exec("DELETE FROM APPLICATIONSABSOLUTE"); },
         "Invalid number of applicationtypecodes (0) in RunID=502, only 1 is allowed"},
        {"two parameters", [&] { AddApplication(2, "AppSolTil", 0.1); },
         "Invalid number of applicationparameters (2) in RunID=502, only 1 is allowed"},
        {"rounding of a horizon bottom",
         [&] { Exec("UPDATE SOILPROFILESXSOILBUILDINGBLOCKS SET THICKNESS=0.2549 WHERE HORIZONSEQNO=1"); },
         "Unacceptable rounding of HorBot (Before=0.2549, after=0.25)"},
        {"overlapping overrides",
         [&] {
             // This 0-30 cm row covers the 0-25 cm horizon just as the existing 0-25 cm row does,
             // so the factor would be ambiguous. The message names the depths of the horizon, not
             // those of the added row.
             Insert("TERVASSCAFACOMOVERRIDES", {{"SOILDEPTHTOP", 0},
                                                {"SOILDEPTHBOTTOM", 30},
                                                {"APPLICATIONTYPECODE", "AppSolTil"},
                                                {"OPTOMPRF", "MechCult"},
                                                {"ZINC", 5},
                                                {"SCAFACOM", 1}});
         },
         "Inconsistent depths for table TERVASSCAFACOMOVERRIDES (SoilDepthTop=0, SoilDepthBottom=25)"},
        {"unknown tortuosity", [&] { Exec("UPDATE SOILPROFILES SET TORTNAMECODE='Penman'"); },
         "Internal error : unknown Tortuosity value (Penman)"},
    };
    // Added before the first transaction starts, so the rollbacks in the loop leave this run in
    // place.
    AddIncorporationRun();
    for (const TCase &c : cases) {
        // Each case is undone before the next one.
        ASSERT_TRUE(FDB.FDDatabase().transaction());
        c.Arrange();
        // The wrong data has to be noticed while the section is written, so the call to Soil is
        // wrapped and its message compared.
        EXPECT_TRUE(ThrowsWithMessage([&] { Soil(502); }, c.Message)) << c.Name;
        ASSERT_TRUE(FDB.FDDatabase().rollback());
    }
}

// "TROEH" is accepted as a known code and written as stored, but no parameter lines are expected
// for it. An unknown code such as "Penman" stops the write instead.
TEST_F(SectionSoilTest, TortuosityCodeInAnotherCaseWritesNoParameters)
{
    Exec("UPDATE SOILPROFILES SET TORTNAMECODE='TROEH'");
    const QStringList lines = Soil(501);
    EXPECT_EQ(Text(lines.mid(lines.size() - 3)),
              Text({"TROEH             OptCofDifRel", "Constant          OptPnd", " "}));

    // With the exact spelling the four parameters are read from the table of this option, which
    // therefore needs a row for TPROF.
    Exec("UPDATE SOILPROFILES SET TORTNAMECODE='Currie'");
    Insert("SOILTORTCURRIE", {{"SOILPROFILECODE", "TPROF"},
                              {"COFDIFLIQCUR", 1},
                              {"EXPDIFLIQCUR", 2},
                              {"COFDIFGASCUR", 0.5},
                              {"EXPDIFGASCUR", 1E-5}});
    const QStringList currie = Soil(501);
    // The last seven lines are the option, its four parameters, OptPnd and the separator. The
    // value 1E-5 must appear in exponent form without padding zeros.
    EXPECT_EQ(Text(currie.mid(currie.size() - 7)),
              Text({"Currie            OptCofDifRel", "1                 CofDifLiqCur (-)",
                    "2                 ExpDifLiqCur (-)", "0.5               CofDifGasCur (-)",
                    "1E-5              ExpDifGasCur (-)", "Constant          OptPnd", " "}));
}

// The boolean argument says whether the row must exist: with true a missing row throws a message
// naming key and table, with false it only leaves Found unset.
TEST_F(SectionSoilTest, LookupsFillTheirRecordOrSayWhatIsMissing)
{
    TLOCATION location;
    // The code is given in lower case and still has to find TLOC.
    LookupLocation(*FDM, "tloc", true, location);
    EXPECT_TRUE(location.Found);
    EXPECT_EQ(location.SOILPROFILECODE, "TPROF");
    EXPECT_EQ(location.LBONAMECODE, "GrwLev");
    EXPECT_FALSE(location.OPTDRA);
    EXPECT_DOUBLE_EQ(location.TEMLBOSTA, 10);

    TMETEOSTATION station;
    LookupMeteoStation(*FDM, "TST", true, station);
    EXPECT_TRUE(station.Found);
    EXPECT_EQ(station.EVAPORATIONOPTIONCODE, "Makkink");
    EXPECT_DOUBLE_EQ(station.LATITUDE, 52.1);

    // The record still holds TLOC from the first lookup. A failed lookup must clear it, or a
    // caller could go on with the values of another location.
    LookupLocation(*FDM, "NOWHERE", false, location);
    EXPECT_FALSE(location.Found);
    EXPECT_TRUE(location.SOILPROFILECODE.isEmpty());
    // The quote in the code must neither break the query nor be altered in the message.
    EXPECT_TRUE(ThrowsWithMessage([&] { LookupLocation(*FDM, "O'Hara", true, location); },
                                  "Could not locate locationcode=O'Hara in table LOCATIONS"));
    TAPPLICATIONSCHEMES scheme;
    EXPECT_TRUE(ThrowsWithMessage([&] { LookupApplicationScheme(*FDM, "None", true, scheme); },
                                  "Could not locate applicationschemecode=None in table APPLICATIONSCHEMES"));
    TTERVASCROPSSPECIFICATION crop;
    EXPECT_TRUE(ThrowsWithMessage([&] { LookupTervasCropsSpecification(*FDM, 99999, true, crop); },
                                  "Could not locate ID=99999 in table TERVASCROPSSPECIFICATION"));
    // An empty code is refused even though the row is optional here.
    EXPECT_THROW(LookupMeteoStation(*FDM, "", false, station), EAssertionFailed);

    TTERVASSCAFACOMOVERRIDES scale;
    // The 55-95 cm horizon lies within the 50-100 cm row, and the record returns the depths of the
    // row found, hence 50 and not 55.
    LookupTervasScafacomOverride(*FDM, 55, 95, "appsoltil", "mechcult", 5, true, scale);
    EXPECT_TRUE(scale.Found);
    EXPECT_EQ(scale.SOILDEPTHTOP, 50);
    EXPECT_DOUBLE_EQ(scale.SCAFACOM, 0.25);
    // No override exists for the top horizon, since AddIncorporationRun is not called in this
    // test. Found must go back to false after the successful lookup before it.
    LookupTervasScafacomOverride(*FDM, 0, 25, "AppSolTil", "MechCult", 5, false, scale);
    EXPECT_FALSE(scale.Found);

    // Codes are data: a "%1" in one is matched as written, not filled in.
    Insert("TERVASSCAFACOMOVERRIDES", {{"SOILDEPTHTOP", 0},
                                       {"SOILDEPTHBOTTOM", 30},
                                       {"APPLICATIONTYPECODE", "App%1"},
                                       {"OPTOMPRF", "Mech%2"},
                                       {"ZINC", 7},
                                       {"SCAFACOM", 0.5}});
    // The 10-20 cm range lies inside the new 0-30 cm row, and ZINC 7 keeps that row apart from the
    // others used here.
    LookupTervasScafacomOverride(*FDM, 10, 20, "App%1", "Mech%2", 7, true, scale);
    EXPECT_TRUE(scale.Found);
    EXPECT_DOUBLE_EQ(scale.SCAFACOM, 0.5);
}
