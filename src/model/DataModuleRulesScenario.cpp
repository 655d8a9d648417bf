// Rules of the scenario data: the rows created when a location, soil
// profile, crop or crop-calendar entry is saved, the identifier of a new
// calendar entry, and the calculated columns of stations and depth effects.

#include "DataModule.h"

#include "KEMOInterface.h"
#include "NewRowDefaults.h"
#include "SpecialPathUtils.h"
#include "UserInteraction.h"

namespace
{

// The lower-boundary tables of a location, each with rows a new location gets.
const QStringList &LowerBoundaryTables()
{
    // Used to open the tables and to name them for the transaction. Listing a table here does not
    // give it rows: that takes a call of ensureRow in CreateLocationChildRows.
    static const QStringList tables = {
        "LOCATIONLBOGROUNDWATERS", "LOCATIONLBOGROUNDWATERTS", "LOCATIONLBOFLUXSINES", "LOCATIONLBOQHS",
        "LOCATIONLBODIRICHLETS",   "LOCATIONLBODIRICHLETTS",   "LOCATIONLBOHEADS"};
    return tables;
}

// "Yes" when the station has a row in aTable. The grid asks for every cell it paints, so the
// question is whether one row exists (one index probe), not how many there are; the code is bound.
QVariant HasWeather(TdmVados &aModule, const TTableDataset &aStations, int aRow, const char *aTable)
{
    const QString code = aStations.ValueAt(aRow, QStringLiteral("METEOSTATIONCODE")).toString();
    // A station without a code cannot have weather rows, so the query is saved.
    if (code.isEmpty())
        return QString();
    // rdb$database is Firebird's system table with exactly one row, so the count is 1 when the
    // exists condition holds and 0 otherwise. A table name cannot be a bound parameter, so it is
    // put into the text; the callers pass fixed names.
    TMeteoQuery count({QStringLiteral("select count(*) as mvalue from rdb$database"),
                       QStringLiteral("where exists (select 1 from %1 where meteostationcode=:qName)")
                           .arg(QLatin1String(aTable))});
    count.Open(aModule.GetFDConnection(), code);
    return count.Query().value(0).toInt() >= 1 ? QStringLiteral("Yes") : QString();
}

} // namespace

// Reads the code from aColumn and refuses the post when it cannot serve as part of a file name;
// aField is only the name shown in the message.
void TdmVados::CheckFileNameCode(TTableDataset &aDataset, const char *aColumn, const char *aField)
{
    const QString code = aDataset.AsString(QLatin1String(aColumn));
    if (!IsPlainFileNamePart(code))
        RefuseWithError(QStringLiteral("The value \"%1\" for \"%2\" may not hold \"/\" or \"..\": the code "
                                       "names a data file of the runs.")
                            .arg(code, QLatin1String(aField)));
}

