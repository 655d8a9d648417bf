// The control section of a groundwater run and of soil-exposure runs, the
// latter with substances in a real substance library loaded from the stage.
// Expected texts follow the key-line rule: value left-aligned in 18 columns, then the key.

#include "SectionControl.h"
#include "InputFileFixture.h"
#include "KEMOConstants.h"
#include "KEMORegistry.h"
#include "KemoFixture.h"

namespace
{

// Checks the control section's text and the class number written as NumRep. The tests fill the
// fixture's database and, where substances matter, a substance library, then compare the result
// with literal texts or numbers. Control() renders the whole section, while NumRepOf() and
// NumRepClass() ask for the class directly. A soil-exposure run is added before a substance is
// assigned to it. The constant here holds the lines that both kinds of run share, with NumRep as
// the one varying value.
const QStringList CommonTail = QString(R"(6                 InitYears (y)
%1                 NumRep (-)
01-Jan-1901       TimStart
31-Dec-1926       TimEnd
0.0001            ThetaTol (m3.m-3)
Year              OptDelTimPrn
1                 DelTimPrn  (d)
Dynamic           OptHyd
1E-5              DelTimQolMin (d)
1.0               DelTimQolMax (d)
Yes               PrintCumulatives
0.001             GWLTol (m)
30                MaxItQol
Drying            OptHysteresis
0.2               PreHeaWetDryMin (cm)
Cropped           OptSys
Yes               OptScreen
No                OptPaddy
No                OptMacropore
None              OptAux
 )")
                                   .split('\n');

QStringList Tail(int aNumRep)
{
    // Works on a copy, so the placeholder in the shared constant survives for the next call. "%1"
    // takes two characters and a one-digit class takes one, which brings the key back into line
    // with its neighbours; a two-digit class would push it one column to the right.
    QStringList tail = CommonTail;
    tail[1] = tail[1].arg(aNumRep);
    return tail;
}

} // namespace

class SectionControlTest : public InputFileTest
{
protected:
    // Substances given as code, DT50Ref, KomEql (no temperature effect: the molar enthalpies are 0).
    void CreateLibrary(const QList<std::tuple<QString, double, double>> &aSubstances,
                       const QStringList &aRelations = {})
    {
        QStringList codes;
        QMap<QString, QMap<QString, QString>> changes;
        for (const auto &[code, dt50, komEql] : aSubstances) {
            codes << code;
            changes[code] = {{"DT50Ref", QString::number(dt50)},
                             {"KomEql", QString::number(komEql)},
                             {"MolEntTra", "0"},
                             {"MolEntSor", "0"}};
        }
        // The base class has a method of the same name, hidden by this one, so the call has to be
        // qualified.
        InputFileTest::CreateLibrary(codes, changes, aRelations);
    }
    int NumRepOf(int aRunID) { return CalcNumRep(*FDM, aRunID, 10); }

    QStringList Control(int aRunID = 501)
    {
        TSectionControl section(*FDM, "1", "Control section");
        return Lines(section, aRunID);
    }
};

TEST_F(SectionControlTest, GroundwaterRunWritesTwentyFourKeyLinesWithoutTheLibrary)
{
    // No substance library exists in this test: a groundwater run must not need one.
    QStringList expected = QString(R"(TRAXOVADOS        CallingProgram
5.5.5             CallingProgramVersion
Groundwater       ExposureType
Parent            AssessmentSubstance)")
                               .split('\n');
    expected << Tail(0);
    const QStringList lines = Control();
    EXPECT_EQ(Text(lines), Text(expected));
    // Four head lines plus the 21 of the tail. The last tail line is a single blank, which leaves
    // 24 lines with a key.
    EXPECT_EQ(lines.size(), 25);
    // Has to follow Control(): it shows that writing the section did not create the interface as a
    // side effect.
    EXPECT_FALSE(TKEMOInterface::Created());
}

