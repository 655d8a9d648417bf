// The crop section: a calendar that grows one crop twice (TMaize1, TMaize2)
// and a crop missing from Crops (Ghost3), with and without repetition and
// irrigation. Expected texts follow the rules: calendar dates padded to 17
// and 14, stage values to 7, parameter values to 18 with ".0" after integers.

#include "SectionCrop.h"
#include "InputFileFixture.h"

// Checks the crop section line by line against one calendar of three rows. SetUp() stores the
// crop, the calendar and the development stages and links the calendar to run 501; Crop() then
// renders the section from what the database holds at that moment, so a test can update rows and
// render again. Names in the output are the crop code followed by the sequence number, which keeps
// the two maize rows apart. Stages hang on the calendar row's ID, whereas root densities and crop
// parameters hang on the crop code and are therefore repeated for both maize rows.
class SectionCropTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        // Has to come first: run 501 is merely updated below, so it must already exist.
        InputFileTest::SetUp();
        Insert("CROPS", {{"CROPCODE", "TMaize"},
                         {"HLIM1", -15},
                         {"HLIM2", -30},
                         {"HLIM3U", -325},
                         {"HLIM3L", -600},
                         {"HLIM4", -8000},
                         {"RSTEVPCRP", 70},
                         {"COFEXTRAD", 0.65},
                         {"COFEXTDIR", 0.8},
                         {"COFINTCRP", 0.025},
                         {"TEMSUMSTA", 0},
                         {"TEMSUMEMGANT", 900},
                         {"TEMSUMANTMAT", 800},
                         {"ZTENSIOMETER", 0.25},
                         {"FRACOVSTM", 0},
                         {"LOCKED", "No"}});
        // Depth 1 is stored before depth 0 on purpose of order: the expected table lists the
        // depths ascending, so the section has to sort them.
        Insert("CROPROOTDENSITIES", {{"CROPCODE", "TMaize"}, {"RELATIVEDEPTH", 1}, {"ROOTDENSITY", 0.25}});
        Insert("CROPROOTDENSITIES", {{"CROPCODE", "TMaize"}, {"RELATIVEDEPTH", 0}, {"ROOTDENSITY", 1}});
        Insert("CULTIVATIONSEQUENCES", {{"CULTIVATIONSEQUENCECODE", "TCAL"},
                                        {"REPEATCROPS", "No"},
                                        {"OPTLENCRP", "Fixed"},
                                        {"LOCKED", "No"}});
        // The second maize emerges in the second year and is harvested in the year after.
        AddCalendarRow(1, 9001, "TMaize", "15 Apr", 0, "1 Oct", 0, "1 May", "30 Sep", -500, 15);
        // Year offsets count from 1901, the first year in the expected calendar: offset 1 gives
        // 01-Nov-1902 and offset 2 gives 01-Mar-1903.
        AddCalendarRow(2, 9002, "TMaize", "1 Nov", 1, "1 Mar", 2, "1 Nov", "28 Feb", -400, 20);
        // Ghost gets a calendar row but no row in CROPS, no root densities and no stages.
        AddCalendarRow(3, 9003, "Ghost", "1 Jun", 0, "1 Aug", 0, "1 Jun", "1 Aug", -300, 10);
        // The stages go in as 1, 0, 0.5 and are expected as 0, 0.5, 1. LAI 0.12345 has seven
        // characters, exactly the width of its column.
        AddStage(9001, 1, 0.12345, 1.1, 1, 2);
        AddStage(9001, 0, 0, 1, 0.05, 0.05);
        AddStage(9001, 0.5, 1.2, 1, 0.3, 0.8);
        AddStage(9002, 0, 0, 1, 0, 0);
        Exec("UPDATE RUNS SET CULTIVATIONSEQUENCECODE='TCAL' WHERE RUNID=501");
    }
    // aSeqNo becomes the suffix of the crop's name in the output, and aID is the key under which
    // AddStage() files the stages of this row. The year offsets apply to emergence and harvest;
    // the irrigation dates have none and are written without a year.
    void AddCalendarRow(int aSeqNo, int aID, const QString &aCrop, const QString &aEmergence,
                        int aEmergenceOffset, const QString &aHarvest, int aHarvestOffset,
                        const QString &aIrgEarliest, const QString &aIrgLatest, double aPreHeaIrrSta,
                        double aIrgThreshold)
    {
        Insert("CULTIVATIONSEQUENCEXCROPSA", {{"CULTIVATIONSEQUENCECODE", "TCAL"},
                                              {"CULTIVATIONSEQNO", aSeqNo},
                                              {"CULTIVATIONSEQUENCEXCROPID", aID},
                                              {"CROPCODE", aCrop},
                                              {"EMERGENCEDATEINYEAR", aEmergence},
                                              {"EMERGENCEYEAROFFSET", aEmergenceOffset},
                                              {"HARVESTDATEINYEAR", aHarvest},
                                              {"HARVESTYEAROFFSET", aHarvestOffset},
                                              {"IRGEARLIESTDATEINYEAR", aIrgEarliest},
                                              {"IRGLATESTDATEINYEAR", aIrgLatest},
                                              {"PREHEAIRRSTA", aPreHeaIrrSta},
                                              {"IRGTHRESHOLD", aIrgThreshold}});
    }
    // The values after the ID stand in the same order as the columns of the expected CrpPar
    // tables: stage, LAI, crop factor, rooting depth, height.
    void AddStage(int aID, double aStage, double aLai, double aFacCrp, double aZRoot, double aHeight)
    {
        Insert("CULTIVATIONSEQUENCEXCROPSB", {{"CULTIVATIONSEQUENCEXCROPID", aID},
                                              {"DEVELOPMENTSTAGE", aStage},
                                              {"LAI", aLai},
                                              {"FACCRP", aFacCrp},
                                              {"ZROOT", aZRoot},
                                              {"HEIGHTCRP", aHeight}});
    }
    QStringList Crop()
    {
        TSectionCrop section(*FDM, "7", "Crop section");
        return Lines(section, 501);
    }
};

