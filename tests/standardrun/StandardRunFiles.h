#pragma once
// Readers of the files a kernel run leaves in its run folder, as the results screens read them:
// the report blocks at the end of R.sum, the Leaching block's tables and R.out's records.

#include <QMap>
#include <QString>
#include <QStringList>

// Every line of a text file, without line ends.
QStringList TextLines(const QString &aPath);
// The blank-separated words of a line.
QStringList Words(const QString &aLine);

// The report blocks of R.sum by name, their lines without the leading "* ". A block starts with the
// words "*" "VADOS" "REPORT:" <name> and ends with "*" "End" "of" "VADOS" "REPORT:" <name>.
// aNames receives the names in file order; aTrailing the lines after the first block that belong to
// no block (none when the file ends with its reports).
QMap<QString, QStringList> ReportBlocks(const QStringList &aLines, QStringList *aNames,
                                        QStringList *aTrailing);

struct TCompoundLeaching {
    QMap<int, double> Water;         // mm per evaluation period, by its first year
    QMap<int, double> Mass;          // kg/ha
    QMap<int, double> Concentration; // ug/L
    double Percentile = -1;          // ug/L
};

struct TLeachingReport {
    QMap<int, double> Percolation; // mm per calendar year at the target depth
    QMap<QString, TCompoundLeaching> Compounds;
};

TLeachingReport ParseLeaching(const QStringList &aBlock);

// The yearly water balance records of R.sum (amounts in m) named aName ("WaterBalance_Profile",
// "WaterBalance_Target"), by year.
struct TWaterBalanceYear {
    double Precipitation = 0, Irrigation = 0, Error = 0;
};
QMap<int, TWaterBalanceYear> WaterBalanceYears(const QStringList &aSumLines, const QString &aName);

// The "<Key> <value>" lines of the Project_Summary block.
QMap<QString, QString> SummaryValues(const QStringList &aBlock);

// The values of a depth variable of R.out at the last record of each calendar year, at the output
// depth aDepth (metres, as the header names it); each value with the half-unit of its last printed digit.
struct TPrintedValue {
    double Value = 0;
    double Resolution = 0;
};
QMap<int, TPrintedValue> YearEndValues(const QStringList &aOutLines, const QString &aVariable, double aDepth);
// Per year the increase of cumulative values since the end of the year before (the first year from
// zero), with the resolution of the two printed values it comes from.
QMap<int, TPrintedValue> YearlyIncrements(const QMap<int, TPrintedValue> &aYearEnds);
