#pragma once
// Section 4b: whether the location drains, and up to five drainage systems.

#include "Section.h"

class TSectionDrainage : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};
