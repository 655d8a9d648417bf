/*
 * Builds the datasets of the database from static lists of tables and links, ties them to a
 * connection and answers questions that span several of them. The constructor creates the datasets
 * without a connection; SetDB then gives them one by name but opens none. FTables holds the main
 * dataset of each table and FSecondTables an extra one for a few tables, whose masters also come
 * from FTables. Moving a main master's row therefore moves the details in both. FConnectionName is
 * what DBConnected, GetFDConnection and DeActivateAll go by.
 */
#include "DataModule.h"

#include "DACErrors.h"
#include "Exceptions.h"
#include "UserInteraction.h"

#include <QFileInfo>
#include <QSqlError>

namespace
{

// The two column lists run in parallel: the first detail column is matched with the first master
// column, and so on. They must have the same length and order.
struct TTableLink {
    const char *Child;
    const char *Parent;
    QStringList DetailColumns;
    QStringList MasterColumns;
};

// The parent-child links of the database; a child's dataset follows its parent's current row.
const QList<TTableLink> &TableLinks()
{
    // A parent has to be in MasterTables or in an earlier row, because CreateDatasets works from
    // top to bottom and looks the parent up at once. LOCATIONLBOGROUNDWATERTS, for example, must
    // follow LOCATIONLBOGROUNDWATERS. Column names may differ between the two sides:
    // SUBSTANCETRANSFORMATIONS matches its SUBSTANCECODEIN with SUBSTANCECODE of SUBSTANCES.
    static const QList<TTableLink> links = {
        {"RUNS", "PROJECTS", {"PROJECTID"}, {"PROJECTID"}},
        {"RUNPRINTVARIABLES", "RUNS", {"RUNID"}, {"RUNID"}},
        {"RUNPRINTOUTPUTDEPTHS", "RUNS", {"RUNID"}, {"RUNID"}},
        {"RUNPRINTVERTPROFDATES", "RUNS", {"RUNID"}, {"RUNID"}},
        {"CNTSYSEQL", "RUNS", {"RUNID"}, {"RUNID"}},
        {"CNTSYSNEQ", "RUNS", {"RUNID"}, {"RUNID"}},
        {"LOCATIONLBOGROUNDWATERS", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBOFLUXSINES", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBOQHS", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBODIRICHLETS", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBOHEADS", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"DRAINAGES", "LOCATIONS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOGROUNDWATERS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"LOCATIONLBODIRICHLETTS", "LOCATIONLBODIRICHLETS", {"LOCATIONCODE"}, {"LOCATIONCODE"}},
        {"SOILPROFILESXSOILBUILDINGBLOCKS", "SOILPROFILES", {"SOILPROFILECODE"}, {"SOILPROFILECODE"}},
        {"SOILTORTCURRIE", "SOILPROFILES", {"SOILPROFILECODE"}, {"SOILPROFILECODE"}},
        {"SOILTORTMILLQUIRK", "SOILPROFILES", {"SOILPROFILECODE"}, {"SOILPROFILECODE"}},
        {"SOILTORTTROEH", "SOILPROFILES", {"SOILPROFILECODE"}, {"SOILPROFILECODE"}},
        {"DEPTHDEPENDENTSUBSTPROPERTIES",
         "SOILPROFILESXSOILBUILDINGBLOCKS",
         {"SOILPROFILECODE", "HORIZONSEQNO"},
         {"SOILPROFILECODE", "HORIZONSEQNO"}},
        {"METEODATA", "METEOSTATIONS", {"METEOSTATIONCODE"}, {"METEOSTATIONCODE"}},
        {"METEODATA_HOURLY", "METEOSTATIONS", {"METEOSTATIONCODE"}, {"METEOSTATIONCODE"}},
        {"CROPROOTDENSITIES", "CROPS", {"CROPCODE"}, {"CROPCODE"}},
        {"CULTIVATIONSEQUENCEXCROPSA",
         "CULTIVATIONSEQUENCES",
         {"CULTIVATIONSEQUENCECODE"},
         {"CULTIVATIONSEQUENCECODE"}},
        {"CULTIVATIONSEQUENCEXCROPSB",
         "CULTIVATIONSEQUENCEXCROPSA",
         {"CULTIVATIONSEQUENCEXCROPID"},
         {"CULTIVATIONSEQUENCEXCROPID"}},
        {"APPLICATIONSABSOLUTE", "APPLICATIONSCHEMES", {"APPLICATIONSCHEMECODE"}, {"APPLICATIONSCHEMECODE"}},
        {"APPLICATIONSRELATIVE", "APPLICATIONSCHEMES", {"APPLICATIONSCHEMECODE"}, {"APPLICATIONSCHEMECODE"}},
        {"IRRIGATIONS", "IRRIGATIONSCHEMES", {"IRRIGATIONSCHEMECODE"}, {"IRRIGATIONSCHEMECODE"}},
        {"DEPOSITIONS", "DEPOSITIONSCHEMES", {"DEPOSITIONSCHEMECODE"}, {"DEPOSITIONSCHEMECODE"}},
        {"TILLAGESABSOLUTE", "TILLAGESCHEMES", {"TILLAGESCHEMECODE"}, {"TILLAGESCHEMECODE"}},
        {"TILLAGESRELATIVE", "TILLAGESCHEMES", {"TILLAGESCHEMECODE"}, {"TILLAGESCHEMECODE"}},
        {"SUBSTANCETRANSFORMATIONS", "SUBSTANCES", {"SUBSTANCECODEIN"}, {"SUBSTANCECODE"}},
        {"RUNPRINTVARIABLESDICTIONARY", "RUNPRINTCATEGORIES", {"CATEGORYCODE"}, {"CATEGORYCODE"}},
    };
    return links;
}

// Tables without a parent, in the order the schema lists them.
const QStringList &MasterTables()
{
    // Names are written in upper case here and in the other lists, because Table and SecondTable
    // convert the name they are asked for to upper case before the lookup.
    static const QStringList tables = {"SYSDBINFO",
                                       "PROJECTS",
                                       "PROJECTLAST",
                                       "LOCATIONS",
                                       "SOILPROFILES",
                                       "SOILBUILDINGBLOCKS",
                                       "METEOSTATIONS",
                                       "CROPS",
                                       "CULTIVATIONSEQUENCES",
                                       "APPLICATIONSCHEMES",
                                       "IRRIGATIONSCHEMES",
                                       "DEPOSITIONSCHEMES",
                                       "TILLAGESCHEMES",
                                       "SUBSTANCES",
                                       "RUNPRINTCATEGORIES",
                                       "XYGRAPHTEMPLATES",
                                       "TRAXOSETFILES",
                                       "TRAXOOPTDELTIMEVTS",
                                       "TRAXOOPTDELTIMEVT",
                                       "TRAXOSUBSTANCE",
                                       "TRAXOCROPSXLOCATIONS",
                                       "TERVASCROPSSPECIFICATION",
                                       "TERVASSCAFACOMOVERRIDES",
                                       "APPLICATIONTYPES",
                                       "CROPEVENTS",
                                       "IRRIGATIONTYPES",
                                       "EVAPORATIONOPTIONS",
                                       "LBONAMES",
                                       "OPTCOFFRES",
                                       "OPTDATEFORMATS",
                                       "OPTDELTIMEVTS",
                                       "OPTDELTIMPRNS",
                                       "OPTDRAINAGETYPES",
                                       "OPTDSPCRPS",
                                       "OPTEXPOSURETYPES",
                                       "OPTHYDS",
                                       "OPTHYSTERESISCODES",
                                       "OPTLENCRPS",
                                       "OPTOUTPUTDEPTHTYPECODES",
                                       "OPTREPORTS",
                                       "OPTRHOS",
                                       "OPTSHAPEGRWLEVS",
                                       "OPTSYS",
                                       "TORTNAMES",
                                       "DATETIMECOUNTING"};
    return tables;
}

// Background datasets: same table and parent as the first one, without rules.
const QStringList &SecondTableNames()
{
    // Each name must also be a main table, since the second dataset copies its link from the
    // first.
    static const QStringList tables = {"RUNPRINTOUTPUTDEPTHS",     "SOILTORTCURRIE",
                                       "SOILTORTMILLQUIRK",        "SOILTORTTROEH",
                                       "SUBSTANCETRANSFORMATIONS", "CULTIVATIONSEQUENCEXCROPSB",
                                       "RUNPRINTVERTPROFDATES",    "RUNPRINTVARIABLESDICTIONARY"};
    return tables;
}

} // namespace

// ---------------------------------------------------------------- meteo queries

void TMeteoQuery::Open(const QSqlDatabase &aDatabase, const QString &aStationCode)
{
    // Opening again for another station drops the earlier query and its rows.
    Close();
    FQuery = std::make_unique<QSqlQuery>(aDatabase);
    const QString text = SQL.join(QLatin1Char('\n'));
    bool ok = FQuery->prepare(text);
    if (ok) {
        // The SQL text must contain the placeholder :qName; the station code is bound to it rather
        // than written into the text.
        FQuery->bindValue(QStringLiteral(":qName"), aStationCode);
        ok = FQuery->exec();
    }
    if (!ok) {
        // The error has to be read before the reset, because it belongs to the query object. After
        // a failure the query is closed, so Query() will not hand out a half-opened one.
        const EDatabaseError error = EDatabaseError::fromSqlError(FQuery->lastError());
        FQuery.reset();
        throw error.withMessage(MessageWithSQL(error.message(), text));
    }
    // Puts the query on its first row, so callers can read values at once. A station without data
    // leaves it open but on no valid row.
    FQuery->first();
}

void TMeteoQuery::Close()
{
    FQuery.reset();
}

QSqlQuery &TMeteoQuery::Query()
{
    TRAXO_ASSERT(FQuery, QStringLiteral("TMeteoQuery.Query : the query is not open"));
    return *FQuery;
}

// ---------------------------------------------------------------- creation and connection

TdmVados::TdmVados(TKEMOInterface *aKEMO)
    : FMeteoDaily({"SELECT *", "FROM METEODATA", "WHERE METEOSTATIONCODE=:qName", "ORDER BY MDATE"}),
      FMeteoHourly({"SELECT MDATE,MHOUR,(MDATE+MHOUR/24.0) AS DATEHOUR,",
                    "RADINT, TEMAIR, TEMAIRLOW, HUM,RATWND,", "RAININT, EVPREF", "FROM METEODATA_HOURLY",
                    "WHERE METEOSTATIONCODE=:qName", "ORDER BY MDATE, MHOUR"}),
      FKEMO(aKEMO)
{
    // The hourly SQL above turns the hour into a part of a day: hour 6 adds 0.25 to MDATE and hour
    // 18 adds 0.75. The 24.0 keeps the division from being done in whole numbers, which would give
    // 0 for both.
    CreateDatasets();
    AttachRules();
}

TdmVados::~TdmVados()
{
    // An exception that left a destructor would end the program, so closing the datasets must not
    // let one out.
    try {
        DeActivateAll();
    } catch (...) {
        // The connection may be gone already; nothing is left to save.
    }
    // Details first, so no master outlives a dataset that still points at it.
    FSecondTables.clear();
    FTables.clear();
}

TTableDataset &TdmVados::AddTable(const QString &aTableName, const QString &aParent,
                                  const QStringList &aDetailColumns, const QStringList &aMasterColumns)
{
    auto dataset = std::make_unique<TTableDataset>(aTableName);
    // Table checks that the parent is known, so a child added too early is caught here. The
    // address stays good while FTables grows, because the map holds pointers and not the datasets
    // themselves.
    if (!aParent.isEmpty())
        dataset->SetMasterLink(&Table(aParent), aDetailColumns, aMasterColumns);
    // The reference is taken before the move, which leaves dataset empty.
    TTableDataset &result = *dataset;
    FTables[aTableName] = std::move(dataset);
    return result;
}

void TdmVados::CreateDatasets()
{
    // Three passes in a fixed order: tables without a parent, then the linked ones, then the
    // second datasets, which need both.
    for (const QString &table : MasterTables())
        AddTable(table);
    for (const TTableLink &link : TableLinks())
        AddTable(QLatin1String(link.Child), QLatin1String(link.Parent), link.DetailColumns,
                 link.MasterColumns);
    for (const QString &table : SecondTableNames()) {
        auto dataset = std::make_unique<TTableDataset>(table);
        // The dictionary's second dataset shows every variable, whatever the category.
        if (table != QLatin1String("RUNPRINTVARIABLESDICTIONARY")) {
            // The second dataset gets the same master object as the first, so both follow the same
            // row. The second SOILTORTCURRIE, for example, follows the current row of
            // SOILPROFILES.
            const TTableDataset &first = Table(table);
            dataset->SetMasterLink(first.Master(), first.MasterLink().DetailColumns,
                                   first.MasterLink().MasterColumns);
        }
        FSecondTables[table] = std::move(dataset);
    }
}

// Any spelling of the case finds the table: "runs" and "RUNS" give the same dataset. The map keeps
// ownership, so the reference is valid only as long as this object lives.
TTableDataset &TdmVados::Table(const QString &aTableName) const
{
    const auto found = FTables.find(aTableName.toUpper());
    TRAXO_ASSERT(found != FTables.end(), QStringLiteral("TdmVados.Table : unknown table %1").arg(aTableName));
    return *found->second;
}

TTableDataset &TdmVados::SecondTable(const QString &aTableName) const
{
    const auto found = FSecondTables.find(aTableName.toUpper());
    TRAXO_ASSERT(found != FSecondTables.end(),
                 QStringLiteral("TdmVados.SecondTable : no second dataset on %1").arg(aTableName));
    return *found->second;
}

QStringList TdmVados::TableNames() const
{
    // Second datasets are not listed separately, as their names are already among the main ones.
    QStringList names;
    for (const auto &entry : FTables)
        names << entry.first;
    return names;
}

// All three checks come before the first change to the object. The datasets are closed afterwards
// and must be opened again by whoever needs them.
void TdmVados::SetDB(const QSqlDatabase &aConnection, const QString &aDBPath)
{
    TRAXO_ASSERT(aConnection.isValid(), QStringLiteral("TdmVados.SetDB : no connection given"));
    TRAXO_ASSERT(!aDBPath.trimmed().isEmpty(), QStringLiteral("TdmVados.SetDB : empty database path"));
    TRAXO_ASSERT(QFileInfo::exists(aDBPath),
                 QStringLiteral("TdmVados.SetDB : database file \"%1\" does not exist").arg(aDBPath));
    // Must run while FConnectionName still names the old connection, because DeActivateAll goes by
    // that name to see whether there is anything to close.
    DeActivateAll();
    FConnectionName = aConnection.connectionName();
    FDBPath = aDBPath;
    for (auto &entry : FTables)
        entry.second->SetConnectionName(FConnectionName);
    for (auto &entry : FSecondTables)
        entry.second->SetConnectionName(FConnectionName);
}

bool TdmVados::DBConnected() const
{
    // The false keeps Qt from opening a closed connection just because its state is asked for.
    return !FConnectionName.isEmpty() && QSqlDatabase::database(FConnectionName, false).isOpen();
}

QSqlDatabase TdmVados::GetFDConnection() const
{
    // The result refers to the shared connection and is not opened here. Before SetDB there is no
    // name to find, so it is invalid.
    return QSqlDatabase::database(FConnectionName, false);
}

void TdmVados::DeActivateAll()
{
    // Without an open connection nothing is closed, which also makes the call harmless before the
    // first SetDB.
    if (!DBConnected())
        return;
    // Closing destroys the underlying QSqlQuery, so neither meteo query holds on to a connection
    // that is about to be replaced.
    FMeteoDaily.Close();
    FMeteoHourly.Close();
    for (auto &entry : FSecondTables)
        entry.second->Close();
    for (auto &entry : FTables)
        entry.second->Close();
}

// ---------------------------------------------------------------- identifiers, lock, depositions

int TdmVados::GetNewID(const QString &aTableName, const QString &aKeyColumn)
{
    // SelectQuery has to return a query that already stands on its first row, since the value is
    // read without moving.
    auto count = SelectQuery(QStringLiteral("SELECT COUNT(*) AS MVALUE FROM ") + aTableName);
    if (count->Query().value(0).toInt() == 0)
        return 1;
    auto highest =
        SelectQuery(QStringLiteral("SELECT MAX(%1) AS MVALUE FROM %2").arg(aKeyColumn, aTableName));
    // Gaps are not filled: with keys 1, 2 and 7 the next one is 8. The key column must hold whole
    // numbers, and the number is not reserved until a row with it is stored.
    return highest->Query().value(0).toInt() + 1;
}

bool TdmVados::CheckLockedForEditDelete2(const TTableDataset &aDataset) const
{
    // A LOCKED column of its own settles the matter: a row with "No" counts as unlocked even below
    // a locked parent. Only tables without the column ask the parent.
    if (aDataset.HasField(QStringLiteral("LOCKED")))
        return IsYes(aDataset.Value(QStringLiteral("LOCKED")));
    return ParentLocked(aDataset);
}

bool TdmVados::ParentLocked(const TTableDataset &aDataset) const
{
    // Looks one level up and no further. No master, a closed master or a master without LOCKED all
    // count as not locked.
    const TTableDataset *master = aDataset.Master();
    return master && master->Active() && master->HasField(QStringLiteral("LOCKED")) &&
           IsYes(master->Value(QStringLiteral("LOCKED")));
}

bool TdmVados::CheckDepositionSchemes()
{
    TTableDataset &schemes = Table(QStringLiteral("DEPOSITIONSCHEMES"));
    TTableDataset &depositions = Table(QStringLiteral("DEPOSITIONS"));
    // The schemes come first because the depositions are filtered by the current scheme.
    OpenOrRefresh(schemes);
    OpenOrRefresh(depositions);
    schemes.First();
    while (!schemes.Eof()) {
        // Next moves the scheme and the linked depositions with it, so IsEmpty speaks for the
        // current scheme alone. With "NO" (no rows), "A" (3 rows) and "B" (no rows), the walk
        // passes the first two and stops at "B".
        if (schemes.AsString(QStringLiteral("DEPOSITIONSCHEMECODE")).toUpper() != QLatin1String("NO") &&
            depositions.IsEmpty()) {
            UserInteraction().ShowMessage(TMessageKind::mkError,
                                          QStringLiteral("Depositions should consist of at least one date."),
                                          mbOK, mbOK);
            // Leaves the schemes on the row that failed, and later schemes are not looked at.
            return false;
        }
        schemes.Next();
    }
    // Also the answer when there are no schemes at all; the current row is then no longer the one
    // the caller had.
    return true;
}
