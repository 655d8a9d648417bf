#pragma once
// The data module: one table dataset per table of the database, linked as
// the parent-child links say, with the rules of the model database attached
// to their hooks, plus the queries, value lookups and utilities the rest of
// the system reads through.
//
//   TdmVados dm;                         // owned by the main window
//   dm.SetDB(db.FDDatabase(), db.DBPathOrig());
//   TTableDataset &runs = dm.Table("RUNS");
//   dm.OpenOrRefresh(dm.Table("PROJECTS"));
//   dm.OpenOrRefresh(runs);
//   runs.Append();                       // new RUNID and defaults
//   runs.Post();                         // checks, invalidation, question, child rows
//
// Every question and message goes through UserInteraction(). The rules are
// split by table family over DataModuleRules*.cpp; queries and utilities are
// in DataModuleQueries.cpp and DataModuleUtils.cpp.

#include "TableDataset.h"
#include "TimeSeriesImport.h"

#include "DACQuery.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class TKEMOInterface;

// The daily or hourly weather of one station, for the weather graphs and files.
class TMeteoQuery
{
public:
    explicit TMeteoQuery(QStringList aSQL) : SQL(std::move(aSQL)) {}
    const QStringList SQL;

    // Runs the query for the station aStationCode (the parameter qName), on its first row.
    void Open(const QSqlDatabase &aDatabase, const QString &aStationCode);
    void Close();
    bool Active() const { return FQuery && FQuery->isActive(); }
    QSqlQuery &Query();

private:
    std::unique_ptr<QSqlQuery> FQuery;
};

// Counters of a copy of child rows.
struct TCopyCounters {
    int Scanned = 0;
    int Copied = 0;
};

class TdmVados
{
public:
    static constexpr const char *ClassName = "TdmVados";

    // aKEMO (not owned) shows substance codes for GUIDs; without it they are empty.
    explicit TdmVados(TKEMOInterface *aKEMO = nullptr);
    ~TdmVados();
    TdmVados(const TdmVados &) = delete;
    TdmVados &operator=(const TdmVados &) = delete;

    // ---- connection
    void SetDB(const QSqlDatabase &aConnection, const QString &aDBPath);
    bool DBConnected() const;
    QSqlDatabase GetFDConnection() const;
    QString getdbDirFileNameExt() const { return FDBPath; }
    void DeActivateAll();

    // ---- datasets
    // The dataset of a table (name in any case); programming error for an unknown table.
    TTableDataset &Table(const QString &aTableName) const;
    // The second dataset of RUNPRINTOUTPUTDEPTHS, SOILTORTCURRIE, SOILTORTMILLQUIRK, SOILTORTTROEH,
    // SUBSTANCETRANSFORMATIONS, CULTIVATIONSEQUENCEXCROPSB, RUNPRINTVERTPROFDATES or
    // RUNPRINTVARIABLESDICTIONARY (the last one not linked to the categories).
    TTableDataset &SecondTable(const QString &aTableName) const;
    QStringList TableNames() const;
    TMeteoQuery &qryMeteoDaily() { return FMeteoDaily; }
    TMeteoQuery &qryMeteoHourly() { return FMeteoHourly; }

    // ---- guard, lock and identifiers
    // Data files shared by the runs of one batch (a station's formatted weather
    // rows), by key; null outside a TDataFileCacheScope.
    QHash<QString, QStringList> *DataFileCache() { return FDataFileCache.get(); }
    void BeginDataFileCache() { FDataFileCache = std::make_unique<QHash<QString, QStringList>>(); }
    void EndDataFileCache() { FDataFileCache.reset(); }

    void ProtectTables() { FTablesProtected = true; }
    void UnProtectTables() { FTablesProtected = false; }
    bool IsProtected() const { return FTablesProtected; }
    QStringList &PostText() { return FPostText; }
    bool CheckLockedForEditDelete2(const TTableDataset &aDataset) const;
    int GetNewID(const QString &aTableName, const QString &aKeyColumn);
    bool CheckDepositionSchemes();

    // ---- free SQL and lookups
    // Runs aWork as one transaction (one forced write instead of one per row); on failure nothing of
    // it stays and the aShown datasets are read again. Inside a transaction of the caller it joins it.
    void InOneTransaction(const std::function<void()> &aWork, const QList<TTableDataset *> &aShown = {});
    bool ExecQuery(const QStringList &aSQL);
    std::unique_ptr<TDACQuery> SelectQuery(const QString &aSQL);
    // Executes aSQL with aValues bound in order, forward only; a failure raises EDatabaseError with the
    // statement.
    QSqlQuery ExecuteBound(const QString &aSQL, const QVariantList &aValues = {});
    std::unique_ptr<TDACQuery> GetEmptyQuery();

