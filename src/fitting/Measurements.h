#pragma once
// Measurements a fit compares the kernel's results with, read from a CSV file (docs/fitting.md):
// a header row naming the columns quantity, substance, start, end, depth, value, unit and the
// optional sd and weight; one row per observation.
//
//   TMeasurementFile file;
//   if (!file.Read(path, TMeasurementContext::OfRun(dm, kemo, 17)))
//       report(file.Faults());            // "Line 4: ...", nothing is fitted
//
// Read strictly: every fault of every row is collected with its line number, and a file with any
// fault gives no observations at all.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TdmVados;
class TKEMOInterface;

enum class TObservedQuantity {
    oqContent,       // total content in a depth interval on a date, mg kg-1 dry soil
    oqLeachedMass,   // mass passing a depth over a period, kg ha-1
    oqConcentration, // flux-averaged concentration at a depth over a period, ug L-1
    oqPercolation,   // water passing a depth over a period, mm
};

// The name a file uses for a quantity ("content", "leached-mass", ...).
QString QuantityName(TObservedQuantity aQuantity);
// The unit every value of the quantity is held in after reading.
QString QuantityUnit(TObservedQuantity aQuantity);

struct TObservation {
    int LineNumber = 0;
    TObservedQuantity Quantity = TObservedQuantity::oqContent;
    QString Compound;       // a library code of the run's scheme; empty for percolation
    QDate Start;            // the first day of the period; the sampling date for a content
    QDate End;              // the last day of the period; the sampling date for a content
    double DepthTop = 0;    // m; the interval's top for a content, else the depth itself
    double DepthBottom = 0; // m
    double Value = 0;       // in QuantityUnit
    double Weight = 1;      // of the residual: 1/sd when sd is given

    // "content DEMOXAL 0-0.1 m 15/06/1901" and the like, for reports.
    QString Label() const;
};

// What the run allows the measurements to name.
struct TMeasurementContext {
    QDate RunStart, RunEnd;
    double ProfileDepth = 0; // m
    QStringList Compounds;   // library codes, the parent first

    static TMeasurementContext OfRun(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID);
};

class TMeasurementFile
{
public:
    // True when the file has observations and no fault.
    bool Read(const QString &aPath, const TMeasurementContext &aContext);
    const QStringList &Faults() const { return FFaults; }
    const QList<TObservation> &Observations() const { return FObservations; }

private:
    void ReadRow(const QStringList &aFields, int aLineNumber, const TMeasurementContext &aContext);
    void AddFault(int aLineNumber, const QString &aText);

    QStringList FColumns; // lower case, by position
    QStringList FFaults;
    QList<TObservation> FObservations;
};
