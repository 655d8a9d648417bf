// Complete input files of runs built from the shipped standard scenarios and
// standard substances, read back by the kernel's own reader: not a single
// complaint is allowed.

#include "InputFile.h"
#include "StandardScenarioFixture.h"
#include "scenario_reader.h"

// A test creates its run with NewRun, sends it through WriteAndReadBack and expects Joined to
// return an empty text. A run therefore passes only if the reader accepts the file and has nothing
// to remark on it.
class ReadBackTest : public StandardScenarioTest
{
protected:
    // Writes the run's input file and reads it back with the kernel's reader; the reader's complaints.
    std::vector<std::string> WriteAndReadBack(int aRunID, QStringList *aLines = nullptr)
    {
        const QString path = FIO.FilePath(QStringLiteral("%1.qvd").arg(aRunID));
        // The writer is a temporary that is gone at the end of this statement, so it no longer
        // exists when the file is read below.
        TInputFile(*FDM, aRunID, path, FIO.Path()).WriteInputFile();
        // The lines are collected before the reader judges the file, so the caller can inspect
        // them even if it is refused.
        if (aLines)
            *aLines = FileLines(path);
        vados::RunInput input;
        vados::Diagnostics diagnostics;
        // A refusal does not end the function: the complaints are still returned and appear in the
        // caller's comparison.
        EXPECT_TRUE(vados::readRunInput(path.toStdString(), input, diagnostics))
            << "the reader refused the file";
        return diagnostics.lines();
    }
    // Each complaint ends in a line break, so an empty result means there were none. Comparing
    // this text with "" makes a failure print the complaints themselves, where a bare count would
    // hide them.
    static std::string Joined(const std::vector<std::string> &aLines)
    {
        std::string text;
        for (const std::string &line : aLines)
            text += line + "\n";
        return text;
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
    // A formation step is written as the fraction followed by parent and metabolite, here 0.6 of
    // EXEMPLOR.
    EXPECT_TRUE(lines.contains("0.6 EXEMPLOR -> EXEMPLOR-AC"));
    EXPECT_TRUE(lines.contains("table  CrpPar_Maize1"));
    EXPECT_TRUE(lines.contains("Yes               print_ConLiqPer"));
    // FileLines has already dropped the empty piece after the last line break, so this is the last
    // line but one that was really written.
    EXPECT_EQ(lines[lines.size() - 2].toStdString(), "* End of TRAXOVADOS 5.5.5 input file");
}

TEST_F(ReadBackTest, SoilExposureRunOfApplesAtDeBilt)
{
    // Beyond what the groundwater run sets, this run gives a tillage scheme, PHINP, CNTOMINP, the
    // depths ZEADTOP and ZEADBOT, and INTPOSTAPP. The two runs thus take the writer through both
    // exposure types.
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
    // The value is padded to 18 characters: "SoilExposure" has 12, so six blanks follow.
    EXPECT_TRUE(lines.contains("SoilExposure      ExposureType"));
    EXPECT_TRUE(lines.contains("Yes               print_CntSysTWA100D"));
}
