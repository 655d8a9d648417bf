#pragma once
// Section 5: the run's substance and its metabolites with their properties,
// the transformation scheme, depth factors per horizon and crop-canopy
// dissipation. Every property comes from the substance library; the key of a
// property carries the compound's code ("DT50Ref_ABC (d)").

#include "Section.h"

class TSectionCompound : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};
