// Complete input files of runs built from the shipped standard scenarios and
// standard substances, read back by the kernel's own reader: not a single
// complaint is allowed.

#include "InputFile.h"
#include "InputFileFixture.h"
#include "KEMOInterface.h"
#include "TableDataset.h"
#include "VersionInfo.h"
#include "scenario_reader.h"

#include <QDir>

class ReadBackTest : public InputFileTest
{
protected:
    void SetUp() override
    {
        InputFileTest::SetUp();
        TVersionInfo::CreateSingleton();
        TKEMOInterface &kemo = OpenLibrary();
        const QDir substances(qEnvironmentVariable("TRAXO_SOURCE_DIR") + "/data/substances");
        ASSERT_GT(kemo.ImportSubstances(substances.filePath("TRAXOVADOS_STANDARD_SUBST.csv"), ",", ".", "\"",
                                        true, true),
                  10);
        kemo.ImportMetabolites(substances.filePath("TRAXOVADOS_STANDARD_METAB.csv"), ",", ".", "\"", true);
    }
    void TearDown() override
    {
        TVersionInfo::DestroySingleton();
        InputFileTest::TearDown();
    }
    // A new run through the data module, so it gets its defaults and its child rows as a user's run does.
    int NewRun(const QVariantMap &aValues)
    {
        TTableDataset &runs = OpenRunsOf(50);
        runs.Append();
        const int runID = runs.AsInteger("RUNID");
        for (auto value = aValues.cbegin(); value != aValues.cend(); ++value)
            runs.SetValue(value.key(), value.value());
        FUI.QueueAnswer(mbYes); // the data module asks before it saves
        runs.Post();
        return runID;
    }
    // Writes the run's input file and reads it back with the kernel's reader; the reader's complaints.
    std::vector<std::string> WriteAndReadBack(int aRunID, QStringList *aLines = nullptr)
    {
        const QString path = FIO.FilePath(QStringLiteral("%1.qvd").arg(aRunID));
        TInputFile(*FDM, aRunID, path, FIO.Path()).WriteInputFile();
        if (aLines)
            *aLines = FileLines(path);
        vados::RunInput input;
        vados::Diagnostics diagnostics;
        vados::readRunInput(path.toStdString(), input, diagnostics);
        return diagnostics.lines();
    }
    static std::string Joined(const std::vector<std::string> &aLines)
    {
        std::string text;
        for (const std::string &line : aLines)
            text += line + "\n";
        return text;
    }
    QString GUID(const QString &aCode)
    {
        return TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode);
    }
};

TEST_F(ReadBackTest, GroundwaterRunOfMaizeAtCork)
{
    // A parent with two metabolites, one of them with pH-dependent sorption.
    const int runID = NewRun({{"NAME", "Maize at Cork"},
                              {"LOCATIONCODE", "Cork"},
                              {"CULTIVATIONSEQUENCECODE", "Cork-Maize"},
                              {"APPLICATIONSCHEMECODE", "CROP_EMG30"},
                              {"IRRIGATIONSCHEMECODE", "No"},
                              {"DEPOSITIONSCHEMECODE", "No"},
                              {"OPTEXPOSURETYPECODE", "Groundwater"},
                              {"OPTDELTIMEVT", "1"},
                              {"SUBSTANCEASS", "Parent"},
                              {"SUBSTANCEGUID", GUID("EXEMPLOR")},
                              {"OPTSYSCODE", "Cropped"},
                              {"TIMSTART", QDate(1901, 1, 1)},
                              {"TIMEND", QDate(1926, 12, 31)},
                              {"ANNUALTEM", 10.2}});
    QStringList lines;
    EXPECT_EQ(Joined(WriteAndReadBack(runID, &lines)), "");
    EXPECT_TRUE(lines.contains("table compounds"));
    EXPECT_TRUE(lines.contains("0.6 EXEMPLOR -> EXEMPLOR-AC"));
    EXPECT_TRUE(lines.contains("table  CrpPar_Maize1"));
    EXPECT_TRUE(lines.contains("Yes               print_ConLiqPer"));
    EXPECT_EQ(lines[lines.size() - 2].toStdString(), "* End of TRAXOVADOS 5.5.5 input file");
}

TEST_F(ReadBackTest, SoilExposureRunOfApplesAtDeBilt)
{
    const int runID = NewRun({{"NAME", "Apples at De Bilt"},
                              {"LOCATIONCODE", "C_DeBilt_CRS_PC_T3A"},
                              {"CULTIVATIONSEQUENCECODE", "DeBilt-Apples"},
                              {"APPLICATIONSCHEMECODE", "SOIL_EMG-1"},
                              {"IRRIGATIONSCHEMECODE", "No"},
                              {"DEPOSITIONSCHEMECODE", "No"},
                              {"TILLAGESCHEMECODE", "No"},
                              {"OPTEXPOSURETYPECODE", "SoilExposure"},
                              {"OPTDELTIMEVT", "1"},
                              {"SUBSTANCEASS", "Parent"},
                              {"SUBSTANCEGUID", GUID("FICTAZIN")},
                              {"OPTSYSCODE", "Cropped"},
                              {"TIMSTART", QDate(1901, 1, 1)},
                              {"TIMEND", QDate(1926, 12, 31)},
                              {"ANNUALTEM", 10.6},
                              {"PHINP", 6.5},
                              {"CNTOMINP", 0.02},
                              {"ZEADTOP", 0},
                              {"ZEADBOT", 0.05},
                              {"INTPOSTAPP", 21}});
    QStringList lines;
    EXPECT_EQ(Joined(WriteAndReadBack(runID, &lines)), "");
    EXPECT_TRUE(lines.contains("SoilExposure      ExposureType"));
    EXPECT_TRUE(lines.contains("Yes               print_CntSysTWA100D"));
}