TEST_F(SectionControlTest, SoilExposureRunWithUnknownEndPointAndLocation)
{
    AddSoilExposureRun(502);
    CreateLibrary({{"P", 1000, 500}});
    UseSubstance(502, "P");
    QStringList expected = QString(R"(TRAXOVADOS        CallingProgram
5.5.5             CallingProgramVersion
SoilExposure      ExposureType
unknown           ExposureEndPoint
unknown           TERVASLocation
Parent            AssessmentSubstance)")
                               .split('\n');
    // P has 1000 days and K 500, which is class 8; a groundwater run gets 0 here.
    expected << Tail(8);
    EXPECT_EQ(Text(Control(502)), Text(expected));

    Exec("UPDATE RUNS SET TERVASTYPEOFENDPOINT='Peak', TERVASLOCATION='North' WHERE RUNID=502");
    const QStringList lines = Control(502);
    EXPECT_EQ(lines[3].toStdString(), "Peak              ExposureEndPoint");
    EXPECT_EQ(lines[4].toStdString(), "North             TERVASLocation");
}

TEST_F(SectionControlTest, NumRepIsTheLargestClassOfParentAndMetabolites)
{
    AddSoilExposureRun(502);
    // P: 200 days with K 100 (3); M: 1000 days with K 500 (8); Q: 50 days (0); R: 1000 days, K 99 (3).
    CreateLibrary({{"P", 200, 100}, {"M", 1000, 500}, {"Q", 50, 1000}, {"R", 1000, 99}}, {"P,M", "Q,R"});
    // A relation names the parent first and the metabolite second. P alone is class 3, but its
    // metabolite M raises the result to 8; Q alone is 0 and gets 3 from R.
    UseSubstance(502, "P");
    EXPECT_EQ(NumRepOf(502), 8);
    UseSubstance(502, "Q");
    EXPECT_EQ(NumRepOf(502), 3);
    UseSubstance(502, "R");
    EXPECT_EQ(NumRepOf(502), 3);
    UseSubstance(502, "M");
    EXPECT_EQ(NumRepOf(502), 8);
}

TEST_F(SectionControlTest, BoundsOfHalfLifeAndSorptionFallIntoTheHigherClass)
{
    AddSoilExposureRun(502);
    CreateLibrary({{"A", 200, 100}, {"B", 1000, 500}, {"C", 500, 99}, {"D", 100, 500}});
    // Writing std::pair in the first element fixes the element type, so the later ones can be
    // plain braces.
    for (const auto &[code, expected] : {std::pair{"A", 3}, {"B", 8}, {"C", 2}, {"D", 1}}) {
        UseSubstance(502, code);
        EXPECT_EQ(NumRepOf(502), expected) << code;
    }
}

TEST_F(SectionControlTest, TemperatureMovesTheHalfLifeAcrossAClass)
{
    // At 20 C the half-life is 150 days (class 1); at 10 C with 65.4 kJ/mol it is about 384 days.
    CreateLibrary({{"P", 150, 600}});
    TKEMOInterface &kemo = TKEMOInterface::GetSingleton();
    // The conversion works on rate constants, so the half-life goes in as ln 2 / 150 per day and
    // the converted rate is turned back into days.
    const double slower = std::log(2.0) / kemo.VanTHoffTempConversion(std::log(2.0) / 150, 20, 10, 65.4);
    ASSERT_GT(slower, 200);
    ASSERT_LT(slower, 500);
    EXPECT_EQ(NumRepClass(150, 600, 20, 20, 65.4, 0, 20), 1);
    // Only the last argument, the temperature, differs from the call above: about 384 days lies
    // between 200 and 500, which with K 600 is class 4.
    EXPECT_EQ(NumRepClass(150, 600, 20, 20, 65.4, 0, 10), 4);
}

TEST_F(SectionControlTest, SoilExposureRunWithoutSubstanceStopsSilentlyAfterTellingTheUser)
{
    AddSoilExposureRun(502);
    EXPECT_THROW(Control(502), EAbort);
    EXPECT_EQ(FUI.MessageTexts(), QStringList{"No substance chosen."});
}
