/*
 * Describes the weather-station editor and opens it at a larger size. A table of two series, daily
 * and hourly, drives the commands, so both get the same pair of buttons from one loop. The
 * scenario editor posts the station and then runs a command, which either shows a data window or
 * imports a file and refreshes what may have changed.
 */
#include "MeteoStations.h"

#include "DataModule.h"
#include "MeteoData.h"
#include "ScenarioEditor.h"

namespace
{

// One series of the stations' weather: its command group with "View data ..." and "Import Datafile...".
struct TSeriesGroup {
    const char *Title;
    const char *Name; // "Daily" or "Hourly", in the buttons' names
    void (*View)(TdmVados &aDM, QWidget *aParent);
    // A pointer to member, called later on the data module that the command receives.
    void (TdmVados::*Import)();
    const char *Table;
};

// Static storage matters: the import commands keep a reference to their entry and use it when
// clicked, long after SeriesCommands has returned.
const TSeriesGroup SeriesGroups[] = {
    {" Daily data ", "Daily", [](TdmVados &aDM, QWidget *aParent) { TfrmMeteoData(aDM, aParent).exec(); },
     &TdmVados::ImportMeteoDataFileDaily, "METEODATA"},
    {" Hourly data ", "Hourly",
     [](TdmVados &aDM, QWidget *aParent) { TfrmMeteoDataHourly(aDM, aParent).exec(); },
     &TdmVados::ImportMeteoDataFileHourly, "METEODATA_HOURLY"},
};

TEditorCommand GroupCommand(const TSeriesGroup &aGroup, const char *aText, const QString &aObjectName,
                            std::function<void(TdmVados &, QWidget *)> aRun)
{
    TEditorCommand command = Command(
        QLatin1String(aText), aObjectName,
        [run = std::move(aRun)](TdmVados &aDM, TTableDataset &, QWidget *aParent) { run(aDM, aParent); });
    // Both commands of a series carry the same title, which makes the editor put their buttons
    // into one group box.
    command.Group = QLatin1String(aGroup.Title);
    return command;
}

QList<TEditorCommand> SeriesCommands()
{
    QList<TEditorCommand> commands;
    for (const TSeriesGroup &group : SeriesGroups) {
        // For the daily entry the name becomes btnViewDailyData.
        commands << GroupCommand(group, "View data ...", QStringLiteral("btnView%1Data").arg(group.Name),
                                 group.View);
        // An import may fill any station named in its file: the stations' calculated columns and an
        // open series are read again.
        commands << GroupCommand(group, "Import Datafile...",
                                 QStringLiteral("btnImport%1Data").arg(group.Name),
                                 [&group](TdmVados &aDM, QWidget *) {
                                     (aDM.*group.Import)();
                                     aDM.Table(QStringLiteral("METEOSTATIONS")).Refresh();
                                     TTableDataset &series = aDM.Table(QLatin1String(group.Table));
                                     // A series that is not open is left closed rather than opened
                                     // just for this.
                                     if (series.Active())
                                         series.Refresh();
                                 });
    }
    return commands;
}

} // namespace

TScenarioEditorDescription MeteoStationsEditor()
{
    TScenarioEditorDescription editor =
        MasterEditor(QStringLiteral("frmMeteoStations"), QStringLiteral("Meteo Stations"),
                     QStringLiteral("METEOSTATIONS"), QStringLiteral(" Browse Meteo Stations "),
                     {"METEOSTATIONCODE", "NAME", "COUNTRY", "HasDailyWeather", "HasHourlyWeather"},
                     {"Code", "Name", "Country", "Has Daily Weather", "Has Hourly Weather"},
                     QStringLiteral(" Edit Meteo Station "));
    editor.Fields = {
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        AsciiField(QStringLiteral("Code:"), QStringLiteral("METEOSTATIONCODE")),
        AsciiField(QStringLiteral("Country:"), QStringLiteral("COUNTRY")),
        TextField(QStringLiteral("Longitude (dec. degrees, East positive):"), QStringLiteral("LONGITUDE")),
        TextField(QStringLiteral("Latitude (dec. degrees):"), QStringLiteral("LATITUDE")),
        TextField(QStringLiteral("Altitude (m):"), QStringLiteral("ALTITUDE")),
        LookupField(QStringLiteral("Evaporation options:"), QStringLiteral("EVAPORATIONOPTIONCODE"),
                    QStringLiteral("EVAPORATIONOPTIONS"), QStringLiteral("DESCRIPTION")),
    };
    // The code is the second field here; without this an insert would put the cursor in the first,
    // Name.
    editor.InsertFocusColumn = QStringLiteral("METEOSTATIONCODE");
    editor.Commands = SeriesCommands();
    editor.HelpContext = 350;
    return editor;
}

void ShowMeteoStations(TdmVados &aDM, QWidget *aParent)
{
    // Created here instead of through OpenScenarioEditor, so that the size can be changed between
    // construction and exec.
    TfrmScenarioEditor editor(aDM, MeteoStationsEditor(), aParent);
    FitMeteoStationsEditor(editor);
    editor.exec();
}

// Only enlarges: a width of 1000 stays, while a height of 560 becomes 780.
void FitMeteoStationsEditor(QWidget &aEditor)
{
    // The wrapped labels of the coordinates and the two command groups need more height than the
    // form's layout asks for.
    aEditor.resize(qMax(aEditor.width(), 900), qMax(aEditor.height(), 780));
}
