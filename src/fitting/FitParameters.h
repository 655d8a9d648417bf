#pragma once
// The substance attributes a fit varies: each with its bounds and start, fitted on a log scale when
// its bounds span more than a factor of ten (the optimiser then moves log10 of the value).
//
//   const TFitParameter p = ParseFitParameter(scope, kemo, overrides, "DEMOXAL.DT50Ref=1..1000");
//   p.Internal(30) == log10(30)
//
// On the command line: SUBSTANCE.ATTRIBUTE=LOWER..UPPER, optionally followed by @START; without a
// start the base run's own value (its override, else the library's) is taken, or the middle of the
// bounds when that lies outside them.

#include <QList>
#include <QString>

class TKEMOInterface;
class TRunOverrideScope;
class TRunOverrideSet;

struct TFitParameter {
    QString Name; // "DEMOXAL.DT50Ref", as the user wrote the substance and the catalogue spells the attribute
    QString SubstanceGUID;
    QString Attribute;
    double Lower = 0, Upper = 0;
    double Start = 0;
    bool LogScale = false;

    // The value the optimiser moves and back.
    double Internal(double aValue) const;
    double Natural(double aInternal) const;
    // d(value)/d(internal) at aValue.
    double NaturalSlope(double aValue) const;
};

// Raises EFitDefinitionError with the text's fault; aBaseOverrides are the base run's own overrides.
TFitParameter ParseFitParameter(const TRunOverrideScope &aScope, TKEMOInterface &aKEMO,
                                const TRunOverrideSet &aBaseOverrides, const QString &aText);
// Refuses an attribute varied twice.
void CheckFitParameters(const QList<TFitParameter> &aParameters);
