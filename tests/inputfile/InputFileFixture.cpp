/*
 * Fills a fresh database with one small, complete scenario and supplies the helpers with which
 * tests change it and collect the text written from it. SetUp inserts the rows for each test,
 * ending with run 501, which names the location, project and irrigation scheme inserted before it.
 * A substance library is not part of that: a test that needs one calls CreateLibrary, which
 * imports generated CSV files into a library in the test's own folder, and then UseSubstance to
 * tie a run to a substance. Lines and Text turn a section into a comparable string, while
 * FileLines does the reading for whole files.
 */
#include "InputFileFixture.h"

#include "KEMOConstants.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "KemoFixture.h"
#include "Section.h"

#include <QSqlError>
#include <QSqlQuery>

// The base fixture has to be set up first, because Insert works on the database it provides. Rows
// that are referred to by code go in ahead of the rows that name them: profile and blocks before
// the horizons, profile and station before the location, the location before the run.
void InputFileTest::SetUp()
{
    ModelTest::SetUp();
    Insert("PROJECTS", {{"PROJECTID", 50}, {"DESCRIPTION", "Input files"}, {"LOCKED", "No"}});
    Insert("SOILPROFILES", {{"SOILPROFILECODE", "TPROF"},
                            {"FACEVPSOL", 0.79},
                            {"COFREDEVP", 0.63},
                            {"TORTNAMECODE", "MillingtonQuirk"},
                            {"LOCKED", "No"}});
    // The sand, silt and clay fractions add up to 1 in each block, for example 0.5 + 0.35 + 0.15,
    // and ALPHAWET is twice ALPHA. Whole numbers, a zero and a negative value are mixed in, so
    // sections have to format each kind.
    const QList<QVariantMap> blocks = {{{"SOILBUILDINGBLOCKCODE", "TB1"},
                                        {"FRASAND", 0.6},
                                        {"FRASILT", 0.3},
                                        {"FRACLAY", 0.1},
                                        {"CNTOM", 0.034},
                                        {"PH", 6.5},
                                        {"RHO", 1350},
                                        {"THETASAT", 0.43},
                                        {"THETARES", 0.01},
                                        {"ALPHA", 0.0383},
                                        {"ALPHAWET", 0.0766},
                                        {"N", 1.3774},
                                        {"KSAT", 0.1508},
                                        {"L", -0.5}},
                                       {{"SOILBUILDINGBLOCKCODE", "TB2"},
                                        {"FRASAND", 0.5},
                                        {"FRASILT", 0.35},
                                        {"FRACLAY", 0.15},
                                        {"CNTOM", 0.01},
                                        {"PH", 7},
                                        {"RHO", 1500.5},
                                        {"THETASAT", 0.4},
                                        {"THETARES", 0.02},
                                        {"ALPHA", 0.02},
                                        {"ALPHAWET", 0.04},
                                        {"N", 1.5},
                                        {"KSAT", 0.05},
                                        {"L", 0.5}},
                                       {{"SOILBUILDINGBLOCKCODE", "TB3"},
                                        {"FRASAND", 0.9},
                                        {"FRASILT", 0.05},
                                        {"FRACLAY", 0.05},
                                        {"CNTOM", 0.002},
                                        {"PH", 7.2},
                                        {"RHO", 1600},
                                        {"THETASAT", 0.36},
                                        {"THETARES", 0},
                                        {"ALPHA", 0.03},
                                        {"ALPHAWET", 0.06},
                                        {"N", 2},
                                        {"KSAT", 1.2},
                                        {"L", 1}}};
    for (const QVariantMap &block : blocks)
        Insert("SOILBUILDINGBLOCKS", block);
    // Divided by their compartments the horizons give layers of 0.01, 0.02 and 0.05 m: 0.25/25,
    // 0.30/15 and 0.40/8. Together that is 48 compartments over 0.95 m; the three arrays share one
    // index and must stay equally long.
    const double thickness[] = {0.25, 0.30, 0.40};
    const int compartments[] = {25, 15, 8};
    const double scale[] = {1, 0.5, 0.2};
    // The index starts at 0 and the horizon numbers at 1, so h = 1 writes horizon 2 with block
    // TB2, 0.30 m and 15 compartments.
    for (int h = 0; h < 3; ++h)
        Insert("SOILPROFILESXSOILBUILDINGBLOCKS",
               {{"SOILPROFILECODE", "TPROF"},
                {"HORIZONSEQNO", h + 1},
                {"SOILBUILDINGBLOCKCODE", QStringLiteral("TB%1").arg(h + 1)},
                {"THICKNESS", thickness[h]},
                {"COMPARTMENTCNT", compartments[h]},
                {"LENDISLIQ", 0.05},
                {"FACZTRA", 1},
                {"FACZSOR", 1},
                {"SCAFACOM", scale[h]}});
    Insert("SOILTORTMILLQUIRK", {{"SOILPROFILECODE", "TPROF"},
                                 {"EXPDIFLIQMILNOM", 2},
                                 {"EXPDIFLIQMILDEN", 0.67},
                                 {"EXPDIFGASMILNOM", 3.33},
                                 {"EXPDIFGASMILDEN", 2}});
    Insert("METEOSTATIONS", {{"METEOSTATIONCODE", "TST"},
                             {"NAME", "Test station"},
                             {"COUNTRY", "Nowhere"},
                             {"LONGITUDE", 5.2},
                             {"LATITUDE", 52.1},
                             {"ALTITUDE", 10},
                             {"EVAPORATIONOPTIONCODE", "Makkink"},
                             {"LOCKED", "No"}});
    // Both weather days lie in March 1994, outside the 1901 to 1926 period of run 501.
    Insert("METEODATA", {{"METEOSTATIONCODE", "TST"},
                         {"MDATE", QDate(1994, 3, 1)},
                         {"RDD", 1234.5},
                         {"TMMN", -2},
                         {"TMMX", 8.25},
                         {"VP", 0.8},
                         {"WN", 3},
                         {"RAIN", 0},
                         {"ETREF", 0.45}});
    // The second day holds awkward numbers: -12.3456 is eight characters long and overflows a
    // 7-wide column, and 0.00001 is written with an exponent.
    Insert("METEODATA", {{"METEOSTATIONCODE", "TST"},
                         {"MDATE", QDate(1994, 3, 2)},
                         {"RDD", 20000},
                         {"TMMN", -12.3456},
                         {"TMMX", 12},
                         {"VP", 1.1},
                         {"WN", 0.00001},
                         {"RAIN", 12.5},
                         {"ETREF", 1}});
    Insert("IRRIGATIONSCHEMES",
           {{"IRRIGATIONSCHEMECODE", "TIRR"}, {"IRRIGATIONTYPECODE", "No"}, {"LOCKED", "No"}});
    Insert("LOCATIONS", {{"LOCATIONCODE", "TLOC"},
                         {"NAME", "Test location"},
                         {"SOILPROFILECODE", "TPROF"},
                         {"METEOSTATIONCODE", "TST"},
                         {"ZPNDMAX", 0.001},
                         {"TEMLBOSTA", 10},
                         {"LBONAMECODE", "GrwLev"},
                         {"OPTDRA", "No"},
                         {"LOCKED", "No"}});
    Insert("LOCATIONLBOGROUNDWATERS", {{"LOCATIONCODE", "TLOC"}, {"LOCKED", "No"}});
    Insert("RUNS", GroundwaterRun(501));
}

