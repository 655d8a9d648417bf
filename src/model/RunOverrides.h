#pragma once
// The overrides of a run: values its input file takes instead of a substance
// attribute from the substance library (for the parent or any metabolite of
// the run's scheme) or instead of the dosage of one application of the run's
// application scheme, numbered 1.. in the order the input file lists them.
// Kept in RUNSUBSTANCEOVERRIDES and RUNAPPLICATIONOVERRIDES; the rows go with
// their run when it is deleted.
//
//   TRunOverrideSet set;
//   set.Add(TSubstanceOverride{guid, "DT50Ref", 40});
//   ChangeRunOverrides(dm, 17, set, false);   // results of run 17 become unavailable
//
// A run made with its overrides in one go (a batch row, an ensemble member)
// stores them with StoreRunOverrides inside the transaction that makes it.

#include <QList>
#include <QString>

#include <optional>

class TdmVados;

struct TSubstanceOverride {
    QString SubstanceGUID;
    QString Attribute; // the catalogue's spelling, e.g. "DT50Ref"
    double Value = 0;
};

struct TApplicationOverride {
    int ApplicationNo = 0; // 1.. in the order of the input file's application table
    double Dosage = 0;     // kg ha-1
};

class TRunOverrideSet
{
public:
    QList<TSubstanceOverride> Substances;
    QList<TApplicationOverride> Applications;

    bool IsEmpty() const { return Substances.isEmpty() && Applications.isEmpty(); }
    // A value for a substance and attribute (compared without case), or an application, that the set
    // already holds replaces the earlier one.
    void Add(const TSubstanceOverride &aOverride);
    void Add(const TApplicationOverride &aOverride);
    // aOther's values on top of this set's.
    void Merge(const TRunOverrideSet &aOther);
    std::optional<double> SubstanceValue(const QString &aSubstanceGUID, const QString &aAttribute) const;
    std::optional<double> Dosage(int aApplicationNo) const;
};

// The run's overrides, substances ordered by GUID and attribute, applications by number.
TRunOverrideSet ReadRunOverrides(TdmVados &aDM, int aRunID);
// Writes aOverrides for run aRunID, on top of its stored ones or, with aReplace, instead of them.
// Joins a transaction the caller has open; leaves the run's results alone (for a run being made).
void StoreRunOverrides(TdmVados &aDM, int aRunID, const TRunOverrideSet &aOverrides, bool aReplace);
// Gives run aToRunID the overrides of run aFromRunID (a copy of a run).
void CopyRunOverrides(TdmVados &aDM, int aFromRunID, int aToRunID);
// A change of an existing run's overrides, as StoreRunOverrides, and the run posted as changed so its
// results become unavailable, all in one transaction. The run must be in the open runs dataset.
void ChangeRunOverrides(TdmVados &aDM, int aRunID, const TRunOverrideSet &aOverrides, bool aReplace);
