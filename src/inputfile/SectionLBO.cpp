/*
 * Writes the initial groundwater level of a run and the lower boundary of its location. The
 * location's option code selects the branch: GrwLev and Dirichlet name a file and write their time
 * series into it, while Flux, Cauchy and FncGrwLev take their parameters from one table each and
 * put them straight into the section. For GrwLev the file covers exactly the simulation period,
 * and its first and last levels come from GroundWaterLevelAt, which interpolates between the rows
 * that NearestRow finds on either side of a date.
 */
#include "SectionLBO.h"

#include "DACLiterals.h"
#include "DACQuery.h"
#include "DataModule.h"
#include "DateTexts.h"
#include "Exceptions.h"
#include "FieldFormat.h"
#include "RunValues.h"
#include "WeatherFiles.h"

#include <optional>

namespace
{

struct TSeriesPoint {
    QDate Date;
    double Level = 0;
};

// The row nearest to aDate on one side ("<=" or ">="), when there is one.
std::optional<TSeriesPoint> NearestRow(TdmVados &aDM, const QString &aLocationCode, const QDate &aDate,
                                       const QString &aComparison, const QString &aAggregate)
{
    // Ends in the bare column name, so that each of the three queries can add its own comparison
    // and date.
    const QString where = QStringLiteral(" FROM LOCATIONLBOGROUNDWATERTS WHERE LOCATIONCODE=") +
                          QuotedSQLStr(aLocationCode) + QStringLiteral(" AND   MDATE");
    const QString date = QuotedSQLStr(YearMonthDayText(aDate, QStringLiteral("-")));
    // Counting comes first because MAX or MIN over no rows still returns one row, holding NULL; a
    // valid row alone would not prove that a date was found.
    auto count = aDM.SelectQuery(QStringLiteral("SELECT COUNT(*) AS MVALUE") + where + aComparison + date);
    if (!count->Query().isValid() || count->Query().value(0).toInt() <= 0)
        return std::nullopt;
    // The aggregate has to suit the comparison: MAX with "<=" and MIN with ">=" give the closest
    // date, the other pairing the farthest.
    auto nearest = aDM.SelectQuery(QStringLiteral("SELECT %1(MDATE) AS MVALUE").arg(aAggregate) + where +
                                   aComparison + date);
    const QDate nearestDate = nearest->Query().value(0).toDate();
    // The aggregate yields only the date, so the level needs a query of its own.
    auto level = aDM.SelectQuery(QStringLiteral("SELECT GRWLEV AS MVALUE") + where + QStringLiteral("=") +
                                 QuotedSQLStr(YearMonthDayText(nearestDate, QStringLiteral("-"))));
    // The date was read from this same table a moment ago, so a missing row is an internal error
    // and not an empty series.
    if (!level->Query().isValid())
        RaiseInternalError(QStringLiteral("{5B0E2C64-3D1A-4F7B-9C1E-2A8D6F4B7E31}"));
    return TSeriesPoint{nearestDate, level->Query().value(0).toDouble()};
}

QString NumberOf(TDACQuery &aQuery, const char *aColumn)
{
    return GeneralNumberText(aQuery.Query().value(QLatin1String(aColumn)).toDouble());
}

// Both kinds of series use this layout, so their tables have the same columns.
QString BottomLine(const QDate &aDate, double aValue)
{
    return LeftAlign(ModelDateText(aDate), 8) + FloatLeftAlign(10, aValue);
}

} // namespace

