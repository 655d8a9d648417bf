#pragma once
// What the system reads from the substance library beyond single calls:
// completeness in its two forms, the text a picker shows, the compound list
// of a run's substance, and a free code for a new substance.

#include "KEMOInterface.h"

#include <QHash>
#include <QStringList>

#include <optional>

// Main window form: complete when both incompleteness values equal the
// library's false text. Both names must be in the list (internal error otherwise).
bool KEMOSubstanceCompleteStrict(TKEMOInterface &aKEMO, const TKEMOAttributeList &aAttributes);

// Editor and wizard form: incomplete only when either value equals the
// library's true text.
bool KEMOSubstanceCompleteLenient(TKEMOInterface &aKEMO, const TKEMOAttributeList &aAttributes);

// Every substance of the library with its attribute list, in the library's order.
QList<TKEMOAttributeList> KEMOSubstanceAttributeLists(TKEMOInterface &aKEMO);

// "%s (%s)" of code and name, or "%s INCOMPLETE (%s)".
QString KEMOSubstanceDisplayText(const TKEMOAttributeList &aAttributes, bool aComplete);

// One entry of a substance picker (the editors and the wizards): the GUID and the display text,
// incomplete only by the library's true text.
struct TKEMOSubstanceEntry {
    QString GUID;
    QString Text;
};
QList<TKEMOSubstanceEntry> KEMOSubstancePickerEntries(TKEMOInterface &aKEMO);

// The entry a picker shows while the list is fetched.
inline const QString KEMOLoadingEntry = QStringLiteral("Loading...");

enum class TParentPlacement {
    ppInsertWhenMissing, // input-file sections: the parent keeps its sorted place when listed
    ppAlwaysFirst        // graph windows: the parent is always inserted at the front
};

// The parent's metabolites (compartment 1) sorted case-insensitively without
// repeats, with the parent placed as asked.
QStringList KEMOCompoundList(TKEMOInterface &aKEMO, const QString &aParentGUID, TParentPlacement aPlacement);

// aWantedCode when the library does not know it, otherwise "%s_%d" with the
// first free counter, the base shortened so the whole is at most 15 characters.
QString KEMOUniqueSubstanceCode(TKEMOInterface &aKEMO, const QString &aWantedCode);

// What the checksum reconciliation after the library's editor does with one run.
enum class TRunSubstanceCheck {
    rcUnchanged,       // nothing to do
    rcNoSubstance,     // no substance chosen: reset the results, clear the checksum
    rcSubstanceGone,   // the library no longer knows it: reset the results, clear GUID and checksum
    rcChecksumChanged, // its data changed: reset the results, store Checksum
};

struct TRunSubstanceVerdict {
    TRunSubstanceCheck Check;
    QString Checksum; // the library's checksum now (rcChecksumChanged and rcUnchanged)
};

// The library's checksum of each substance asked so far (nothing for one it no
// longer knows): a walk over many runs asks the library once per substance.
using TKEMOChecksumCache = QHash<QString, std::optional<QString>>;

TRunSubstanceVerdict KEMOCheckRunSubstance(TKEMOInterface &aKEMO, const QString &aSubstanceGUID,
                                           const QString &aStoredChecksum,
                                           TKEMOChecksumCache *aCache = nullptr);
