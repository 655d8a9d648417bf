// The lower-boundary section with its ".bot" file, the interpolation of the
// groundwater series, and the drainage section. Expected texts follow the
// rules: data lines are the date, one blank and the value left-aligned in 10.

#include "SectionLBO.h"
#include "InputFileFixture.h"
#include "SectionDrainage.h"

#include <QFile>

// Checks the lower-boundary section together with the "501.bot" file it writes for time series,
// and the drainage section of the same location, TLOC. The helpers change rows in the database;
// LBO() and Drainage() then build a new section that reads the current state. LBO() also writes
// the bottom file as a side effect, so it has to run before BotFile() reads it. Groundwater levels
// are fitted to the run's period, pressure heads are copied as stored, and the other options put
// their parameters in the section itself.
class SectionLBOTest : public InputFileTest
{
protected:
    QStringList LBO(int aRunID = 501)
    {
        TSectionLBO section(*FDM, "4a", "Lower boundary flux", FIO.Path());
        return Lines(section, aRunID);
    }
    QStringList Drainage()
    {
        TSectionDrainage section(*FDM, "4b", "Drainage/infiltration section");
        return Lines(section, 501);
    }
    void SetLbo(const QString &aLbo)
    {
        Exec(QStringLiteral("UPDATE LOCATIONS SET LBONAMECODE='%1' WHERE LOCATIONCODE='TLOC'").arg(aLbo));
    }
    // Changes the start and end of run 501, the two dates at which the groundwater series gets an
    // interpolated row.
    void SetPeriod(const QDate &aStart, const QDate &aEnd)
    {
        Exec(QStringLiteral("UPDATE RUNS SET TIMSTART='%1', TIMEND='%2' WHERE RUNID=501")
                 .arg(aStart.toString(Qt::ISODate), aEnd.toString(Qt::ISODate)));
    }
    void AddLevel(const QDate &aDate, double aLevel)
    {
        Insert("LOCATIONLBOGROUNDWATERTS", {{"LOCATIONCODE", "TLOC"}, {"MDATE", aDate}, {"GRWLEV", aLevel}});
    }
    void AddDrain(int aLevel, const QString &aType, double aRstDra, double aRstInf, double aDistDra,
                  double aZDra)
    {
        // ZSURWAT is set to 99, a value that occurs in no expected text: under the ZSurWat key the
        // section writes the drain depth ZDRA.
        Insert("DRAINAGES", {{"LOCATIONCODE", "TLOC"},
                             {"DRAINAGELEVEL", aLevel},
                             {"OPTDRAINAGETYPECODE", aType},
                             {"RSTDRA", aRstDra},
                             {"RSTINF", aRstInf},
                             {"DISTDRA", aDistDra},
                             {"ZDRA", aZDra},
                             {"ZSURWAT", 99}});
    }
    QStringList BotFile() { return FileLines(FIO.FilePath("501.bot")); }
};

TEST_F(SectionLBOTest, GroundwaterSeriesInterpolatedAtStartAndEnd)
{
    AddLevel(QDate(1901, 1, 1), -100);
    AddLevel(QDate(1901, 1, 31), -130);
    AddLevel(QDate(1901, 2, 15), -120);
    struct TCase {
        const char *Name;
        QDate Start, End;
        QStringList Bot;
    };
    // The first case starts 15 of 30 days after the first row: -100 - 30 x 15 / 30 = -115. Beyond
    // either end of the series the nearest level is held, -100 before it and -120 after it. Rows
    // inside the period are kept between the two end points, and a row that falls on an end point
    // is not doubled.
    const TCase cases[] = {
        {"halfway at the start, after the last row at the end",
         QDate(1901, 1, 16),
         QDate(1901, 3, 1),
         {"table GrwLev (cm)", "16-Jan-1901 -115.0    ", "31-Jan-1901 -130.0    ", "15-Feb-1901 -120.0    ",
          "01-Mar-1901 -120.0    ", "end_table"}},
        {"before the first row",
         QDate(1900, 12, 1),
         QDate(1901, 1, 31),
         {"table GrwLev (cm)", "01-Dec-1900 -100.0    ", "01-Jan-1901 -100.0    ", "31-Jan-1901 -130.0    ",
          "end_table"}},
        {"rows on both ends appear once",
         QDate(1901, 1, 1),
         QDate(1901, 2, 15),
         {"table GrwLev (cm)", "01-Jan-1901 -100.0    ", "31-Jan-1901 -130.0    ", "15-Feb-1901 -120.0    ",
          "end_table"}},
        // -130 + 5 x 10 / 15 and -130 + 10 x 10 / 15; a value of ten characters or more is followed by one
        // blank.
        {"between two later rows",
         QDate(1901, 2, 5),
         QDate(1901, 2, 10),
         {"table GrwLev (cm)", "05-Feb-1901 -126.666666666667 ", "10-Feb-1901 -123.333333333333 ",
          "end_table"}},
    };
    for (const TCase &c : cases) {
        SetPeriod(c.Start, c.End);
        // ZGrwLevSta stays -100 in all cases, even where the level at the start is -115, so it
        // does not follow the interpolated series.
        EXPECT_EQ(Text(LBO()), Text({"-100              ZGrwLevSta (cm)", "", "GrwLev            OptLbo",
                                     "501               LowerBoundaryFile"}))
            << c.Name;
        // All cases write to the same file, so an exact match also shows that the rows of the case
        // before were replaced and not appended to.
        EXPECT_EQ(Text(BotFile()), Text(c.Bot)) << c.Name;
    }
    // Ten of the 30 days between -100 and -130 have passed: -100 - 10 = -110.
    EXPECT_DOUBLE_EQ(GroundWaterLevelAt(*FDM, "TLOC", QDate(1901, 1, 11)), -110);
}

