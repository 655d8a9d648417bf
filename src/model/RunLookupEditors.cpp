/*
 * Moves a lookup table to the entry whose code the current run holds. RunLookupEditorInfo names
 * the table, the key column and the error text for each editor, and LocateRunCode does the work
 * for both public functions, which differ only in whether an empty code is accepted.
 */
#include "RunLookupEditors.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "RunSelection.h"

#include <QHash>

const TRunLookupEditorInfo &RunLookupEditorInfo(TRunLookupEditor aEditor)
{
    using E = TRunLookupEditor;
    static const QHash<E, TRunLookupEditorInfo> editors = {
        {E::leLocations, {"LOCATIONS", "LOCATIONCODE", "02715CD8-8831-479F-8A3C-B499D45BC97E"}},
        {E::leCropCalendars,
         {"CULTIVATIONSEQUENCES", "CULTIVATIONSEQUENCECODE", "BD80DC2C-8BA7-443B-9A80-42F3E2C4E9E0"}},
        {E::leIrrigationSchemes,
         {"IRRIGATIONSCHEMES", "IRRIGATIONSCHEMECODE", "68F0267D-1AD2-43F1-8271-85CD8B4F63ED"}},
        {E::leTillageSchemes,
         {"TILLAGESCHEMES", "TILLAGESCHEMECODE", "763FB06B-6327-46D5-A3BE-34CFC386D481"}},
        {E::leApplicationSchemes,
         {"APPLICATIONSCHEMES", "APPLICATIONSCHEMECODE", "852B0627-47E4-4697-828F-668DCC2FA773"}},
        {E::leDepositionSchemes,
         {"DEPOSITIONSCHEMES", "DEPOSITIONSCHEMECODE", "33230E3A-2F47-4249-AAEB-F50A7B13DE7E"}},
    };
    // The result of find is used without a test for the end, so a new enumerator needs its entry
    // in the table above.
    return editors.find(aEditor).value();
}

namespace
{

void LocateRunCode(TdmVados &aDM, TRunLookupEditor aEditor, bool aCodeRequired)
{
    // Comes first, so that the code read below is that of the run after its pending edit was dealt
    // with.
    PostRunsIfEditing(aDM);
    const TRunLookupEditorInfo &editor = RunLookupEditorInfo(aEditor);
    TTableDataset &lookup = aDM.Table(editor.Table);
    aDM.OpenOrRefresh(lookup);
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    // A closed or empty runs table gives a null code, which counts as empty in the next test; when
    // a code is required it goes on to Locate.
    const QVariant code = runs.Active() && !runs.IsEmpty() ? runs.Value(editor.KeyColumn) : QVariant();
    if (!aCodeRequired && code.toString().isEmpty())
        return;
    if (!lookup.Locate(editor.KeyColumn, code))
        RaiseInternalError(editor.InternalErrorGuid);
}

} // namespace

void LocateRunLookupEntry(TdmVados &aDM, TRunLookupEditor aEditor)
{
    LocateRunCode(aDM, aEditor, true);
}

void LocateRunLookupEntryIfSet(TdmVados &aDM, TRunLookupEditor aEditor)
{
    LocateRunCode(aDM, aEditor, false);
}
