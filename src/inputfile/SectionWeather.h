#pragma once
// Section 3: the run's meteo station and how its data are read, evaporation,
// the lower-boundary temperature, irrigation and correction factors. The
// weather itself goes into the station's ".met" file in FIODir, and the
// irrigation dates into the scheme's ".irr" file there.

#include "Section.h"

class TSectionWeather : public TSection
{
public:
    TSectionWeather(TdmVados &aDM, const QString &aNr, const QString &aName, const QString &aIODir);
    // Writes nothing without a list.
    void AddSectionLines(QStringList *aList, int RunNr) override;

private:
    QString FIODir;
};

// Irrigation types that need no irrigation dates ("NO", the automatic and the weekly ones), in any case.
bool IrrigationTypeHasNoData(const QString &aIrrigationTypeCode);
