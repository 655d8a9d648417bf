#pragma once
// Runs made from a table (a variation batch): each row is either a copy of a
// base run (column RUN) or a standard groundwater run for a LOCATION, CROP,
// SUBSTANCE and APPLICATIONSCHEME (optional REPEATINTERVAL, the wizard's
// first interval by default), with an optional NAME and any number of
// override columns ("SUBSTANCE.ATTRIBUTE", "ATTRIBUTE" for the run's own
// substance, "ApplicationN.Dosage"; an empty cell overrides nothing).
//
//   TVariationBatch batch(dm, kemo);
//   if (!batch.Read(path))                  // every fault: "Line 4: ..."
//       report(batch.Faults());
//   else
//       batch.Generate({true, -1, "Variations"});   // one transaction
//
// Every row is checked before anything is written; a table with a fault
// writes nothing.

#include "RunOverrideScope.h"
#include "RunOverrides.h"
#include "WizardTargetProject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TdmVados;
class TKEMOInterface;

// The name a new project of a table's runs gets unless another is given.
inline const QString DefaultVariationProjectName =
    QStringLiteral("Project generated from a table of variations");

// One checked row: the run it makes and the overrides it gets.
struct TVariationRow {
    int LineNumber = 0;
    int BaseRunID = -1; // a copy of this run, else a standard run of the codes below
    QString CropCode;
    QString LocationCode;
    QString SubstanceGUID;
    QString ApplicationSchemeCode;
    QString RepeatInterval;
    QString Name; // empty: the copy's or the wizard's name
    TRunOverrideSet Overrides;
};

class TVariationBatch
{
public:
    static constexpr const char *ClassName = "TVariationBatch";

    TVariationBatch(TdmVados &aDM, TKEMOInterface &aKEMO) : FDM(aDM), FKEMO(aKEMO) {}

    // Reads and checks the table; true when it has rows and no fault. Writes nothing.
    bool Read(const QString &aPath);
    const QStringList &Faults() const { return FFaults; }
    const QList<TVariationRow> &Rows() const { return FRows; }

    // Makes the runs of the rows read, in one transaction, into the chosen project (a new one becomes
    // the current row of the Projects table); returns their number.
    int Generate(const TWizardProjectChoice &aProject);
    int TargetProjectID() const { return FTargetProjectID; }
    // The RunIDs made by Generate, in the order of the rows.
    const QList<int> &RunIDs() const { return FRunIDs; }

private:
    // False when the header does not say what run a row makes.
    bool ReadHeader(const QStringList &aFields, int aLineNumber);
    void ReadRow(const QStringList &aFields, int aLineNumber);
    void AddFault(int aLineNumber, const QString &aText);
    void AddNumberFaults(const QStringList &aFields, int aLineNumber);

    TdmVados &FDM;
    TKEMOInterface &FKEMO;
    QStringList FHeader;         // the column names as written
    QStringList FColumns;        // upper case
    QList<int> FOverrideColumns; // indexes of the override columns
    QStringList FFaults;
    QList<TVariationRow> FRows;
    QHash<QString, TRunOverrideScope> FScopes; // by substance GUID and scheme code
    int FNameLength = -1;                      // the declared length of a run's name
    int FTargetProjectID = -1;
    QList<int> FRunIDs;
};
