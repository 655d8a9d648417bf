/*
 * Puts the common banner in front of the lines a derived section supplies. The list is checked
 * before the first append, and again by derived classes that call AssertList, since
 * AddSectionLines can be called directly.
 */
#include "Section.h"

#include "Exceptions.h"
#include "FieldFormat.h"

TSection::TSection(TdmVados &aDM, const QString &aNr, const QString &aName) : FDM(aDM), FNr(aNr), FName(aName)
{
}

TSection::~TSection() = default;

void TSection::AddSectionStrings(QStringList *aList, int RunNr)
{
    AssertList(aList, "TSection");
    *aList << DashLine() << QStringLiteral("* Section %1: %2").arg(FNr, FName) << DashLine() << QString();
    AddSectionLines(aList, RunNr);
}

void TSection::AssertList(const QStringList *aList, const char *aClass)
{
    TRAXO_ASSERT(aList, QStringLiteral("%1.AddSectionLines : no list given").arg(QLatin1String(aClass)));
}
