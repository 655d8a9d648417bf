#pragma once
// The base of the input file's sections. A section reads one run through the
// data module and appends lines to a list; it never touches the file, so each
// section can be tested on its own.
//
// A new section derives from TSection, overrides AddSectionLines and is
// created, in its place, by TInputFile.

#include <QString>
#include <QStringList>

class TdmVados;

class TSection
{
public:
    TSection(TdmVados &aDM, const QString &aNr, const QString &aName);
    virtual ~TSection();
    TSection(const TSection &) = delete;
    TSection &operator=(const TSection &) = delete;

    const QString &Nr() const { return FNr; }
    const QString &Name() const { return FName; }

    // The banner (dash line, "* Section <Nr>: <Name>", dash line, empty line), then the body.
    void AddSectionStrings(QStringList *aList, int RunNr);
    // The section's body lines for the run RunNr.
    virtual void AddSectionLines(QStringList *aList, int RunNr) = 0;

protected:
    TdmVados &DM() const { return FDM; }
    // Programming error unless aList is given; aClass names the section in the message.
    static void AssertList(const QStringList *aList, const char *aClass);

private:
    TdmVados &FDM;
    QString FNr;
    QString FName;
};