// Without any row there is nothing to interpolate, and -99 stands in for the level. The start and
// end lines are still written, so the table is not empty. A location code that does not exist
// gives the same -99.
TEST_F(SectionLBOTest, EmptyGroundwaterSeriesWritesMinus99AtBothEnds)
{
    SetPeriod(QDate(1901, 1, 1), QDate(1926, 12, 31));
    LBO();
    EXPECT_EQ(Text(BotFile()),
              Text({"table GrwLev (cm)", "01-Jan-1901 -99.0     ", "31-Dec-1926 -99.0     ", "end_table"}));
    EXPECT_DOUBLE_EQ(GroundWaterLevelAt(*FDM, "NOWHERE", QDate(1901, 1, 1)), -99);
}

TEST_F(SectionLBOTest, PressureHeadSeriesWrittenUnchanged)
{
    SetLbo("Dirichlet");
    Insert("LOCATIONLBODIRICHLETS", {{"LOCATIONCODE", "TLOC"}, {"LOCKED", "No"}});
    Insert("LOCATIONLBODIRICHLETTS",
           {{"LOCATIONCODE", "TLOC"}, {"MDATE", QDate(1901, 6, 1)}, {"MVALUE", -75.5}});
    // Stored after the 1901 row but expected before it, so the series is sorted by date. Unlike a
    // groundwater level, a row from 1899 is neither cut off nor moved to the run's start, and no
    // rows are added at the ends.
    Insert("LOCATIONLBODIRICHLETTS",
           {{"LOCATIONCODE", "TLOC"}, {"MDATE", QDate(1899, 1, 1)}, {"MVALUE", -50}});
    EXPECT_EQ(Text(LBO()), Text({"-100              ZGrwLevSta (cm)", "", "Dirichlet         OptLbo",
                                 "501               LowerBoundaryFile"}));
    EXPECT_EQ(Text(BotFile()),
              Text({"table h (cm)", "01-Jan-1899 -50.0     ", "01-Jun-1901 -75.5     ", "end_table"}));
}