    bool GetValueBool(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                      const QString &aColumn);
    QDate GetValueDate(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                       const QString &aColumn);
    double GetValueDouble(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                          const QString &aColumn);
    int GetValueInt(const TTableDataset &aTable, int aKey, const QString &aKeyColumn, const QString &aColumn);
    QString GetValueString(const TTableDataset &aTable, int aKey, const QString &aKeyColumn,
                           const QString &aColumn);
    bool GetValueBoolStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                         const QString &aColumn);
    QDate GetValueDateStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                          const QString &aColumn);
    double GetValueDoubleStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                             const QString &aColumn);
    int GetValueIntStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                       const QString &aColumn);
    QString GetValueStringStr(const TTableDataset &aTable, const QString &aKey, const QString &aKeyColumn,
                              const QString &aColumn);

    // ---- query getters: fill aQuery and open it on its first row; false after the query-error box
    bool GetLocation(int aRunID, TDACQuery &aQuery);
    bool GetMeteostation(int aRunID, TDACQuery &aQuery);
    bool GetSoilBuildingBlocks(int aRunID, TDACQuery &aQuery);
    bool GetSoilHorizons(int aRunID, TDACQuery &aQuery);
    bool GetSubstanceDepthEffect(int aRunID, TDACQuery &aQuery);
    bool GetTortuosity(const QString &aTortuosityTable, const QString &aSoilProfileCode, TDACQuery &aQuery);
    bool GetDrainage(const QString &aLocationCode, TDACQuery &aQuery);
    bool GetLBO_GrwLev(const QString &aLocationCode, TDACQuery &aQuery);
    bool GetLBO_Dirichlet(const QString &aLocationCode, TDACQuery &aQuery);
    bool GetCropSequences(const QString &aCultivationSequenceCode, TDACQuery &aQuery);
    bool GetCropStages(int aCultivationSequenceXCropID, TDACQuery &aQuery);
    bool GetCropData(const QString &aCropCode, TDACQuery &aQuery);
    bool GetCropRootDensities(const QString &aCropCode, TDACQuery &aQuery);
    bool GetApplicationSchemes(int aRunID, TDACQuery *aQuery);
    bool GetApplicationsAbsolute(int aRunID, TDACQuery &aQuery);
    bool GetApplicationsRelative(int aRunID, TDACQuery &aQuery);
    bool GetIrrigationSchemeInfo(int aRunID, TDACQuery &aQuery);
    bool GetDepositions(const QString &aDepositionSchemeCode, TDACQuery &aQuery);
    bool GetTillagesAbsolute(int aRunID, TDACQuery &aQuery);
    bool GetTillagesRelative(int aRunID, TDACQuery &aQuery);
    bool GetCntSysEql(int aRunID, TDACQuery &aQuery);
    bool GetCntSysNeq(int aRunID, TDACQuery &aQuery);
    bool GetNodalHeights(int aRunID, TDACQuery &aQuery);
    bool GetRunPrintVariables(int aRunID, TDACQuery &aQuery);
    bool GetRunPrintVertProfDates(int aRunID, TDACQuery &aQuery);

    // ---- text getters
    QString GetEvaporation(int aRunID);
    QString GetOutputDateFormat(int aRunID);
    QString GetRunSubstanceGUID(int aRunID);
    QString GetRunPrintVariable(const QString &aVariableName);
    // "1 Oct" -> "01-Oct"; an empty text for a day the table does not know.
    QString GetDateString2(const QString &aDateInYear);

    // ---- utilities for the editor windows
    void OpenOrRefresh(TTableDataset &aDataset);
    void OpenUnfiltered(TTableDataset &aDataset);
    bool SetStringIfChanged(TTableDataset &aDataset, const QString &aColumn, const QString &aText);
    bool SetIntIfChanged(TTableDataset &aDataset, const QString &aColumn, int aValue);
    void PostOrProtect(TTableDataset &aDataset);
    // Runs aAction with the tables' protection lifted and restores it whatever the outcome.
    void WithTablesUnprotected(const std::function<void()> &aAction);
    // Posts a pending edit with the protection lifted (an explicit save).
    void PostUnprotected(TTableDataset &aDataset);
    void LocateByFirstColumn(TTableDataset &aDataset, int aID);
    bool CopyChildRows(TTableDataset &aDataset, const QString &aKeyColumn, const QString &aOldKey,
                       const QString &aNewKey, TCopyCounters *aCounters = nullptr);
    bool CopyChildRowsByID(TTableDataset &aDataset, const QString &aKeyColumn, int aOldID, int aNewID,
                           TCopyCounters *aCounters = nullptr);

    // ---- time-series imports (DataModuleImports.cpp): explanation, file choice, import,
    // "Imported: N record(s)"; refusals end with a message and a silent abort
    void ImportMeteoDataFileDaily();
    void ImportMeteoDataFileHourly();
    void ImportIrrigationDataFile();
    void ImportGroundWaterTSDataFile(const QString &aLocationCode);
    void ImportPressureHeadTSDataFile(const QString &aLocationCode);
    // The import of a file already chosen, without the explanation (the command line); aLocationCode
    // only for the location series. Replaces the series in one transaction and returns the number
    // of records; any failure leaves the old series whole.
    int ImportTimeSeriesFile(TTimeSeriesKind aKind, const QString &aFileName,
                             const QString &aLocationCode = {});