TEST_F(SectionCropTest, CalendarWithYearsTheSameCropTwiceAndACropMissingFromCrops)
{
    // 0.12345 fills its column and is followed by one blank.
    EXPECT_EQ(Text(Crop()), R"(TCAL CropCalendar
No                RepeatCrops
Fixed             OptLenCrp
LAI    OptCov

table  Crops
15-Apr-1901      01-Oct-1901   TMaize1
01-Nov-1902      01-Mar-1903   TMaize2
01-Jun-1901      01-Aug-1901   Ghost3
end_table
table  IrrigationPeriods
01-May           30-Sep        TMaize1
01-Nov           28-Feb        TMaize2
01-Jun           01-Aug        Ghost3
end_table
table  CrpPar_TMaize1
0.0    0.0    1.0    0.05   0.05   
0.5    1.2    1.0    0.3    0.8    
1.0    0.12345 1.1    1.0    2.0    
end_table
table  CrpPar_TMaize2
0.0    0.0    1.0    0.0    0.0    
end_table
table  CrpPar_Ghost3
end_table
table  RootDensity_TMaize1
0.0    1.0    
1.0    0.25   
end_table
table  RootDensity_TMaize2
0.0    1.0    
1.0    0.25   
end_table
table  RootDensity_Ghost3
end_table
-15.0             HLim1_TMaize1 (cm)
-30.0             HLim2_TMaize1 (cm)
-325.0            HLim3U_TMaize1 (cm)
-600.0            HLim3L_TMaize1 (cm)
-8000.0           HLim4_TMaize1 (cm)
70.0              RstEvpCrp_TMaize1 (s.m-1)
0.65              CofExtDif_TMaize1 (-)
0.8               CofExtDir_TMaize1 (-)
0.025             CofIntCrp_TMaize1 (cm)
0.0               TemSumSta_TMaize1 (C)
900.0             TemSumEmgAnt_TMaize1 (C)
800.0             TemSumAntMat_TMaize1 (C)
0.25              ZTensiometer_TMaize1 (m)
0.0               FraCovStm_TMaize1 (-)
-500.0            PreHeaIrrSta_TMaize1 (cm)
15.0              IrgThreshold_TMaize1 (mm)
-15.0             HLim1_TMaize2 (cm)
-30.0             HLim2_TMaize2 (cm)
-325.0            HLim3U_TMaize2 (cm)
-600.0            HLim3L_TMaize2 (cm)
-8000.0           HLim4_TMaize2 (cm)
70.0              RstEvpCrp_TMaize2 (s.m-1)
0.65              CofExtDif_TMaize2 (-)
0.8               CofExtDir_TMaize2 (-)
0.025             CofIntCrp_TMaize2 (cm)
0.0               TemSumSta_TMaize2 (C)
900.0             TemSumEmgAnt_TMaize2 (C)
800.0             TemSumAntMat_TMaize2 (C)
0.25              ZTensiometer_TMaize2 (m)
0.0               FraCovStm_TMaize2 (-)
-400.0            PreHeaIrrSta_TMaize2 (cm)
20.0              IrgThreshold_TMaize2 (mm)
-300.0            PreHeaIrrSta_Ghost3 (cm)
10.0              IrgThreshold_Ghost3 (mm))");
}

TEST_F(SectionCropTest, RepeatedCropsWithoutIrrigationOnAPlantOnlySystem)
{
    Exec("UPDATE CULTIVATIONSEQUENCES SET REPEATCROPS='yes' WHERE CULTIVATIONSEQUENCECODE='TCAL'");
    // The run's irrigation code is stored in lower case and still switches irrigation off, and
    // REPEATCROPS 'yes' above is written as "Yes".
    Exec("UPDATE RUNS SET IRRIGATIONSCHEMECODE='no', OPTSYSCODE='PlantOnly' WHERE RUNID=501");
    const QStringList lines = Crop();
    // Skips the name line and takes indices 1 to 9, up to the end_table of the calendar. With
    // repetition the dates lose their year but keep the same column widths.
    EXPECT_EQ(Text(lines.mid(1, 9)),
              Text({"Yes               RepeatCrops", "Fixed             OptLenCrp", "LAI    OptCov", "",
                    "table  Crops", "15-Apr           01-Oct        TMaize1",
                    "01-Nov           01-Mar        TMaize2", "01-Jun           01-Aug        Ghost3",
                    "end_table"}));
    // Index 10 follows directly on the calendar's end_table, so this also proves that the
    // IrrigationPeriods table is gone.
    EXPECT_EQ(lines[10].toStdString(), "table  CrpPar_TMaize1");
    const qsizetype lastStageTable = lines.indexOf("table  CrpPar_Ghost3");
    // indexOf() gives -1 when the line is missing; stopping here keeps mid() from comparing an
    // unrelated part of the section.
    ASSERT_GT(lastStageTable, 0);
    // The two plant-only lines belong between the last stage table and the first root density
    // table.
    EXPECT_EQ(Text(lines.mid(lastStageTable, 5)),
              Text({"table  CrpPar_Ghost3", "end_table", "0.765             FraCovCrpInp (-)",
                    "0.3               HgtCrpInp (m)", "table  RootDensity_TMaize1"}));

    // The plant-only lines need the crop system written exactly so.
    Exec("UPDATE RUNS SET OPTSYSCODE='plantonly' WHERE RUNID=501");
    EXPECT_FALSE(Crop().contains("0.3               HgtCrpInp (m)"));
}