// Attaches the scenario hooks. Child rows are created after the post, when the parent row they
// belong to is stored, and each set is written in one transaction so that it is created completely
// or not at all.
void TdmVados::AttachScenarioRules()
{
    // The station code names the weather file of a run.
    Table(QStringLiteral("METEOSTATIONS")).Hooks().BeforePost.push_back([this](TTableDataset &aStations) {
        CheckFileNameCode(aStations, "METEOSTATIONCODE", "MeteoStationCode");
    });

    TTableDataset &locations = Table(QStringLiteral("LOCATIONS"));
    locations.Hooks().AfterPost.push_back([this](TTableDataset &) {
        QList<TTableDataset *> shown;
        for (const QString &table : LowerBoundaryTables())
            shown << &Table(table);
        // The list names every table the work may write to, the two series included.
        InOneTransaction([this] { CreateLocationChildRows(); }, shown);
    });

    TTableDataset &profiles = Table(QStringLiteral("SOILPROFILES"));
    profiles.Hooks().AfterPost.push_back([this](TTableDataset &) {
        InOneTransaction([this] { CreateSoilProfileChildRows(); },
                         {&Table(QStringLiteral("SOILTORTCURRIE")),
                          &Table(QStringLiteral("SOILTORTMILLQUIRK")),
                          &Table(QStringLiteral("SOILTORTTROEH"))});
    });

    TTableDataset &crops = Table(QStringLiteral("CROPS"));
    crops.Hooks().AfterPost.push_back([this](TTableDataset &) {
        InOneTransaction([this] { CreateCropChildRows(); }, {&Table(QStringLiteral("CROPROOTDENSITIES"))});
    });

    TTableDataset &entries = Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSA"));
    // The key is set on insert, so the entry already has it when its stage rows are created after
    // the post.
    entries.Hooks().OnNewRecord.push_back([this](TTableDataset &aEntries) {
        const int id = GetNewID(QStringLiteral("CULTIVATIONSEQUENCEXCROPSA"),
                                QStringLiteral("CULTIVATIONSEQUENCEXCROPID"));
        aEntries.SetValue(QStringLiteral("CULTIVATIONSEQUENCEXCROPID"), id);
    });
    entries.Hooks().AfterPost.push_back([this](TTableDataset &) {
        InOneTransaction([this] { CreateCropCalendarEntryChildRows(); },
                         {&Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB"))});
    });

    TTableDataset &stations = Table(QStringLiteral("METEOSTATIONS"));
    // Calculated fields are worked out for the row asked for, which need not be the current one;
    // hence aRow is passed on to HasWeather.
    stations.AddCalculatedField(QStringLiteral("HasDailyWeather"),
                                [this](const TTableDataset &aStations, int aRow) {
                                    return HasWeather(*this, aStations, aRow, "meteodata");
                                });
    stations.AddCalculatedField(QStringLiteral("HasHourlyWeather"),
                                [this](const TTableDataset &aStations, int aRow) {
                                    return HasWeather(*this, aStations, aRow, "meteodata_hourly");
                                });

    Table(QStringLiteral("DEPTHDEPENDENTSUBSTPROPERTIES"))
        .AddCalculatedField(QStringLiteral("SUBSTANCECODE"), [this](const TTableDataset &aDataset, int aRow) {
            const QString guid = aDataset.ValueAt(aRow, QStringLiteral("SUBSTANCEGUID")).toString();
            // FKEMO is tested at each call, not when the field is added, so the column shows empty
            // texts while there is no interface and codes once there is one.
            if (aDataset.IsEmpty() || guid.trimmed().isEmpty() || !FKEMO)
                return QVariant(QString());
            return QVariant(FKEMO->GetSubstanceCodeByGUID(guid));
        });
}

// Gives a location its starting lower-boundary rows. A boundary table that already has a row is
// left as it is.
void TdmVados::CreateLocationChildRows()
{
    TBusyCursor busy;
    // All seven are brought up to date first, because ensureRow judges by IsEmpty and also inserts
    // into the series tables.
    for (const QString &table : LowerBoundaryTables())
        OpenOrRefresh(Table(table));
    const QDate first(1900, 1, 1);
    const QDate last(2099, 12, 31);

    // A boundary row and, for the two series, its first and last day.
    auto ensureRow = [this, first, last](const char *aTable, const char *aSeries) {
        TTableDataset &dataset = Table(QLatin1String(aTable));
        // The series is not looked at separately: when the boundary row exists, its series stays
        // untouched even if it is empty.
        if (!dataset.IsEmpty())
            return;
        // The boundary row goes in before the days of its series, which belong to it. A new
        // location thus gets one LOCATIONLBOGROUNDWATERS row and two LOCATIONLBOGROUNDWATERTS
        // rows, dated 1900-01-01 and 2099-12-31.
        InsertChildRow(dataset, {});
        if (aSeries)
            for (const QDate &date : {first, last})
                InsertChildRow(Table(QLatin1String(aSeries)), {{QStringLiteral("MDATE"), date}});
    };
    ensureRow("LOCATIONLBOGROUNDWATERS", "LOCATIONLBOGROUNDWATERTS");
    ensureRow("LOCATIONLBOFLUXSINES", nullptr);
    ensureRow("LOCATIONLBOQHS", nullptr);
    ensureRow("LOCATIONLBODIRICHLETS", "LOCATIONLBODIRICHLETTS");
    ensureRow("LOCATIONLBOHEADS", nullptr);
}

// Writes through second datasets, so the ones on screen are not moved or put into insert state
// while the rows are made.
void TdmVados::CreateSoilProfileChildRows()
{
    TBusyCursor busy;
    for (const char *table : {"SOILTORTCURRIE", "SOILTORTMILLQUIRK", "SOILTORTTROEH"}) {
        // Background datasets carry no rules, so the starting values are written here.
        TTableDataset &tortuosity = SecondTable(QLatin1String(table));
        OpenOrRefresh(tortuosity);
        if (tortuosity.IsEmpty()) {
            tortuosity.Append();
            // Has to happen between Append and Post, while the new row can still be changed.
            ApplyNewRowDefaults(tortuosity);
            tortuosity.Post();
        }
        tortuosity.Close();
    }
    // The shown datasets do not notice rows written through the second ones, so those that are
    // open are read again after all three tables are done.
    for (const char *table : {"SOILTORTCURRIE", "SOILTORTMILLQUIRK", "SOILTORTTROEH"})
        if (Table(QLatin1String(table)).Active())
            Table(QLatin1String(table)).Refresh();
}

// Gives a crop without root densities a uniform one: density 1 at relative depth 0 and at 1. It
// works on the shown dataset itself, so no refresh is needed afterwards.
void TdmVados::CreateCropChildRows()
{
    TTableDataset &densities = Table(QStringLiteral("CROPROOTDENSITIES"));
    OpenOrRefresh(densities);
    if (!densities.IsEmpty())
        return;
    for (double depth : {0.0, 1.0})
        InsertChildRow(densities,
                       {{QStringLiteral("RELATIVEDEPTH"), depth}, {QStringLiteral("ROOTDENSITY"), 1.0}});
}

// Gives a calendar entry without stages three of them, written through a second dataset as for the
// soil profile tables.
void TdmVados::CreateCropCalendarEntryChildRows()
{
    TBusyCursor busy;
    TTableDataset &stages = SecondTable(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB"));
    OpenOrRefresh(stages);
    if (stages.IsEmpty()) {
        // The values stand in the order of the columns array below, and both must change together.
        // The second row, for instance, is stage 0.5 with LAI 4, FACCRP 1, ZROOT 0.3 and HEIGHTCRP
        // 0.1.
        const double rows[3][5] = {{0, 0, 1, 0.1, 0}, {0.5, 4, 1, 0.3, 0.1}, {1, 0, 1, 0.6, 0.2}};
        for (const auto &row : rows) {
            stages.Append();
            const char *columns[] = {"DEVELOPMENTSTAGE", "LAI", "FACCRP", "ZROOT", "HEIGHTCRP"};
            for (int i = 0; i < 5; ++i)
                stages.SetValue(QLatin1String(columns[i]), row[i]);
            stages.Post();
        }
    }
    stages.Close();
    // Refreshed only when open: a closed dataset reads the new rows when it is next opened.
    if (Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB")).Active())
        Table(QStringLiteral("CULTIVATIONSEQUENCEXCROPSB")).Refresh();
}
