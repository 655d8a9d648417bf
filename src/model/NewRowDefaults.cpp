/*
 * Holds the starting values of new rows, table by table, and writes them into a dataset's row
 * being inserted. BuildDefaults fills a hash from table name to column and value pairs once, at
 * the first call of NewRowDefaults. Each call then works on its own copy of one list, in which the
 * marker for the current date is replaced. ApplyNewRowDefaults is the step that touches the
 * dataset: it sets the listed columns that the schema has, in the listed order. RUNPRINTVARIABLES
 * has no list here, as its columns are taken from the schema.
 */
#include "NewRowDefaults.h"

#include "TableDataset.h"

#include <QDate>
#include <QHash>

namespace
{

// Stands for the current date inside the cached defaults. A real date stored there would stay at
// the day of the first call when the program runs past midnight.
const QString Today = QStringLiteral("<today>");

// Keys must be in upper case, because NewRowDefaults looks up the upper-cased table name and a key
// with small letters would not be found. Each assignment sets the whole list of a table, so a
// second one for the same key replaces the first instead of adding to it.
QHash<QString, TColumnValues> BuildDefaults()
{
    // The yes and no values are texts, not booleans, and are stored in the columns exactly as
    // spelled here.
    const QVariant yes = QStringLiteral("Yes");
    const QVariant no = QStringLiteral("No");
    const QVariant today = Today;
    QHash<QString, TColumnValues> d;
    // Both dates carry the marker and are filled in by NewRowDefaults, so they get the same day
    // unless midnight falls between the two replacements.
    d[QStringLiteral("PROJECTS")] = {{"DESCRIPTION", "ProjectID0Description"},
                                     {"CREATIONDATE", today},
                                     {"MODIFICATIONDATE", today},
                                     {"LOCKED", no}};
    // The shared "No" is used for flags and also for the cultivation, application, irrigation and
    // deposition code columns, so a change to its spelling would change those codes too. The
    // tillage code is the exception and starts with a code of its own. CNTOMINP and PHINP are
    // listed with an empty variant, which sets them to NULL explicitly instead of leaving whatever
    // the inserted row holds.
    d[QStringLiteral("RUNS")] = {{"DISABLERESULTS", yes},
                                 {"ISRESTRICTEDRUN", no},
                                 {"SELECTEDFOREXECUTION", yes},
                                 {"CULTIVATIONSEQUENCECODE", no},
                                 {"APPLICATIONSCHEMECODE", no},
                                 {"IRRIGATIONSCHEMECODE", no},
                                 {"DEPOSITIONSCHEMECODE", no},
                                 {"TILLAGESCHEMECODE", "EMG_30"},
                                 {"RESULTSREPORT", no},
                                 {"RESULTSDETAILED", "NotAvailable"},
                                 {"RESULTSSUMMARY", "NotAvailable"},
                                 {"DETAILEDOUTPUT", yes},
                                 {"PRINTCUMULATIVES", yes},
                                 {"OPTEXPOSURETYPECODE", "OTHER"},
                                 {"OPTDELTIMEVT", "NoRepeat"},
                                 {"OPTDELTIMPRNCODE", "Other"},
                                 {"DELTIMPRN", 1},
                                 {"DELTIMQOLMIN", 0.00001},
                                 {"DELTIMQOLMAX", 0.2},
                                 {"THETATOL", 0.001},
                                 {"OPTDATEFORMATCODE", "DaysFromSta"},
                                 {"OPTHYD", "OnLine"},
                                 {"ZGRWLEVSTA", -100},
                                 {"ZTGT", 1},
                                 {"ZEADTOP", 0},
                                 {"ZEADBOT", 0.2},
                                 {"GWLTOL", 1},
                                 {"MAXITQOL", 30},
                                 {"OPTHYSTERESISCODE", no},
                                 {"PREHEAWETDRYMIN", 0.2},
                                 {"OPTOUTPUTDEPTHTYPECODE", "Other"},
                                 {"REALFORMAT", "G12.4"},
                                 {"CREATIONDATE", today},
                                 {"MODIFICATIONDATE", today},
                                 {"ANNUALTEM", -99},
                                 {"CNTOMINP", QVariant()},
                                 {"PHINP", QVariant()},
                                 {"DIFTEM", 0},
                                 {"FACPRC", 1},
                                 {"FACEVP", 1},
                                 {"FREF", 1}};
    d[QStringLiteral("RUNPRINTOUTPUTDEPTHS")] = {{"OUTPUTDEPTH", 0.05}};
    d[QStringLiteral("CNTSYSEQL")] = {{"Z", 0}, {"CNTSYSEQL", 0}};
    d[QStringLiteral("CNTSYSNEQ")] = {{"Z", 0}, {"CNTSYSNEQ", 0}};
    // LOCATIONCODE and NAME are fixed texts, the same for each new row; nothing here makes them
    // unique. The same holds for the other codes ending in 0 further down.
    d[QStringLiteral("LOCATIONS")] = {{"LOCATIONCODE", "Location0"},
                                      {"NAME", "Location0Name"},
                                      {"COUNTRY", "The Netherlands"},
                                      {"LONGITUDE", 5.5},
                                      {"LATITUDE", 52},
                                      {"ALTITUDE", 0},
                                      {"ZPNDMAX", 0},
                                      {"TEMLBOSTA", 10},
                                      {"THIAIRBOULAY", 0.01},
                                      {"CREATIONDATE", today},
                                      {"MODIFICATIONDATE", today},
                                      {"OPTDRA", no},
                                      {"LBONAMECODE", "GrwLev"},
                                      {"TRAXOZGRWLEVSTA", -9900},
                                      {"WIZARDSELECTED", 0},
                                      {"LOCKED", no}};
    d[QStringLiteral("LOCATIONLBOGROUNDWATERS")] = {{"LOCKED", no}};
    d[QStringLiteral("LOCATIONLBODIRICHLETS")] = {{"LOCKED", no}};
    d[QStringLiteral("LOCATIONLBOGROUNDWATERTS")] = {{"GRWLEV", -100}};
    d[QStringLiteral("LOCATIONLBODIRICHLETTS")] = {{"MVALUE", -100}};
    // The day in the year is a text with day and month but no year. It is not a date value, and
    // the replacement of the current date leaves it alone.
    d[QStringLiteral("LOCATIONLBOFLUXSINES")] = {
        {"FLVLIQLBOAVG", -0.25}, {"FLVLIQLBOAMP", 0.1}, {"DATEINYRFLVLIQLBOMAX", "1 Oct"}, {"LOCKED", no}};
    d[QStringLiteral("LOCATIONLBOQHS")] = {{"COFFNCGRWLEV", -0.0112}, {"EXPFNCGRWLEV", -2.5}, {"LOCKED", no}};
    d[QStringLiteral("LOCATIONLBOHEADS")] = {{"OPTSHAPEGRWLEV", "ELLIPTIC"},
                                             {"HEADRABASE", -1.1},
                                             {"RSTAQT", 500},
                                             {"HEAAQFAVG", -1.4},
                                             {"HEAAQFAMP", 0.2},
                                             {"DATEINYRHEAAQFMAX", "1 Apr"},
                                             {"LOCKED", no}};
    d[QStringLiteral("DRAINAGES")] = {{"DRAINAGELEVEL", 1},
                                      {"RSTDRA", 100},
                                      {"DISTDRA", 20},
                                      {"RSTINF", 100},
                                      {"ZDRA", 1.5},
                                      {"ZSURWAT", 0},
                                      {"OPTDRAINAGETYPECODE", "Channel"}};
    // Country, coordinates and altitude equal those of a new LOCATIONS row, but they are written
    // out separately, so a change in one list does not reach the other.
    d[QStringLiteral("METEOSTATIONS")] = {{"METEOSTATIONCODE", "MetStn0"},
                                          {"NAME", "MeteoStation0Name"},
                                          {"COUNTRY", "The Netherlands"},
                                          {"LONGITUDE", 5.5},
                                          {"LATITUDE", 52},
                                          {"ALTITUDE", 0},
                                          {"EVAPORATIONOPTIONCODE", "Input"},
                                          {"LOCKED", no}};
    // The seven measurement columns are the daily columns of MeteoSeriesTable. They start at 0 and
    // not at NULL, so a new row that is left as it is gives every daily series a point at today's
    // date, where a NULL would have left none.
    d[QStringLiteral("METEODATA")] = {{"MDATE", today}, {"RDD", 0}, {"TMMN", 0}, {"TMMX", 0},
                                      {"VP", 0},        {"WN", 0},  {"RAIN", 0}, {"ETREF", 0}};
    // TORTNAMECODE starts as "Currie". The defaults of the three SOILTORT tables below do not
    // depend on that choice: each table gets its values whenever a row is inserted in it.
    d[QStringLiteral("SOILPROFILES")] = {
        {"SOILPROFILECODE", "Soil0"}, {"NAME", "Soil0Name"},   {"FACEVPSOL", 1}, {"COFREDEVP", 0.63},
        {"TORTNAMECODE", "Currie"},   {"OPTRHO", "Calculate"}, {"LOCKED", no}};
    // HORIZONSEQNO is 1 for every new row; this list does not count on from the rows already
    // there.
    d[QStringLiteral("SOILPROFILESXSOILBUILDINGBLOCKS")] = {
        {"HORIZONSEQNO", 1}, {"THICKNESS", 0.1}, {"COMPARTMENTCNT", 1}, {"LENDISLIQ", 0.05},
        {"FACZTRA", 1},      {"FACZSOR", 1},     {"SCAFACOM", 1}};
    // The three texture fractions add up to 1 (0.5 + 0.3 + 0.2). The curve parameters pass
    // RetentionCurveProblem, so a new block can be drawn at once: N 3 is above 1, ALPHA 0.03 and
    // KSAT 5 are above 0, and THETASAT 0.5 is above THETARES 0.02, which is not negative. Keep
    // these relations when changing a value, or the editor opens on a message instead of a curve.
    d[QStringLiteral("SOILBUILDINGBLOCKS")] = {{"SOILBUILDINGBLOCKCODE", "SoilBuildingBlock0"},
                                               {"FRASAND", 0.5},
                                               {"FRASILT", 0.3},
                                               {"FRACLAY", 0.2},
                                               {"CNTOM", 0.05},
                                               {"PH", 7},
                                               {"THETASAT", 0.5},
                                               {"THETARES", 0.02},
                                               {"ALPHA", 0.03},
                                               {"ALPHAWET", 0.06},
                                               {"N", 3},
                                               {"KSAT", 5},
                                               {"L", 0},
                                               {"RHO", 1300},
                                               {"LOCKED", no}};
    // In this table and the two after it the gas and liquid columns start with equal values, pair
    // by pair.
    d[QStringLiteral("SOILTORTCURRIE")] = {
        {"COFDIFGASCUR", 2.5}, {"EXPDIFGASCUR", 3}, {"COFDIFLIQCUR", 2.5}, {"EXPDIFLIQCUR", 3}};
    d[QStringLiteral("SOILTORTMILLQUIRK")] = {{"EXPDIFLIQMILNOM", 2},
                                              {"EXPDIFLIQMILDEN", 0.6667},
                                              {"EXPDIFGASMILNOM", 2},
                                              {"EXPDIFGASMILDEN", 0.6667}};
    d[QStringLiteral("SOILTORTTROEH")] = {
        {"COFDIFGASTRO", 0.5}, {"EXPDIFGASTRO", 1.5}, {"COFDIFLIQTRO", 0.5}, {"EXPDIFLIQTRO", 1.5}};
    // The HLIM values do not rise from HLIM1 to HLIM4: -10, -25, then -1000 for both HLIM3
    // columns, then -8000.
    d[QStringLiteral("CROPS")] = {{"CROPCODE", "Crop0"}, {"NAME", "Crop0Name"}, {"HLIM1", -10},
                                  {"HLIM2", -25},        {"HLIM3U", -1000},     {"HLIM3L", -1000},
                                  {"HLIM4", -8000},      {"COFEXTRAD", 0.39},   {"COFEXTDIR", 1},
                                  {"COFINTCRP", 0.0001}, {"RSTEVPCRP", 70},     {"ZTENSIOMETER", 0.2},
                                  {"FRACOVSTM", 0},      {"WIZARDSELECTED", 0}, {"LOCKED", no}};
    d[QStringLiteral("CROPROOTDENSITIES")] = {{"RELATIVEDEPTH", 0}, {"ROOTDENSITY", 0}};
    d[QStringLiteral("CULTIVATIONSEQUENCES")] = {{"CULTIVATIONSEQUENCECODE", "CultivationSequence0"},
                                                 {"NAME", "CultivationSequence0Name"},
                                                 {"REPEATCROPS", no},
                                                 {"OPTLENCRP", "Fixed"},
                                                 {"LOCKED", no}};
    d[QStringLiteral("CULTIVATIONSEQUENCEXCROPSA")] = {{"CULTIVATIONSEQNO", 1},  {"EMERGENCEYEAROFFSET", 0},
                                                       {"HARVESTYEAROFFSET", 0}, {"LOCKED", no},
                                                       {"PREHEAIRRSTA", -100},   {"IRGTHRESHOLD", 15}};
    d[QStringLiteral("CULTIVATIONSEQUENCEXCROPSB")] = {
        {"DEVELOPMENTSTAGE", 0}, {"LAI", 0}, {"FACCRP", 1}, {"ZROOT", 0}, {"HEIGHTCRP", 0}};
    d[QStringLiteral("APPLICATIONSCHEMES")] = {{"APPLICATIONSCHEMECODE", "ApplicationScheme0"},
                                               {"DESCRIPTION", "ApplicationScheme0Description"},
                                               {"LOCKED", no}};
    // No date column is listed, so this table of defaults leaves the date of an absolute
    // application as the insert made it. The relative table below does set its timing columns,
    // with an offset of 0 from the event "Emg".
    d[QStringLiteral("APPLICATIONSABSOLUTE")] = {
        {"APPLICATIONTYPECODE", "AppSolSur"}, {"DOSAGE", 1}, {"APPLICATIONPARAMETER", 0}};
    d[QStringLiteral("APPLICATIONSRELATIVE")] = {{"APPLICATIONTYPECODE", "AppSolSur"},
                                                 {"DATERELATIVE", 0},
                                                 {"CROPCALENDARSEQNO", 1},
                                                 {"CROPEVENTCODE", "Emg"},
                                                 {"DOSAGE", 1},
                                                 {"APPLICATIONPARAMETER", 0}};
    d[QStringLiteral("IRRIGATIONSCHEMES")] = {{"IRRIGATIONSCHEMECODE", "IrrigationScheme0"},
                                              {"DESCRIPTION", "IrrigationScheme0Description"},
                                              {"LOCKED", no}};
    // Only the amount has a default; other columns of the row are not touched from here.
    d[QStringLiteral("IRRIGATIONS")] = {{"AMOUNT", 0}};
    d[QStringLiteral("DEPOSITIONSCHEMES")] = {{"DEPOSITIONSCHEMECODE", "DepositionScheme0"},
                                              {"DESCRIPTION", "DepositionScheme0Description"},
                                              {"LOCKED", no}};
    d[QStringLiteral("DEPOSITIONS")] = {{"FLMDEP", 0}};
    d[QStringLiteral("TILLAGESCHEMES")] = {{"TILLAGESCHEMECODE", "TillageScheme0"},
                                           {"DESCRIPTION", "TillageScheme0Description"},
                                           {"LOCKED", no}};
    d[QStringLiteral("TILLAGESABSOLUTE")] = {{"DEPTH", 0}};
    d[QStringLiteral("TILLAGESRELATIVE")] = {{"DEPTH", 0}};
    // A new substance is marked as a parent and is not locked. Whole numbers are stored as integer
    // variants and fractions as doubles, so the variant type follows the way a number is written
    // here.
    d[QStringLiteral("SUBSTANCES")] = {
        {"ISPARENT", yes},       {"OPTCNTLIQTRAREF", no}, {"EXPLIQTRA", 0.7},
        {"CNTLIQTRAREF", 1},     {"MOLENTTRA", 65.4},     {"OPTCOFFRECODE", "pH-independent"},
        {"PHCORRECTION", 0},     {"EXPFRE", 0.9},         {"CONLIQREF", 1},
        {"COFDESRAT", 0},        {"FACSORNEQEQL", 0},     {"MOLENTSLB", 27},
        {"MOLENTVAP", 95},       {"MOLENTSOR", 0},        {"TEMREFSOR", 20},
        {"FACUPT", 0.5},         {"TEMREFDIF", 20},       {"COFDIFWATREF", 0.000043},
        {"COFDIFAIRREF", 0.43},  {"OPTDSPCRP", "Lumped"}, {"DT50DSPCRP", 1000000},
        {"DT50PENCRP", 1000000}, {"DT50VOLCRP", 1000000}, {"DT50TRACRP", 1000000},
        {"FACWASCRP", 0.0001},   {"LOCKED", no}};
    // These tables need nothing but an unlocked row. A table that also has a longer list above
    // must not be named here, since the assignment would replace that list.
    for (const char *table : {"SUBSTANCETRANSFORMATIONS", "APPLICATIONTYPES", "IRRIGATIONTYPES", "LBONAMES"})
        d[QLatin1String(table)] = {{"LOCKED", no}};
    d[QStringLiteral("RUNPRINTVARIABLESDICTIONARY")] = {{"BASICTODISPLAYUNITCONVERSION", 1}};
    // Unlike many of the tables above, this one gets no LOCKED value; both use flags start as
    // "Yes".
    d[QStringLiteral("XYGRAPHTEMPLATES")] = {{"GRAPHTEMPLATECODE", "GraphTemplate0"},
                                             {"NAME", "GraphTemplate0Name"},
                                             {"XUSE", yes},
                                             {"YUSE", yes}};
    return d;
}

} // namespace