private:
    void CreateDatasets();
    void AttachRules();
    TTableDataset &AddTable(const QString &aTableName, const QString &aParent = {},
                            const QStringList &aDetailColumns = {}, const QStringList &aMasterColumns = {});

    // DataModuleGuard.cpp: the confirmation guard, the lock and the pending posts
    void AttachGuardRules(TTableDataset &aDataset, bool aWithCancelRule);
    void AttachDeleteRule(TTableDataset &aDataset);
    void AttachSaveQuestion(TTableDataset &aDataset);
    void SaveQuestion(TTableDataset &aDataset);
    void PostPendingRows(TTableDataset &aDataset);
    bool ParentLocked(const TTableDataset &aDataset) const;
    [[noreturn]] void RefuseLocked();
    [[noreturn]] void RefuseWithError(const QString &aMessage);

    // DataModuleRulesRuns.cpp: projects and runs
    void AttachProjectRules();
    void AttachRunRules();
    void CheckRunBeforePost(TTableDataset &aRuns);
    void MarkRunBeforePost(TTableDataset &aRuns);
    void CreateRunChildRows(TTableDataset &aRuns);
    void DeleteRunsOfProject();

    // DataModuleRulesScenario.cpp: locations, soils, crops, calendars, weather
    void AttachScenarioRules();
    void CreateLocationChildRows();
    void CreateSoilProfileChildRows();
    void CreateCropChildRows();
    void CreateCropCalendarEntryChildRows();
    // Refuses a code that would lead a run's data file out of the run folder.
    void CheckFileNameCode(TTableDataset &aDataset, const char *aColumn, const char *aField);

    // DataModuleRulesManagement.cpp: applications and substances
    void AttachManagementRules();
    void CheckApplicationCommon(TTableDataset &aDataset);
    void CheckApplicationAbsolute(TTableDataset &aDataset);
    void CheckApplicationRelative(TTableDataset &aDataset);
    void CheckSubstance(TTableDataset &aDataset);

    // DataModuleQueries.cpp
    bool RunGetter(const QStringList &aSQL, TDACQuery &aQuery);
    void ShowQueryError(const QStringList &aSQL, const QString &aMessage);
    QVariant GetValue(const TTableDataset &aTable, const QString &aKeyLiteral, const QString &aKeyColumn,
                      const QString &aColumn);
    QString TextOfFirstRow(const QStringList &aSQL, bool aShowErrors);

    // DataModuleImports.cpp
    void ImportTimeSeries(TTimeSeriesKind aKind, const QString &aLocationCode);
    void CheckImportOwnerDefined(const TTimeSeriesImportKind &aKind, const QString &aCode);
    void CheckImportOwnerNotPredefined(const TTimeSeriesImportKind &aKind, const QString &aCode);
    void ShowImportedSeries(const TTimeSeriesImportKind &aKind, const QString &aCode);

    void InsertChildRow(TTableDataset &aDataset, const QList<QPair<QString, QVariant>> &aValues);

    std::map<QString, std::unique_ptr<TTableDataset>> FTables;
    std::map<QString, std::unique_ptr<TTableDataset>> FSecondTables;
    TMeteoQuery FMeteoDaily;
    TMeteoQuery FMeteoHourly;
    QString FConnectionName;
    QString FDBPath;
    bool FTablesProtected = true;
    QStringList FPostText;
    TKEMOInterface *FKEMO;
    int FDeletingRunID = -1;
    std::unique_ptr<QHash<QString, QStringList>> FDataFileCache;
};

// Keeps the data-file cache for the lifetime of a scope (one batch of input files).
class TDataFileCacheScope
{
public:
    explicit TDataFileCacheScope(TdmVados &aDM) : FDM(aDM) { FDM.BeginDataFileCache(); }
    ~TDataFileCacheScope() { FDM.EndDataFileCache(); }
    TDataFileCacheScope(const TDataFileCacheScope &) = delete;
    TDataFileCacheScope &operator=(const TDataFileCacheScope &) = delete;

private:
    TdmVados &FDM;
};

// The copy of a run's rows made by a program step: Yes/No flags and "Yes" tests.
inline bool IsYes(const QVariant &aValue)
{
    return aValue.toString().toUpper() == QLatin1String("YES");
}
