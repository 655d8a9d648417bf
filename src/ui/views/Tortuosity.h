#pragma once
// The relative-diffusion view of the current soil profile: the profile's
// selected model (TORTNAMECODE, read-only) and one page per model with its
// parameters (Millington and Quirk, Troeh, Currie). It opens on the page of
// the selected model; every page stays editable. Changing the page and
// closing post the pending edits of the three tables.
//
//   ShowTortuosity(dm, this); // after posting the profile and locating it

#include "PagedDataView.h"

class TfrmTortuosity : public TfrmPagedDataView
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 332;

    explicit TfrmTortuosity(TdmVados &aDM, QWidget *aParent = nullptr);
};

// Opens the view modally on the data module's current soil profile.
void ShowTortuosity(TdmVados &aDM, QWidget *aParent);