// The library singletons go before the base fixture is taken down, and while the test's folder
// still exists, since FIO is a member and outlives TearDown. A singleton left behind would carry
// one test's library into the next. The calls also run for tests that opened no library.
void InputFileTest::TearDown()
{
    TKEMOInterface::DestroySingleton();
    TKEMORegistry::DestroySingleton();
    ModelTest::TearDown();
}

// The settings must be in place before CreateSingleton, whose argument carries neither the
// database path nor the library path. They are cleared first, so that nothing set earlier mixes
// with these two.
TKEMOInterface &InputFileTest::OpenLibrary()
{
    ClearKEMOSettings();
    SetUserSetting(KEMOConstants::DBValueName, FIO.FilePath("library/kemo.sqlite"));
    SetUserSetting(KEMOConstants::DLLValueName, StagedLibraryPath());
    return TKEMOInterface::CreateSingleton(".");
}

// Starts from the standard substance lines, applies the changes per code, writes the result as CSV
// and imports it through the library's own import. Since the ASSERT inside returns from this
// function only, a failed import is reported but the calling test carries on. The library stays
// open as a singleton, which UseSubstance relies on.
void InputFileTest::CreateLibrary(const QStringList &aCodes,
                                  const QMap<QString, QMap<QString, QString>> &aChanges,
                                  const QStringList &aRelations)
{
    TKEMOInterface &kemo = OpenLibrary();
    const QStringList lines = CompleteSubstanceLines(aCodes);
    QStringList header = lines[0].split(',');
    QList<QStringList> rows;
    for (int i = 1; i < lines.size(); ++i)
        rows << lines[i].split(',');
    // A code without changes yields an empty map, and its row keeps the standard values.
    for (int i = 0; i < aCodes.size(); ++i)
        for (auto change = aChanges.value(aCodes[i]).cbegin(); change != aChanges.value(aCodes[i]).cend();
             ++change) {
            // A new attribute has to lengthen the header and all rows together, or the cells after
            // it would shift against their columns. The added cell is empty; the assignment below
            // then fills it for the one code that asked for it.
            if (!header.contains(change.key())) {
                header << change.key();
                for (QStringList &row : rows)
                    row << QString();
            }
            rows[i][header.indexOf(change.key())] = change.value();
        }
    QStringList file{header.join(',')};
    for (const QStringList &row : rows)
        file << row.join(',');
    // The import returns the number of substances it took in, so a refused line shows up here
    // instead of as a puzzling difference in a section later.
    ASSERT_EQ(kemo.ImportSubstances(FIO.WriteFile("subst.csv", file.join("\n").toLatin1()), ",", ".", "\"",
                                    false, true),
              aCodes.size());
    if (!aRelations.isEmpty()) {
        // A relation "P,M" becomes the line "P,M,1,0.5": parent, metabolite, compartment and
        // formation fraction, in the order of MetaboliteImportColumns. The substances are imported
        // before this, because relations refer to them by code.
        QStringList relationLines{KEMOConstants::MetaboliteImportColumns.join(',')};
        for (const QString &relation : aRelations)
            relationLines << relation + ",1,0.5";
        kemo.ImportMetabolites(FIO.WriteFile("metab.csv", relationLines.join("\n").toLatin1()), ",", ".",
                               "\"", true);
    }
}