double GroundWaterLevelAt(TdmVados &aDM, const QString &aLocationCode, const QDate &aDate)
{
    const auto earlier = NearestRow(aDM, aLocationCode, aDate, QStringLiteral("<="), QStringLiteral("MAX"));
    const auto later = NearestRow(aDM, aLocationCode, aDate, QStringLiteral(">="), QStringLiteral("MIN"));
    if (earlier && later) {
        // Equal dates mean that aDate has a row itself. Returning its level here also avoids a
        // division by zero days below.
        if (earlier->Date == later->Date)
            return earlier->Level;
        // With 100 on 1 March and 130 on 11 March, 5 March gives 100 + 4 * 30 / 10 = 112.
        return earlier->Level + double(earlier->Date.daysTo(aDate)) * (later->Level - earlier->Level) /
                                    double(earlier->Date.daysTo(later->Date));
    }
    // aDate lies after the last row, whose level is carried on unchanged; the next case does the
    // same before the first row.
    if (earlier)
        return earlier->Level;
    if (later)
        return later->Level;
    return -99;
}

QString DayAndMonthText(TdmVados &aDM, const QString &aDateInYear)
{
    const QString text = aDM.GetDateString2(aDateInYear);
    return text.isEmpty() ? QStringLiteral("0-") : text;
}

TSectionLBO::TSectionLBO(TdmVados &aDM, const QString &aNr, const QString &aName, const QString &aIODir)
    : TSection(aDM, aNr, aName), FIODir(aIODir)
{
}

void TSectionLBO::AddSectionLines(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSectionLBO");
    QStringList &lines = *aList;
    TdmVados &dm = DM();
    const TRunValues run(dm, RunNr);
    const QString location = run.Text(QStringLiteral("LOCATIONCODE"));
    const QString lbo = dm.GetValueStringStr(dm.Table(QStringLiteral("LOCATIONS")), location,
                                             QStringLiteral("LOCATIONCODE"), QStringLiteral("LBONAMECODE"));

    // The run's own level is the default. For GrwLev the level in the first row of the series
    // replaces it, and a series without rows leaves the value blank instead of falling back on the
    // run's level.
    QString initialLevel = GeneralNumberText(run.Number(QStringLiteral("ZGRWLEVSTA")));
    if (lbo == QLatin1String("GrwLev")) {
        TDACQuery series(dm.GetFDConnection());
        dm.GetLBO_GrwLev(location, series);
        initialLevel = series.Query().isValid() ? NumberOf(series, "GRWLEV") : QString();
    }
    // Written ahead of the branches, so an option code that none of them handles still gets these
    // lines, but no parameters.
    lines << KeyLine(initialLevel, QStringLiteral("ZGrwLevSta (cm)")) << QString()
          << KeyLine(lbo, QStringLiteral("OptLbo"));

    // The option's parameter row of the location; a location without one writes zeros and empty days.
    auto locationRow = [&](const char *aTable) {
        return dm.SelectQuery(QStringLiteral("SELECT * FROM %1 WHERE LOCATIONCODE=%2")
                                  .arg(QLatin1String(aTable), QuotedSQLStr(location)));
    };
    if (lbo == QLatin1String("GrwLev") || lbo == QLatin1String("Dirichlet")) {
        // Only the run number is written here; WriteBottomFile builds the file name from the same
        // number, so run 12 refers to 12.bot. The two have to change together.
        lines << KeyLine(QString::number(RunNr), QStringLiteral("LowerBoundaryFile"));
        WriteBottomFile(lbo, location, RunNr);
    } else if (lbo == QLatin1String("Flux")) {
        // The average, amplitude and day of the maximum vary by location, while OptBotFlux is a
        // fixed text.
        auto row = locationRow("LOCATIONLBOFLUXSINES");
        lines << FloatLeftAlign(ValueColumnWidth,
                                row->Query().value(QStringLiteral("FLVLIQLBOAVG")).toDouble()) +
                     QStringLiteral("FlvLiqLboAvg (m.a-1)")
              << FloatLeftAlign(ValueColumnWidth,
                                row->Query().value(QStringLiteral("FLVLIQLBOAMP")).toDouble()) +
                     QStringLiteral("FlvLiqLboAmp (m.a-1)")
              << KeyLine(DayAndMonthText(dm, ColumnText(*row, QStringLiteral("DATEINYRFLVLIQLBOMAX"))),
                         QStringLiteral("DayFlvLiqLboMax"))
              << KeyLine(QStringLiteral("Sine"), QStringLiteral("OptBotFlux"));
    } else if (lbo == QLatin1String("Cauchy")) {
        auto row = locationRow("LOCATIONLBOHEADS");
        auto number = [&](const char *aColumn) {
            return FloatLeftAlign(ValueColumnWidth, row->Query().value(QLatin1String(aColumn)).toDouble());
        };
        // The shape is turned to upper case for the output, whereas the option codes in this chain
        // are compared exactly as stored.
        lines << KeyLine(ColumnText(*row, QStringLiteral("OPTSHAPEGRWLEV")).toUpper(),
                         QStringLiteral("OptShapeGrwLev"))
              << number("HEADRABASE") + QStringLiteral("HeaDraBase (m)")
              << number("RSTAQT") + QStringLiteral("RstAqt (d)")
              << number("HEAAQFAVG") + QStringLiteral("HeaAqfAvg (m)")
              << number("HEAAQFAMP") + QStringLiteral("HeaAqfAmp (m)")
              << KeyLine(DayAndMonthText(dm, ColumnText(*row, QStringLiteral("DATEINYRHEAAQFMAX"))),
                         QStringLiteral("DayHeaAqfMax (d)"));
    } else if (lbo == QLatin1String("FncGrwLev")) {
        auto row = locationRow("LOCATIONLBOQHS");
        lines << FloatLeftAlign(ValueColumnWidth,
                                row->Query().value(QStringLiteral("COFFNCGRWLEV")).toDouble()) +
                     QStringLiteral("CofFncGrwLev (m.d-1)")
              << FloatLeftAlign(ValueColumnWidth,
                                row->Query().value(QStringLiteral("EXPFNCGRWLEV")).toDouble()) +
                     QStringLiteral("ExpFncGrwLev (m-1)");
    }
}

