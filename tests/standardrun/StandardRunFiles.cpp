/*
 * Turns the text of a finished run into maps that tests can compare. TextLines supplies the raw
 * lines; ReportBlocks cuts them into named blocks, whose lines ParseLeaching and SummaryValues
 * then read. YearEndValues and WaterBalanceYears work on whole files instead, and YearlyIncrements
 * takes the result of YearEndValues. Lines are recognised by word count and fixed words, so a line
 * of another shape is skipped without a report.
 */
#include "StandardRunFiles.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>

// An unreadable file adds a non-fatal test failure and gives an empty list, so the caller carries
// on.
QStringList TextLines(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << aPath.toStdString();
        return {};
    }
    QStringList lines =
        QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // Text ending in a line break splits into one extra empty string: "a\nb\n" gives a, b and "".
    // Only that one is dropped; earlier blank lines stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList Words(const QString &aLine)
{
    return aLine.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

QMap<QString, QStringList> ReportBlocks(const QStringList &aLines, QStringList *aNames,
                                        QStringList *aTrailing)
{
    QMap<QString, QStringList> blocks;
    QString open;
    bool anyBlock = false;
    for (const QString &line : aLines) {
        const QStringList w = Words(line);
        if (open.isEmpty()) {
            if (w.size() == 4 && w[0] == "*" && w[1] == "VADOS" && w[2] == "REPORT:") {
                open = w[3];
                anyBlock = true;
                aNames->append(open);
                // Creates the entry at once, so a block without lines still appears in the map.
                blocks[open];
            } else if (anyBlock && !line.trimmed().isEmpty()) {
                aTrailing->append(line);
            }
        } else if (w.size() == 6 && w[0] == "*" && w[1] == "End" && w[2] == "of" && w[3] == "VADOS" &&
                   w[4] == "REPORT:" && w[5] == open) {
            open.clear();
        } else {
            // An end line with another block's name also lands here as content, since only the
            // open block's own name closes it.
            blocks[open].append(line.startsWith(QLatin1String("* ")) ? line.mid(2) : line);
        }
    }
    if (!open.isEmpty())
        aTrailing->append("unclosed block " + open);
    return blocks;
}

TLeachingReport ParseLeaching(const QStringList &aBlock)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression period(QStringLiteral("^(\\d{4})-(\\d{4})$"));
    TLeachingReport report;
    TCompoundLeaching *compound = nullptr;
    for (const QString &line : aBlock) {
        const QStringList w = Words(line);
        if (w.size() == 2 && w[0] == "Compound") {
            // Later rows belong to this compound until the next such line moves the pointer.
            // Percolation rows are accepted only while it is still null.
            compound = &report.Compounds[w[1]];
        } else if (!compound && w.size() == 5 && year.match(w[0]).hasMatch()) {
            report.Percolation[w[0].toInt()] = w[4].toDouble();
        } else if (compound && w.size() == 4 && period.match(w[0]).hasMatch()) {
            const int first = period.match(w[0]).captured(1).toInt();
            compound->Water[first] = w[1].toDouble();
            compound->Mass[first] = w[2].toDouble();
            compound->Concentration[first] = w[3].toDouble();
        } else if (compound && w.size() == 4 && w[1] == "percentile:" && w[3] == "ug/L") {
            compound->Percentile = w[2].toDouble();
        }
    }
    return report;
}

QMap<QString, QString> SummaryValues(const QStringList &aBlock)
{
    QMap<QString, QString> values;
    for (const QString &line : aBlock) {
        const int blank = line.indexOf(QLatin1Char(' '));
        // Lines without a blank, or starting with one, have no key and are skipped; a repeated key
        // keeps its last value.
        if (blank > 0)
            values[line.left(blank)] = line.mid(blank + 1).trimmed();
    }
    return values;
}

namespace
{
// Half a unit of the last digit written in aText ("1.234", "0.1234E-01", "12.5").
double HalfUnitOfLastDigit(const QString &aText)
{
    const QString upper = aText.toUpper();
    const int e = upper.indexOf(QLatin1Char('E'));
    const QString mantissa = e < 0 ? upper : upper.left(e);
    const int exponent = e < 0 ? 0 : upper.mid(e + 1).toInt();
    const int dot = mantissa.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(mantissa.size()) - dot - 1;
    return 0.5 * std::pow(10.0, exponent - decimals);
}
} // namespace

QMap<int, TPrintedValue> YearEndValues(const QStringList &aOutLines, const QString &aVariable, double aDepth)
{
    QMap<int, TPrintedValue> values;
    int column = -1;
    for (const QString &line : aOutLines) {
        if (line.startsWith(QLatin1Char('*')))
            continue;
        const QStringList w = Words(line);
        if (column < 0) { // the header: Time Date and the output depths
            // Records have one more leading word than the header. With "Time Date 1.0 2.0" and
            // depth 2.0, i is 3 and the value is word 4 of the record.
            for (int i = 2; i < w.size(); ++i)
                if (std::fabs(w[i].toDouble() - aDepth) < 1e-9)
                    column = i + 1; // record: time, date, name, then one value per depth
            if (column < 0) {
                ADD_FAILURE() << "R.out has no output depth " << aDepth << ": " << line.toStdString();
                return values;
            }
            continue;
        }
        // Each later record of a year overwrites the earlier one, so the last in file order
        // remains. The year is the last four characters of the date.
        if (w.size() > column && w[2].compare(aVariable, Qt::CaseInsensitive) == 0)
            values[w[1].right(4).toInt()] = {w[column].toDouble(), HalfUnitOfLastDigit(w[column])};
    }
    return values;
}

QMap<int, TPrintedValue> YearlyIncrements(const QMap<int, TPrintedValue> &aYearEnds)
{
    QMap<int, TPrintedValue> increments;
    TPrintedValue previous;
    // QMap iterates in ascending key order, so previous is the nearest earlier year present.
    // Resolutions add because both rounding errors can pull apart: 3.5 and 1.2, each within 0.05,
    // give 2.3 within 0.1.
    for (auto year = aYearEnds.cbegin(); year != aYearEnds.cend(); ++year) {
        increments[year.key()] = {year.value().Value - previous.Value,
                                  year.value().Resolution + previous.Resolution};
        previous = year.value();
    }
    return increments;
}

QMap<int, TWaterBalanceYear> WaterBalanceYears(const QStringList &aSumLines, const QString &aName)
{
    // Records: 1 year, 2 last day, 3 name, 4 storage at the start, 5 precipitation, 6 irrigation, ...,
    // 15 balance error.
    QMap<int, TWaterBalanceYear> years;
    for (const QString &line : aSumLines) {
        const QStringList w = Words(line);
        // Indexes count from 0, so fields 5, 6 and 15 are w[4], w[5] and w[14].
        if (w.size() == 15 && w[2] == aName)
            years[w[0].toInt()] = {w[4].toDouble(), w[5].toDouble(), w[14].toDouble()};
    }
    return years;
}
