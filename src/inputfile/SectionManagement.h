#pragma once
// Section 6: the run's applications on absolute dates and relative to crop
// events, target and evaluation depths, tillage dates, initial contents and
// depositions.

#include "Section.h"

class TSectionManagement : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};

// The parameter columns that follow the dosage of an application of aType.
QStringList ApplicationParameterColumns(const QString &aType, bool aGroundwaterRun);
