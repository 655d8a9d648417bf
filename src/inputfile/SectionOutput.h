#pragma once
// Section 8: the date and number format of the output, the reports by kind of
// assessment, vertical profile dates, output depths and the variables to print.

#include "Section.h"

class TSectionOutput : public TSection
{
public:
    using TSection::TSection;
    void AddSectionLines(QStringList *aList, int RunNr) override;
};
