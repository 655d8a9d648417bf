#pragma once
// Section 7: the crop calendar (once or every year), irrigation periods, the
// development of each crop by stage, its root density profile and its crop
// parameters. A crop is named by its code and its place in the calendar
// (Maize1, Maize2), so one crop can grow more than once.

#include "Section.h"

class TSectionCrop : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};