TColumnValues NewRowDefaults(const QString &aTableName)
{
    // Built at the first call and kept for the life of the program, so later calls cost a lookup
    // and a copy of one list.
    static const QHash<QString, TColumnValues> defaults = BuildDefaults();
    // An unknown table gives an empty list. The loop below changes this copy only, so the marker
    // stays in the cached defaults for the next call.
    TColumnValues values = defaults.value(aTableName.toUpper());
    for (auto &value : values)
        if (value.second.metaType() == QMetaType::fromType<QString>() && value.second.toString() == Today)
            value.second = QDate::currentDate();
    return values;
}

void ApplyNewRowDefaults(TTableDataset &aDataset)
{
    // The RUNPRINTVARIABLES branch sets every schema column except RUNID, which ties the row to
    // its run and must keep the value it has. Taking the names from the schema means a new print
    // variable column gets its "No" without a change here. The name is compared exactly in upper
    // case, unlike the lookup in NewRowDefaults.
    const TTableSchema &schema = aDataset.Schema();
    if (aDataset.TableName() == QLatin1String("RUNPRINTVARIABLES")) {
        for (const QString &column : schema.Columns)
            if (column != QLatin1String("RUNID"))
                aDataset.SetValue(column, QStringLiteral("No"));
        return;
    }
    // A table without defaults gives no pairs, so its new row is left unchanged.
    for (const auto &[column, value] : NewRowDefaults(aDataset.TableName()))
        if (schema.HasColumn(column))
            aDataset.SetValue(column, value);
}
