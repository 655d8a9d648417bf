/*
 * Describes the meteo stations editor and shows it as a dialog. Its four commands form two groups,
 * daily and hourly, each with a button to view the series and one to import a file. An import is
 * followed by reading the affected tables again, so that the grid's weather columns match the new
 * data.
 */
#include "MeteoStations.h"

#include "DataModule.h"
#include "MeteoData.h"
#include "ScenarioEditor.h"

namespace
{

// An import may fill any station named in its file: the stations' calculated columns and an open
// series are read again.
void AfterImport(TdmVados &aDM, const char *aSeriesTable)
{
    // HasDailyWeather and HasHourlyWeather are shown in the grid and may have changed for stations
    // other than the current one.
    aDM.Table(QStringLiteral("METEOSTATIONS")).Refresh();
    TTableDataset &series = aDM.Table(QLatin1String(aSeriesTable));
    // A series that is not open is left closed.
    if (series.Active())
        series.Refresh();
}

// Wraps an action that needs just the data module and a parent into a command, leaving out the
// master dataset that commands also receive, and puts the command in a group.
TEditorCommand SeriesCommand(const QString &aGroup, const char *aText, const char *aObjectName,
                             std::function<void(TdmVados &, QWidget *)> aRun)
{
    // The action is moved into the command, which then owns it and can run it after this function
    // has returned.
    TEditorCommand command = Command(
        QLatin1String(aText), QLatin1String(aObjectName),
        [run = std::move(aRun)](TdmVados &aDM, TTableDataset &, QWidget *aParent) { run(aDM, aParent); });
    command.Group = aGroup;
    return command;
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
    // Code, name and country take ASCII text; the coordinates and altitude are plain text fields,
    // and the evaporation options are stored as a code but shown by description.
    editor.Fields = {
        AsciiField(QStringLiteral("Code:"), QStringLiteral("METEOSTATIONCODE")),
        AsciiField(QStringLiteral("Name:"), QStringLiteral("NAME")),
        AsciiField(QStringLiteral("Country:"), QStringLiteral("COUNTRY")),
        TextField(QStringLiteral("Longitude (dec. degrees, East positive):"), QStringLiteral("LONGITUDE")),
        TextField(QStringLiteral("Latitude (dec. degrees):"), QStringLiteral("LATITUDE")),
        TextField(QStringLiteral("Altitude (m):"), QStringLiteral("ALTITUDE")),
        LookupField(QStringLiteral("Evaporation options:"), QStringLiteral("EVAPORATIONOPTIONCODE"),
                    QStringLiteral("EVAPORATIONOPTIONS"), QStringLiteral("DESCRIPTION")),
    };
    // One string for both commands of a group, so their group titles cannot differ.
    const QString daily = QStringLiteral(" Daily data ");
    const QString hourly = QStringLiteral(" Hourly data ");
    editor.Commands = {
        SeriesCommand(daily, "View data ...", "btnViewDailyData",
                      [](TdmVados &aDM, QWidget *aParent) { TfrmMeteoData(aDM, aParent).exec(); }),
        SeriesCommand(daily, "Import Datafile...", "btnImportDailyData",
                      [](TdmVados &aDM, QWidget *) {
                          // The refresh must come after the import. If the import throws, the
                          // refresh is skipped and the exception goes on to the caller.
                          aDM.ImportMeteoDataFileDaily();
                          AfterImport(aDM, "METEODATA");
                      }),
        SeriesCommand(hourly, "View data ...", "btnViewHourlyData",
                      [](TdmVados &aDM, QWidget *aParent) { TfrmMeteoDataHourly(aDM, aParent).exec(); }),
        SeriesCommand(hourly, "Import Datafile...", "btnImportHourlyData",
                      [](TdmVados &aDM, QWidget *) {
                          // Same order as for the daily data, but with the hourly table as the
                          // series to read again.
                          aDM.ImportMeteoDataFileHourly();
                          AfterImport(aDM, "METEODATA_HOURLY");
                      }),
    };
    editor.HelpContext = 350;
    return editor;
}

void ShowMeteoStations(TdmVados &aDM, QWidget *aParent)
{
    TfrmScenarioEditor editor(aDM, MeteoStationsEditor(), aParent);
    // Sized before exec, so the dialog first appears at its final size.
    FitMeteoStationsEditor(editor);
    editor.exec();
}

// Only enlarges: an editor of 900 by 560 becomes 900 by 780, while one of 1000 by 800 keeps its
// size.
void FitMeteoStationsEditor(QWidget &aEditor)
{
    // The wrapped labels of the coordinates and the two command groups need more height than the
    // form's layout asks for.
    aEditor.resize(qMax(aEditor.width(), 900), qMax(aEditor.height(), 780));
}
