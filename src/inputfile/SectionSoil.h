#pragma once
// Section 2: the run's soil profile — horizons and compartments, physical and
// hydraulic properties, bulk density, ponding, soil evaporation, dispersion
// length and tortuosity. Soil-exposure runs compute each horizon's organic
// matter from the run's input, scaled per horizon.

#include "Section.h"

class TSectionSoil : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};

// The one application type of all absolute and relative applications of the
// run (compared ignoring case); raises when there is not exactly one.
QString GetSingleApplicationTypeCode(TdmVados &aDM, int aRunID);
// The one application parameter (equal numbers count once); raises when there is not exactly one.
double GetSingleApplicationParameter(TdmVados &aDM, int aRunID);
// aMetres in whole centimetres; raises "Unacceptable rounding of <aWhat> ..."
// when that moves the depth by 0.001 m or more.
int WholeCentimetres(double aMetres, const QString &aWhat);
