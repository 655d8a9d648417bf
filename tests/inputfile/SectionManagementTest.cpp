// The management section: applications on absolute dates and relative to
// crop events with their parameters by kind of run, tillage dates, initial
// contents and depositions. Expected texts follow the rules: dates padded to
// 13, types to 9, numbers to 9 (".0" after integral values).

#include "SectionManagement.h"
#include "InputFileFixture.h"

// Checks the management section for a groundwater run (501) and a soil-exposure run (502) that
// share one application scheme, so that differences in the text come from the kind of run or from
// contents stored per run. The Add helpers put applications into scheme TAPP, and Management()
// renders the section from the current rows. A final test without fixture checks the rule that
// picks the parameter columns, which the application lines of the section reflect.
class SectionManagementTest : public InputFileTest
{
protected:
    QStringList Management(int aRunID = 501)
    {
        TSectionManagement section(*FDM, "6", "Management section");
        return Lines(section, aRunID);
    }
    void AddAbsolute(const QDate &aDate, const QString &aType, double aDosage, QVariant aParameter,
                     QVariant aParameter2)
    {
        Insert("APPLICATIONSABSOLUTE", {{"APPLICATIONSCHEMECODE", "TAPP"},
                                        {"MDATE", aDate},
                                        {"APPLICATIONTYPECODE", aType},
                                        {"DOSAGE", aDosage},
                                        {"APPLICATIONPARAMETER", aParameter},
                                        {"APPLICATIONPARAMETER2", aParameter2}});
    }
    // aSeqNo and aOffset become parts of the date text: 1, "Emg" and 5 give "01-Emg+005". The
    // parameters are QVariant so that a null can be stored.
    void AddRelative(int aSeqNo, const QString &aEvent, int aOffset, const QString &aType, double aDosage,
                     QVariant aParameter, QVariant aParameter2)
    {
        Insert("APPLICATIONSRELATIVE", {{"APPLICATIONSCHEMECODE", "TAPP"},
                                        {"CROPCALENDARSEQNO", aSeqNo},
                                        {"CROPEVENTCODE", aEvent},
                                        {"DATERELATIVE", aOffset},
                                        {"APPLICATIONTYPECODE", aType},
                                        {"DOSAGE", aDosage},
                                        {"APPLICATIONPARAMETER", aParameter},
                                        {"APPLICATIONPARAMETER2", aParameter2}});
    }
};

TEST_F(SectionManagementTest, GroundwaterAndSoilExposureRunsOfOneScheme)
{
    AddSoilExposureRun(502); // creates the scheme TAPP
    // There is no WHERE clause, so both runs get these settings; run 502 therefore has to be added
    // before this statement.
    Exec("UPDATE RUNS SET APPLICATIONSCHEMECODE='TAPP', ZTGT=1, ZEADTOP=0, ZEADBOT=0.05, "
         "OPTDELTIMEVT='Annual', "
         "DEPOSITIONSCHEMECODE='TDEP', TILLAGESCHEMECODE='TTIL'");
    // The two parameters differ in each row, so the text shows which one was taken: the 0.4 here
    // and the 9 of the injection appear in neither expected text.
    AddAbsolute(QDate(1994, 5, 12), "AppSolSur", 1, 0.3, 0.4);
    AddAbsolute(QDate(1994, 5, 13), "appsolinj", 0.5, 0.1, 9);
    AddAbsolute(QDate(1994, 5, 14), "AppCrpUsr", 2, 0.7, 0.6);
    AddRelative(1, "Emg", 5, "AppCrpLai", 1, QVariant(), QVariant());
    AddRelative(2, "Emg", 0, "AppSolSur", 0.25, 0.3, QVariant());
    // Offsets are filled up to three digits, but a longer one is kept whole: -1200 gives
    // "03-Har-1200".
    AddRelative(3, "Har", -1200, "AppSolTil", 1.5, 0.1, QVariant());
    Insert("TILLAGESCHEMES", {{"TILLAGESCHEMECODE", "TTIL"}, {"LOCKED", "No"}});
    Insert("TILLAGESABSOLUTE",
           {{"TILLAGESCHEMECODE", "TTIL"}, {"MDATE", QDate(1995, 4, 1)}, {"DEPTH", 0.25}});
    Insert("TILLAGESRELATIVE",
           {{"TILLAGESCHEMECODE", "TTIL"}, {"CROPEVENTCODE", "Har"}, {"DATERELATIVE", -3}, {"DEPTH", 0.2}});
    Insert("CNTSYSEQL", {{"RUNID", 501}, {"Z", 0.1}, {"CNTSYSEQL", 0.25}});
    // Stored after depth 0.1 but expected before it. Run 501 has equilibrium contents and run 502
    // non-equilibrium ones, so each run leaves the other table empty.
    Insert("CNTSYSEQL", {{"RUNID", 501}, {"Z", 0}, {"CNTSYSEQL", 0.5}});
    Insert("CNTSYSNEQ", {{"RUNID", 502}, {"Z", 0.3}, {"CNTSYSNEQ", 1}});
    Insert("DEPOSITIONSCHEMES", {{"DEPOSITIONSCHEMECODE", "TDEP"}, {"LOCKED", "No"}});
    Insert("DEPOSITIONS",
           {{"DEPOSITIONSCHEMECODE", "TDEP"}, {"MDATE", QDate(1994, 6, 1)}, {"FLMDEP", 0.001}});

    const QString head = R"(TAPP ApplicationScheme
1.0               ZTgt (m)
0.0               ZEADTop (m)
0.05              ZEADBot (m)
Annual            DelTimEvt (a)
table Applications
)";
    // Relative tillage comes before absolute tillage and has its own format: the offset is not
    // filled up and the depth has two decimals, whereas the absolute line follows the padded
    // columns.
    const QString tail = R"(end_table
