#pragma once
// What a fit reads from a trial run's detailed output (R.out, docs/file-formats.md): the cumulative
// water flux FLVLIQ and mass fluxes FLMSYS_<code> per output depth, and the vertical profiles'
// total contents (CONSYS of the Profile_<code> records), and the value each observation predicts:
//
//   content        the compartments' CONSYS averaged over the interval, weighted by their overlap
//   leached-mass   FLMSYS_<code> at the depth, its increase over the period (kg ha-1)
//   percolation    FLVLIQ at the depth, its increase over the period (m -> mm)
//   concentration  the two increases' ratio: 100 (kg ha-1)/m = ug L-1
//
// The trial's input file prints fluxes as cumulatives since the run's start, every day.

#include "Measurements.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

class TTrialOutput
{
public:
    // Reads aPath; raises ETraxoError when it cannot be read or has no header line.
    explicit TTrialOutput(const QString &aPath);

    // The value aObservation predicts; raises ETraxoError when the output lacks what it needs.
    double Predicted(const TObservation &aObservation, const QDate &aRunStart) const;

private:
    struct TCompartment {
        double Depth; // m, the centre
        double Content;
    };
    // The cumulative value of a depth variable at aDepth at the end of aDate; 0 before the run.
    double Cumulative(const QString &aName, double aDepth, const QDate &aDate, const QDate &aRunStart) const;
    double IntervalContent(const TObservation &aObservation) const;

    QString FPath;
    QVector<double> FDepths;                                      // m, of the header
    QHash<QString, QMap<QDate, QVector<double>>> FSeries;         // upper-case name -> date -> per depth
    QHash<QString, QMap<QDate, QVector<TCompartment>>> FProfiles; // upper-case code
};