void TSectionLBO::WriteBottomFile(const QString &aLbo, const QString &aLocationCode, int aRunID)
{
    TdmVados &dm = DM();
    QStringList lines;
    TDACQuery series(dm.GetFDConnection());
    // A Dirichlet series is written in full, without regard to the simulation period. The only
    // other caller's option is GrwLev, which the else branch cuts to the period.
    if (aLbo == QLatin1String("Dirichlet")) {
        lines << QStringLiteral("table h (cm)");
        dm.GetLBO_Dirichlet(aLocationCode, series);
        for (bool row = series.Query().isValid(); row; row = series.Query().next())
            lines << BottomLine(series.Query().value(QStringLiteral("MDATE")).toDate(),
                                series.Query().value(QStringLiteral("MVALUE")).toDouble());
    } else {
        const TRunValues run(dm, aRunID);
        const QDate start = run.Date(QStringLiteral("TIMSTART"));
        const QDate end = run.Date(QStringLiteral("TIMEND"));
        // For a period of 1 to 31 March and rows on 1, 14 and 28 March, the file gets the row's
        // own level on 1 March, then 14 and 28 March, and finally 31 March with the level of the
        // 28th.
        lines << QStringLiteral("table GrwLev (cm)")
              << BottomLine(start, GroundWaterLevelAt(dm, aLocationCode, start));
        dm.GetLBO_GrwLev(aLocationCode, series);
        for (bool row = series.Query().isValid(); row; row = series.Query().next()) {
            const QDate date = series.Query().value(QStringLiteral("MDATE")).toDate();
            // Rows on the period's ends are already in the interpolated end lines.
            if (date > start && date < end)
                lines << BottomLine(date, series.Query().value(QStringLiteral("GRWLEV")).toDouble());
        }
        // Added after the loop so that the end of the period is the last line of the table.
        lines << BottomLine(end, GroundWaterLevelAt(dm, aLocationCode, end));
    }
    lines << QStringLiteral("end_table");
    // The separator is added to a copy and only when it is missing, so FIODir may be given with or
    // without it.
    QString folder = FIODir;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WriteDataFile(folder + QString::number(aRunID) + QStringLiteral(".bot"), lines);
}