table TillageDates
01-Har-3 0.20
01-Apr-1995  0.25     
end_table
)";
    const QString depositions = R"(TDEP DepositionScheme
table    FlmDep   (kg.ha-1.d-1)
01-Jun-1994  0.001
end_table)";
    // Groundwater: user interception carries its second parameter, injection and tillage their first.
    const QString groundwater = head + R"(12-May-1994  AppSolSur 1.0      
13-May-1994  appsolinj 0.5      0.1      
14-May-1994  AppCrpUsr 2.0      0.6      
01-Emg+005 AppCrpLai 1.0      
02-Emg+000 AppSolSur 0.25     
03-Har-1200 AppSolTil 1.5      0.1      
)" + tail + R"(table interpolate CntSysEql (mg.kg-1)
0.0      0.5      
0.1      0.25     
end_table
table interpolate CntSysNeq (mg.kg-1)
end_table
)" + depositions;
    EXPECT_EQ(Text(Management(501)), groundwater.toStdString());

    // Soil exposure: every line ends with the first parameter, an empty one written as 0.0.
    const QString soilExposure = head + R"(12-May-1994  AppSolSur 1.0      0.3      
13-May-1994  appsolinj 0.5      0.1      
14-May-1994  AppCrpUsr 2.0      0.6      0.7      
01-Emg+005 AppCrpLai 1.0      0.0      
02-Emg+000 AppSolSur 0.25     0.3      
03-Har-1200 AppSolTil 1.5      0.1      
)" + tail + R"(table interpolate CntSysEql (mg.kg-1)
end_table
table interpolate CntSysNeq (mg.kg-1)
0.3      1.0      
end_table
)" + depositions;
    EXPECT_EQ(Text(Management(502)), soilExposure.toStdString());
}

TEST_F(SectionManagementTest, EmptySchemeWithoutDepositionSchemeWritesEmptyTables)
{
    // Also creates the scheme TAPP, which stays without applications in this test.
    AddSoilExposureRun(502);
    Exec("UPDATE RUNS SET ZTGT=1, ZEADTOP=0, ZEADBOT=0.05, OPTDELTIMEVT='Annual', TILLAGESCHEMECODE='No' "
         "WHERE RUNID=502");
    // Each table keeps its heading and end_table when it has no rows. The deposition line starts
    // with a blank because the scheme code in front of it is empty.
    EXPECT_EQ(Text(Management(502)), R"(TAPP ApplicationScheme
1.0               ZTgt (m)
0.0               ZEADTop (m)
0.05              ZEADBot (m)
Annual            DelTimEvt (a)
table Applications
end_table
table TillageDates
end_table
table interpolate CntSysEql (mg.kg-1)
end_table
table interpolate CntSysNeq (mg.kg-1)
end_table
 DepositionScheme
table    FlmDep   (kg.ha-1.d-1)
end_table)");
}

// The function gets just the type and the kind of run, so no database and no fixture are needed.
TEST(ApplicationParametersTest, ColumnsByTypeAndRun)
{
    struct TCase {
        const char *Type;
        bool Groundwater;
        QStringList Columns;
    };
    // The order within a list matters, as it is the order of the values in the application line.
    // In a groundwater run AppSolSur gets an empty list, which means no parameter at all; in a
    // soil-exposure run AppLfLess still gets the first parameter.
    const TCase cases[] = {
        {"AppCrpUsr", true, {"APPLICATIONPARAMETER2"}},
        {"appcrpusr", false, {"APPLICATIONPARAMETER2", "APPLICATIONPARAMETER"}},
        {"AppSolInj", true, {"APPLICATIONPARAMETER"}},
        {"APPSOLTIL", true, {"APPLICATIONPARAMETER"}},
        {"AppSolTil", false, {"APPLICATIONPARAMETER"}},
        {"AppSolSur", true, {}},
        {"AppLfLess", false, {"APPLICATIONPARAMETER"}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ApplicationParameterColumns(c.Type, c.Groundwater), c.Columns)
            << c.Type << " " << c.Groundwater;
}
