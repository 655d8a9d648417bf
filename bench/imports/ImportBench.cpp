// Time-series imports from files against the engine's raw insert rate.
//
// Three series of one station: 26 years of daily weather (1901-1926), 24,000
// daily rows (66 years) and 228,000 hourly rows (26 years). Each is written as
// an import file, imported through the data module (read, split, convert,
// delete and insert in one transaction), and then inserted as the same rows on
// the engine's own C++ API into another copy of the template. Prints rows per
// second and the import's share of the raw rate.
//
//   bench_imports [hourly rows]

#include "BenchTemplateCopy.h"
#include "DataModule.h"
#include "RawEngineInsert.h"
#include "TimeSeriesFileReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace
{

const QDate FirstDay(1901, 1, 1);
const char *const AddStation =
    "INSERT INTO METEOSTATIONS (METEOSTATIONCODE, NAME, COUNTRY, LONGITUDE, LATITUDE, ALTITUDE, "
    "EVAPORATIONOPTIONCODE, LOCKED) VALUES ('BENCH', 'Bench', 'Nowhere', 5, 52, 0, 'Input', 'No')";

// One series: its rows are a function of the row number, so file and raw insert see the same values.
struct TSeries {
    const char *Name;
    TTimeSeriesKind Kind;
    int Rows;
    bool Hourly() const { return Kind == tkMeteoHourly; }
    QDate Date(int aRow) const { return FirstDay.addDays(Hourly() ? aRow / 24 : aRow); }
    int Hour(int aRow) const { return aRow % 24; }
    // 0.5 to 7.5: within the plausible range of every weather column, so the imports take them all.
    double Value(int aRow, int aColumn) const
    {
        const double season = std::sin(2.0 * M_PI * (aRow % 8760) / 8760.0);
        return std::round((aColumn + 1 + 0.5 * season) * 100.0) / 100.0;
    }
};

QString WriteImportFile(const QTemporaryDir &aDir, const TSeries &aSeries)
{
    const QString path = aDir.filePath(QLatin1String(aSeries.Name) + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("* Station DD MM YYYY values\r\n");
    for (int row = 0; row < aSeries.Rows; ++row) {
        const QDate date = aSeries.Date(row);
        QByteArray line = "'BENCH'";
        if (aSeries.Hourly())
            line += ' ' + QByteArray::number(aSeries.Hour(row));
        line += ' ' + QByteArray::number(date.day()) + ' ' + QByteArray::number(date.month()) + ' ' +
                QByteArray::number(date.year());
        for (int column = 0; column < 7; ++column)
            line += ' ' + QByteArray::number(aSeries.Value(row, column), 'f', 2);
        file.write(line + "\r\n");
    }
    return path;
}

double ImportSeconds(TdmVados &aDM, const TSeries &aSeries, const QString &aFile)
{
    QElapsedTimer timer;
    timer.start();
    const int records = aDM.ImportTimeSeriesFile(aSeries.Kind, aFile);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (records != aSeries.Rows)
        qFatal("%s: %d records imported instead of %d", aSeries.Name, records, aSeries.Rows);
    return seconds;
}

// Reading and converting alone, to see what the insert leaves to the file.
double ReadSeconds(const TSeries &aSeries, const QString &aFile)
{
    QElapsedTimer timer;
    timer.start();
    TTimeSeriesFileReader reader(aFile, QStringLiteral("bench"));
    double sum = 0;
    const int dayWord = aSeries.Hourly() ? 2 : 1;
    while (reader.NextDataLine()) {
        sum += reader.DateOfWords(dayWord).day() + reader.Word(0).size();
        for (int column = 0; column < 7; ++column)
            sum += reader.FloatWord(dayWord + 3 + column);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (sum == 0)
        qFatal("nothing read");
    return seconds;
}

double RawSeconds(const QString &aPath, const TSeries &aSeries)
{
    const TTimeSeriesImportKind &kind = TimeSeriesImportKind(aSeries.Kind);
    const QByteArray remove =
        QByteArray("DELETE FROM ") + kind.TargetTable + " WHERE METEOSTATIONCODE='BENCH'";
    const QByteArray insert = TimeSeriesInsertSQL(kind).toLatin1();
    const QByteArray station = "BENCH";
    return RawEngineInsert(aPath, nullptr, remove.constData(), insert.constData(), aSeries.Rows,
                           [&](int aRow, TRawEngineRow &aValues) {
                               int parameter = 0;
                               aValues.SetText(parameter++, station);
                               aValues.SetDate(parameter++, aSeries.Date(aRow));
                               if (aSeries.Hourly())
                                   aValues.SetInteger(parameter++, aSeries.Hour(aRow));
                               for (int column = 0; column < 7; ++column)
                                   aValues.SetFloat(parameter++, aSeries.Value(aRow, column));
                           });
}

QString CopyTemplate(const QTemporaryDir &aDir, const QString &aName)
{
    const QString path = aDir.filePath(aName);
    if (!QFile::copy(QStringLiteral(TRAXO_STAGE_DIR "/DatabaseTemplate/VadosDB.fdb"), path))
        qFatal("cannot copy the template (build traxo_template first)");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int hourlyRows = argc > 1 ? std::atoi(argv[1]) : 228000;
    PrepareFirebirdLockFolder();
    QTemporaryDir dir;
    const TSeries series[] = {{"daily-26-years", tkMeteoDaily, int(FirstDay.daysTo(QDate(1927, 1, 1)))},
                              {"daily-24000", tkMeteoDaily, 24000},
                              {"hourly", tkMeteoHourly, hourlyRows}};
    QStringList files;
    for (const TSeries &s : series)
        files << WriteImportFile(dir, s);

    // Import and raw insert of each series back to back, so both meet the same disk and machine load;
    // the raw inserts go to a copy of their own, where each replaces the series before it.
    const QString rawPath = CopyTemplate(dir, "raw.fdb");
    RawEngineInsert(rawPath, AddStation, nullptr, "DELETE FROM METEODATA WHERE 1=0", 0, {});
    TDACDatabase db;
    db.Connect(dtFDFirebirdEmbedded, QString(), CopyTemplate(dir, "import.fdb"), DefaultEngineUserName(),
               DefaultEnginePassword(), false, QString());
    db.ExecuteDirect(QString::fromLatin1(AddStation));
    TdmVados dm;
    dm.SetDB(db.FDDatabase(), db.DBPathOrig());

    std::printf("%-16s %8s %14s %14s %14s %7s\n", "series", "rows", "read rows/s", "import rows/s",
                "raw rows/s", "share");
    for (int i = 0; i < 3; ++i) {
        const double read = ReadSeconds(series[i], files[i]);
        const double import = ImportSeconds(dm, series[i], files[i]);
        const double raw = RawSeconds(rawPath, series[i]);
        const int rows = series[i].Rows;
        std::printf("%-16s %8d %14.0f %14.0f %14.0f %6.0f%%\n", series[i].Name, rows, rows / read,
                    rows / import, rows / raw, 100.0 * raw / import);
        std::fflush(stdout);
    }
    dm.DeActivateAll();
    db.Disconnect();
    return 0;
}
