#pragma once
// What the overrides of one run may name, and the texts they are written
// in: "SUBSTANCE.ATTRIBUTE=VALUE" for a substance of the run's scheme (the
// parent or a metabolite, by its library code), "ATTRIBUTE=VALUE" for the
// run's own substance, and "ApplicationN.Dosage=VALUE" for the N-th
// application of its application scheme. Attributes are the number
// attributes of the library's catalogue, checked against their ranges;
// a dosage is at least 0.
//
//   const TRunOverrideScope scope = TRunOverrideScope::OfRun(dm, kemo, 17);
//   TRunOverrideSet set;
//   const QString problem = scope.Resolve("DEMOXAL-M1.DT50Ref=90", set);   // empty when taken
//
// The input-file writer asks Problems() of the stored set before it writes
// anything, so a value that became invalid (a substance no longer in the
// scheme, an application removed) is refused with the run named.

#include "RunOverrides.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TdmVados;
class TKEMOInterface;

class TRunOverrideScope
{
public:
    // The scope of an existing run: its substance and application scheme.
    static TRunOverrideScope OfRun(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID);
    // The scope of a run still to be made with this substance and application scheme.
    static TRunOverrideScope Of(TdmVados &aDM, TKEMOInterface &aKEMO, const QString &aSubstanceGUID,
                                const QString &aApplicationSchemeCode);

    // Reads one "TARGET=VALUE" text into aInto; returns the problem, empty when it was taken.
    QString Resolve(const QString &aAssignment, TRunOverrideSet &aInto) const;
    // The same with target and value apart (a table's column and cell).
    QString Resolve(const QString &aTarget, const QString &aValueText, TRunOverrideSet &aInto) const;
    // Why aValueText is no number for aTarget; empty when it is one.
    static QString NumberProblem(const QString &aTarget, const QString &aValueText);
    // Why each override of aSet cannot be used with this run; empty when all can.
    QStringList Problems(const TRunOverrideSet &aSet) const;
    // One line per override, "DEMOXAL.DT50Ref = 40 d" and "Application1.Dosage = 0.5 kg ha-1", in the
    // order of the set.
    QStringList Texts(const TRunOverrideSet &aSet) const;

    // The attributes an override may replace that the kernel reads for compound aSubstanceGUID, in the
    // catalogue's order (a pH-dependent substance's KomEqlAcid, not its KomEql).
    QStringList AttributesRead(const QString &aSubstanceGUID) const;
    // The library code of a compound of the scheme; the GUID itself when it is not one of them.
    QString CodeOf(const QString &aSubstanceGUID) const;
    int ApplicationCount() const { return FApplicationCount; }
    // The compounds of the run's scheme, GUID and library code, the parent first.
    const QList<QPair<QString, QString>> &Compounds() const { return FCompounds; }

private:
    // aOverride judged with the other overrides of aSet (an option code it holds decides whether the
    // kernel reads the attribute at all).
    QString SubstanceProblem(const TSubstanceOverride &aOverride, const TRunOverrideSet &aSet) const;
    QString DosageProblem(const TApplicationOverride &aOverride) const;

    QString FParentGUID;
    QList<QPair<QString, QString>> FCompounds;         // GUID and code, the parent first
    QHash<QString, TKEMOAttributeList> FLibraryValues; // by compound GUID
    QString FApplicationSchemeCode;
    int FApplicationCount = 0;
};

// One line per override of run aRunID as TRunOverrideScope::Texts writes them (substances by their
// library code; by GUID while no substance library is loaded); empty for a run without overrides.
QStringList RunOverrideTexts(TdmVados &aDM, int aRunID);

// Every override of run aRunID checked against the run as it is now; raises ETraxoError naming the
// run and each refused override when one cannot be used.
void CheckRunOverrides(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID);