TEST_F(SectionLBOTest, ParameterOptionsWriteNoBottomFile)
{
    // The tables for all three parameter options are filled at once, so each case also shows that
    // the section reads just the table of the chosen option.
    Insert("LOCATIONLBOFLUXSINES", {{"LOCATIONCODE", "TLOC"},
                                    {"FLVLIQLBOAVG", 0.1},
                                    {"FLVLIQLBOAMP", 0.05},
                                    {"DATEINYRFLVLIQLBOMAX", "1 Oct"}});
    Insert("LOCATIONLBOHEADS", {{"LOCATIONCODE", "TLOC"},
                                {"OPTSHAPEGRWLEV", "Sine"},
                                {"HEADRABASE", -1.5},
                                {"RSTAQT", 100},
                                {"HEAAQFAVG", -2},
                                {"HEAAQFAMP", 0.5},
                                {"DATEINYRHEAAQFMAX", "Someday"}});
    Insert("LOCATIONLBOQHS", {{"LOCATIONCODE", "TLOC"}, {"COFFNCGRWLEV", 0.01}, {"EXPFNCGRWLEV", -1.2}});
    const QStringList head = {"-100              ZGrwLevSta (cm)", ""};
    struct TCase {
        const char *Lbo;
        QStringList Lines;
    };
    // The shape is stored as "Sine" but expected in capitals under OptShapeGrwLev. "1 Oct" gets a
    // two-digit day and a hyphen. With "grwlev" the LowerBoundaryFile line is missing too, because
    // that line comes with the series options.
    const TCase cases[] = {
        {"Flux",
         {"Flux              OptLbo", "0.1               FlvLiqLboAvg (m.a-1)",
          "0.05              FlvLiqLboAmp (m.a-1)", "01-Oct            DayFlvLiqLboMax",
          "Sine              OptBotFlux"}},
        // A day the calendar table does not know is written as "0-".
        {"Cauchy",
         {"Cauchy            OptLbo", "SINE              OptShapeGrwLev", "-1.5              HeaDraBase (m)",
          "100.0             RstAqt (d)", "-2.0              HeaAqfAvg (m)",
          "0.5               HeaAqfAmp (m)", "0-                DayHeaAqfMax (d)"}},
        {"FncGrwLev",
         {"FncGrwLev         OptLbo", "0.01              CofFncGrwLev (m.d-1)",
          "-1.2              ExpFncGrwLev (m-1)"}},
        {"Free", {"Free              OptLbo"}},
        // The option is compared exactly: another case is an option without parameters.
        {"grwlev", {"grwlev            OptLbo"}},
    };
    for (const TCase &c : cases) {
        SetLbo(c.Lbo);
        EXPECT_EQ(Text(LBO()), Text(head + c.Lines)) << c.Lbo;
        // None of the cases in this loop writes a series, so a file found here would come from an
        // option that should have none.
        EXPECT_FALSE(QFile::exists(FIO.FilePath("501.bot"))) << c.Lbo;
    }
    EXPECT_EQ(DayAndMonthText(*FDM, "9 Feb").toStdString(), "09-Feb");
}

TEST_F(SectionLBOTest, LocationWithoutDrainage)
{
    // The four lines end with an empty one, which is written even when no level follows.
    EXPECT_EQ(Text(Drainage()), Text({"No                OptDra", "No                OptSurDra",
                                      "0                 NumDraLev", ""}));
}

TEST_F(SectionLBOTest, DrainageLevelsOneAndThreeCloseWithSystemsFourAndFive)
{
    Exec("UPDATE LOCATIONS SET OPTDRA='yes' WHERE LOCATIONCODE='TLOC'");
    // Level 3 is stored before level 1, yet the levels are expected in ascending order. Its type
    // name has 19 characters, one more than the value column, and is then followed by a single
    // blank.
    AddDrain(3, "VeryLongDrainTypeXY", 0.5, 1E-5, 200.25, -0.8);
    AddDrain(1, "Tube", 50, 100, 20, -1.2);
    // OPTDRA 'yes' is written as "Basic". NumDraLev counts the stored rows, 2, and is not the
    // highest level. The missing level 2 gets no line, but after the highest level the numbers up
    // to 5 are closed with a bare SysDra line: here 4 and 5.
    const QStringList expected = QString(R"(Basic             OptDra
No                OptSurDra
2                 NumDraLev

1                 SysDra_1
Tube              TypDra_1
50.0              RstDra_1         (d)
100.0             RstInf_1         (d)
20.0              DistDra_1        (m)
-1.2              ZDra_1           (m)
-1.2              ZSurWat_1        (m)

3                 SysDra_3
VeryLongDrainTypeXY TypDra_3
0.5               RstDra_3         (d)
1E-5              RstInf_3         (d)
200.25            DistDra_3        (m)
-0.8              ZDra_3           (m)
-0.8              ZSurWat_3        (m)
4                 SysDra_4
5                 SysDra_5)")
                                     .split('\n');
    EXPECT_EQ(Text(Drainage()), Text(expected));

    Exec("UPDATE DRAINAGES SET DRAINAGELEVEL=5 WHERE DRAINAGELEVEL=3");
    // With level 5 as the highest there is nothing left to close, so the section ends with the
    // last line of that level.
    EXPECT_EQ(Drainage().last().toStdString(), "-0.8              ZSurWat_5        (m)");
}
