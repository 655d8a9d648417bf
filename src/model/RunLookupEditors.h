#pragma once
// Where the scheme editors of the run editor ("..." buttons and the Edit
// menu) open: the lookup table positioned on the current run's code, so that
// the editor opens on the run's own entry. A code the table does not hold is
// an internal error with the editor's own text.
//
//   LocateRunLookupEntry(dm, TRunLookupEditor::leLocations);  // then open the editor

#include <QString>

class TdmVados;

enum class TRunLookupEditor {
    leLocations,
    leCropCalendars,
    leIrrigationSchemes,
    leTillageSchemes,
    leApplicationSchemes,
    leDepositionSchemes,
};

struct TRunLookupEditorInfo {
    QString Table;
    QString KeyColumn; // in the lookup table and in the run
    QString InternalErrorGuid;
};

const TRunLookupEditorInfo &RunLookupEditorInfo(TRunLookupEditor aEditor);

// Posts a pending run edit (the data module may ask), then moves the editor's
// lookup table to the current run's code.
void LocateRunLookupEntry(TdmVados &aDM, TRunLookupEditor aEditor);
// The same for the Edit menu, which is also offered for a run that has no code
// in that column (or while no run is current): the table then stays where it is.
void LocateRunLookupEntryIfSet(TdmVados &aDM, TRunLookupEditor aEditor);
