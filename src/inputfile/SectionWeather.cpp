/*
 * Writes one run's weather and irrigation lines and, along the way, has the weather and irrigation
 * data files created in FIODir. The station query comes first, because its code goes to the file
 * creators and its row supplies the Penman coordinates later. Missing weather data stops the
 * section with an error. Irrigation data is created only for types that need it.
 */
#include "SectionWeather.h"

#include "DACQuery.h"
#include "DataModule.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "RunValues.h"
#include "WeatherFiles.h"

// The directory is only stored here; AddSectionLines passes it to the functions that create the
// data files.
TSectionWeather::TSectionWeather(TdmVados &aDM, const QString &aNr, const QString &aName,
                                 const QString &aIODir)
    : TSection(aDM, aNr, aName), FIODir(aIODir)
{
}

// Tells whether a type works without a data file. Case is ignored, so "sprinkler_auto" matches. A
// type not in the list counts as needing data, so a new type without data has to be added here.
bool IrrigationTypeHasNoData(const QString &aIrrigationTypeCode)
{
    static const QStringList withoutData = {"NO", "SPRINKLER_AUTO", "SURFACE_AUTO", "SPRINKLER_WEEKLY",
                                            "SURFACE_WEEKLY"};
    return withoutData.contains(aIrrigationTypeCode.toUpper());
}

void TSectionWeather::AddSectionLines(QStringList *aList, int RunNr)
{
    // A null list ends the call quietly, before any data file is created.
    if (!aList)
        return;
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const TRunValues run(dm, RunNr);

    // Stays open for the whole method, since the latitude and altitude are read from the same row
    // further down.
    TDACQuery station(dm.GetFDConnection());
    dm.GetMeteostation(RunNr, station);
    const bool hasStation = station.Query().isValid();
    const QString stationCode =
        hasStation ? ColumnText(station, QStringLiteral("METEOSTATIONCODE")) : QString();
    lines << KeyLine(stationCode, QStringLiteral("MeteoStation"));

    QString metFile;
    // The file name comes back through metFile, and an empty name means there is no daily data.
    // Only then is hourly data tried, so daily data wins when a station has both.
    CreateMeteoDataFileDaily(dm, FIODir, RunNr, metFile, stationCode);
    if (metFile.isEmpty()) {
        CreateMeteoDataFileHourly(dm, FIODir, RunNr, metFile, stationCode);
        // Neither daily nor hourly data was found, so the section cannot be completed.
        if (metFile.isEmpty())
            throw ETraxoError(QStringLiteral("MeteoStation=%1 has no data").arg(stationCode));
        lines << KeyLine(QStringLiteral("Hourly"), QStringLiteral("OptMetInp"));
    }

    const QString evaporation = dm.GetEvaporation(RunNr);
    lines << KeyLine(evaporation, QStringLiteral("OptEvp"));
    // Only the Penman method gets the station's latitude and altitude; other methods go straight
    // on to the temperature line.
    if (evaporation.toUpper() == QLatin1String("PENMAN")) {
        lines << FloatLeftAlign(ValueColumnWidth,
                                station.Query().value(QStringLiteral("LATITUDE")).toDouble()) +
                     QStringLiteral("LatMet (degrees)")
              << FloatLeftAlign(ValueColumnWidth,
                                station.Query().value(QStringLiteral("ALTITUDE")).toDouble()) +
                     QStringLiteral("AltMet (m)");
    }
    // This value belongs to the run's location, not to its weather station, so it is looked up by
    // LOCATIONCODE.
    const double temLboSta =
        dm.GetValueDoubleStr(dm.Table(QStringLiteral("LOCATIONS")), run.Text(QStringLiteral("LOCATIONCODE")),
                             QStringLiteral("LOCATIONCODE"), QStringLiteral("TEMLBOSTA"));
    lines << FloatLeftAlign(ValueColumnWidth, temLboSta) + QStringLiteral("TemLboSta       (C)");

    TDACQuery irrigation(dm.GetFDConnection());
    dm.GetIrrigationSchemeInfo(RunNr, irrigation);
    const QString irrigationType = irrigation.Query().isValid()
                                       ? ColumnText(irrigation, QStringLiteral("IRRIGATIONTYPECODE"))
                                       : QString();
    const QString scheme = run.Text(QStringLiteral("IRRIGATIONSCHEMECODE"));
    lines << KeyLine(irrigationType, QStringLiteral("OptIrr"))
          << KeyLine(scheme, QStringLiteral("IrrigationScheme"));
    // The data line and the file go together: both are keyed on the scheme code, and both are left
    // out for types without data.
    if (!IrrigationTypeHasNoData(irrigationType)) {
        lines << KeyLine(scheme, QStringLiteral("IrrigationData"));
        QString irrFile;
        CreateIrrigationDataFile(dm, FIODir, RunNr, irrFile, scheme);
    }

    // Read as texts and converted with "." whatever the locale; a text that is no number stops the write.
    auto number = [&](const char *aColumn) {
        return ColumnNumber(run.Text(QLatin1String(aColumn)), QLatin1String(aColumn));
    };
    // DIFTEM has its own format, %13.3g, which keeps three significant digits: 12.345 is written
    // as 12.3. The two factors use the ordinary number format.
    lines << FloatLeftAlign(ValueColumnWidth, number("FACPRC")) + QStringLiteral("FacPrc (-)")
          << FloatLeftAlign(ValueColumnWidth, number("FACEVP")) + QStringLiteral("FacEvp (-)")
          << FormatFloatLeftAlign(ValueColumnWidth, QStringLiteral("%13.3g"), number("DIFTEM")) +
                 QStringLiteral("DifTem (C)")
          << KeyLine(QStringLiteral("Laminar"), QStringLiteral("OptTraRes"))
          << KeyLine(QStringLiteral("Daily"), QStringLiteral("OptMetInp"))
          << KeyLine(QStringLiteral("No"), QStringLiteral("OptRainfallEvents"))
          << KeyLine(QStringLiteral("No"), QStringLiteral("OptSnow")) << QStringLiteral(" ");
}
