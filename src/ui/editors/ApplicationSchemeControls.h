#pragma once
// The application-scheme editor's access rules (ApplicationSchemeAccess) put
// onto its controls: the scheme's fields and "Copy", each detail's "Copy",
// navigator and fields, and the parameter labels and edits of the current
// row's application type. Both detail groups have controls of the same
// names (type, dosage, parameters); they are found inside their own group.

class TEditorAccess;

void ApplyApplicationSchemeAccess(TEditorAccess &aAccess);
