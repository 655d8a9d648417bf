/*
 * Parses a trial's detailed output once, in the constructor, into maps keyed by name and date, and
 * answers observations from those maps without going back to the file. Predicted picks the
 * calculation by quantity: contents go through IntervalContent over a stored profile, the others
 * through differences between two Cumulative lookups. A date without a record raises an error,
 * except before the run's start, where a cumulative counts as 0.
 */
#include "TrialOutput.h"

#include "DateTexts.h"
#include "Exceptions.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace
{

// Kernel dates are "05-Mar-1994" with English month names.
QDate KernelDate(const QString &aText)
{
    // The C locale keeps the parsing independent of the user's language; a text that does not fit
    // the pattern gives an invalid date, not an error.
    return QLocale::c().toDate(aText, QStringLiteral("dd-MMM-yyyy"));
}

// The columns of a Profile_<code> record: depth and total content.
constexpr int ProfileDepthColumn = 3;
// Both positions count from 0 in the split line, so a profile record needs at least eight words to
// be stored.
constexpr int ProfileContentColumn = 7;

// (kg ha-1) / m of water in ug L-1.
constexpr double ConcentrationFactor = 100;
constexpr double MetreInMm = 1000;

} // namespace

TTrialOutput::TTrialOutput(const QString &aPath) : FPath(aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ETraxoError(
            QStringLiteral("The detailed output \"%1\" of a trial run cannot be read.").arg(aPath));
    bool header = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('*'))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        if (!header) {
            // The first line that is neither blank nor starts with "*" is the header. Its depths
            // begin at the third word, while a record's values begin at the fourth, so depth i of
            // the header belongs to value i of a flux record.
            for (int i = 2; i < words.size(); ++i)
                FDepths << words[i].toDouble();
            header = true;
            continue;
        }
        if (words.size() < 4)
            continue;
        const QByteArray name = words[2].toUpper();
        const bool profile = name.startsWith("PROFILE_");
        if (!profile && name != "FLVLIQ" && !name.startsWith("FLMSYS_"))
            continue;
        const QDate date = KernelDate(QString::fromLatin1(words[1]));
        if (profile) {
            // Compartments are appended in file order, and IntervalContent relies on that order
            // running from the surface downwards. mid(8) cuts off "PROFILE_", leaving the
            // upper-case code as key.
            if (words.size() > ProfileContentColumn)
                FProfiles[QString::fromLatin1(name.mid(8))][date] << TCompartment{
                    words[ProfileDepthColumn].toDouble(), words[ProfileContentColumn].toDouble()};
        } else {
            QVector<double> values;
            for (int i = 3; i < words.size(); ++i)
                values << words[i].toDouble();
            FSeries[QString::fromLatin1(name)][date] = values;
        }
    }
    if (!header)
        throw ETraxoError(
            QStringLiteral("The detailed output \"%1\" of a trial run has no header line.").arg(aPath));
}

double TTrialOutput::Cumulative(const QString &aName, double aDepth, const QDate &aDate,
                                const QDate &aRunStart) const
{
    // Lets a period that starts on the run's first day subtract 0 without needing a record of the
    // day before.
    if (aDate < aRunStart)
        return 0;
    // The depth need not match exactly: with header depths 0.5 and 1.2, a request for 1.0 reads
    // the column of 1.2. Of two equally near depths the first wins.
    const auto nearest = std::min_element(FDepths.begin(), FDepths.end(), [&](double aLeft, double aRight) {
        return std::abs(aLeft - aDepth) < std::abs(aRight - aDepth);
    });
    const auto series = FSeries.constFind(aName.toUpper());
    if (nearest == FDepths.end() || series == FSeries.constEnd() || !series->contains(aDate))
        throw ETraxoError(QStringLiteral("The detailed output \"%1\" has no %2 at %3 m on %4.")
                              .arg(FPath, aName, QString::number(aDepth), ShortDateText(aDate)));
    return series->value(aDate).value(int(nearest - FDepths.begin()));
}

double TTrialOutput::IntervalContent(const TObservation &aObservation) const
{
    const QVector<TCompartment> compartments =
        FProfiles.value(aObservation.Compound.toUpper()).value(aObservation.End);
    if (compartments.isEmpty())
        throw ETraxoError(QStringLiteral("The detailed output \"%1\" has no profile of %2 on %3.")
                              .arg(FPath, aObservation.Compound, ShortDateText(aObservation.End)));
    // Compartment faces halfway between the centres; the first face is the surface.
    double weighted = 0, covered = 0, top = 0;
    for (int i = 0; i < compartments.size(); ++i) {
        const double centre = compartments[i].Depth;
        // Centres 0.05 and 0.15 give a first bottom of 0.1; the last compartment has no neighbour,
        // so its centre is taken as its middle: 2 * 0.15 - 0.1 = 0.2.
        const double bottom =
            i + 1 < compartments.size() ? (centre + compartments[i + 1].Depth) / 2 : 2 * centre - top;
        const double overlap =
            std::min(bottom, aObservation.DepthBottom) - std::max(top, aObservation.DepthTop);
        // Compartments outside the interval have a zero or negative overlap and are left out. With
        // faces 0, 0.1 and 0.2, contents 4 and 1 and an interval of 0 to 0.15, the result is (0.1
        // * 4 + 0.05 * 1) / 0.15 = 3.
        if (overlap > 0) {
            weighted += overlap * compartments[i].Content;
            covered += overlap;
        }
        top = bottom;
    }
    return covered > 0 ? weighted / covered : 0;
}

double TTrialOutput::Predicted(const TObservation &aObservation, const QDate &aRunStart) const
{
    const auto increase = [&](const QString &aName) {
        // Cumulatives hold at the end of a day, so subtracting the day before Start counts both
        // end days: 5 to 7 March is the value of the 7th less that of the 4th.
        return Cumulative(aName, aObservation.DepthBottom, aObservation.End, aRunStart) -
               Cumulative(aName, aObservation.DepthBottom, aObservation.Start.addDays(-1), aRunStart);
    };
    const QString mass = QStringLiteral("FLMSYS_") + aObservation.Compound;
    switch (aObservation.Quantity) {
    case TObservedQuantity::oqContent:
        return IntervalContent(aObservation);
    case TObservedQuantity::oqLeachedMass:
        return increase(mass);
    case TObservedQuantity::oqPercolation:
        return increase(QStringLiteral("FLVLIQ")) * MetreInMm;
    case TObservedQuantity::oqConcentration: {
        const double water = increase(QStringLiteral("FLVLIQ"));
        // A mass increase of 2 kg ha-1 in 0.5 m of water gives 100 * 2 / 0.5 = 400 ug L-1. Without
        // a net downward flow there is no ratio to form, and the prediction is 0.
        return water > 0 ? ConcentrationFactor * increase(mass) / water : 0;
    }
    }
    return 0;
}