// A run refers to its substance by GUID, not by code, so the library must be open and hold aCode
// before this is called.
void InputFileTest::UseSubstance(int aRunID, const QString &aCode)
{
    Exec(QStringLiteral("UPDATE RUNS SET SUBSTANCEGUID='%1' WHERE RUNID=%2")
             .arg(TKEMOInterface::GetSingleton().GetGUIDBySubstanceCode(aCode))
             .arg(aRunID));
}

QVariantMap InputFileTest::GroundwaterRun(int aRunID)
{
    QVariantMap run = {{"RUNID", 501},
                       {"PROJECTID", 50},
                       {"NAME", "Groundwater run"},
                       {"LOCATIONCODE", "TLOC"},
                       {"IRRIGATIONSCHEMECODE", "TIRR"},
                       {"SUBSTANCEASS", "Parent"},
                       {"OPTEXPOSURETYPECODE", "Groundwater"},
                       {"OPTSYSCODE", "Cropped"},
                       {"TIMSTART", QDate(1901, 1, 1)},
                       {"TIMEND", QDate(1926, 12, 31)},
                       {"OPTDELTIMPRNCODE", "Year"},
                       {"DELTIMPRN", 1},
                       {"PRINTCUMULATIVES", "Yes"},
                       {"OPTHYD", "Dynamic"},
                       {"DELTIMQOLMIN", 0.00001},
                       {"DELTIMQOLMAX", 1},
                       {"THETATOL", 0.0001},
                       {"GWLTOL", 0.001},
                       {"MAXITQOL", 30},
                       {"OPTHYSTERESISCODE", "Drying"},
                       {"PREHEAWETDRYMIN", 0.2},
                       {"ZGRWLEVSTA", -100},
                       {"ANNUALTEM", 10},
                       {"DIFTEM", 0.1234},
                       {"FACPRC", 1},
                       {"FACEVP", 1.05}};
    // Overwrites the id from the list above; two runs made here differ in nothing else.
    run["RUNID"] = aRunID;
    return run;
}

// Keys set here either replace a groundwater value, such as NAME, or add a column that the
// groundwater run leaves out, such as PHINP. Location, period and the remaining options stay those
// of run 501.
void InputFileTest::AddSoilExposureRun(int aRunID)
{
    QVariantMap run = GroundwaterRun(aRunID);
    run["NAME"] = "Soil exposure run";
    run["OPTEXPOSURETYPECODE"] = "SoilExposure";
    run["TILLAGESCHEMECODE"] = "MULTIPLE";
    run["APPLICATIONSCHEMECODE"] = "TAPP";
    run["PHINP"] = 6.1;
    run["CNTOMINP"] = 0.02;
    Insert("RUNS", run);
    Insert("APPLICATIONSCHEMES", {{"APPLICATIONSCHEMECODE", "TAPP"}, {"LOCKED", "No"}});
}

// The map hands out keys and values in the same sorted order, which is what matches each bound
// value to its column. Two entries LOCATIONCODE and LOCKED give "(LOCATIONCODE,LOCKED) VALUES
// (?,?)". Table and column names go into the statement as plain text and must be valid SQL names.
void InputFileTest::Insert(const QString &aTable, const QVariantMap &aValues)
{
    QSqlQuery query(FDB.FDDatabase());
    QStringList marks;
    for (int i = 0; i < aValues.size(); ++i)
        marks << QStringLiteral("?");
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(aTable, aValues.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const QVariant &value : aValues)
        query.addBindValue(value);
    // A refused row fails the test without stopping it, and the table name in the message tells
    // which of the many inserts it was.
    if (!query.exec())
        ADD_FAILURE() << aTable.toStdString() << ": " << query.lastError().text().toStdString();
}

QStringList InputFileTest::Lines(TSection &aSection, int aRunID)
{
    QStringList lines;
    aSection.AddSectionLines(&lines, aRunID);
    return lines;
}

// No line break follows the last line, so an expected text must not end in one either.
std::string InputFileTest::Text(const QStringList &aLines)
{
    return aLines.join(QLatin1Char('\n')).toStdString();
}

// The bytes are read as Latin-1, one character per byte. Splitting "a\r\nb\r\n" leaves an empty
// piece after the final CR LF; just that one piece is removed, so a blank line at the end of the
// file itself is kept. An empty file gives an empty list.
QStringList InputFileTest::FileLines(const QString &aPath)
{
    const QByteArray bytes = ReadFileBytes(aPath);
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << aPath.toStdString() << " does not end in CR LF";
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The split has used up the CR LF pairs, so any CR or LF still present stood alone.
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            << "bare line break in " << aPath.toStdString();
    return lines;
}
