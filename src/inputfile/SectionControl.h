#pragma once
// Section 1: who calls the kernel, the kind of assessment, the simulation
// period, the hydrology's tolerances and time steps, and fixed switches.

#include "Section.h"

class TSectionControl : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};

// The repetitions of the simulation period for a soil-exposure run: the
// largest NumRepClass over the run's substance and its metabolites, read from
// the substance library singleton. Without a substance it shows "No substance
// chosen." and ends with a silent abort.
int CalcNumRep(TdmVados &aDM, int aRunID, double aAnnualTemperature);

// The repetitions for one compound, from its half-life and sorption at aTargetTemperature.
int NumRepClass(double aDT50Ref, double aKomEql, double aTemRefTra, double aTemRefSor, double aMolEntTra,
                double aMolEntSor, double aTargetTemperature);
// The class table itself: half-life D in days and sorption coefficient K.
int NumRepOfHalfLifeAndSorption(double aHalfLife, double aSorption);
