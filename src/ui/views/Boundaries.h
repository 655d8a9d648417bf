#pragma once
// The lower-boundary view of the current location: the description of the
// location's lower-boundary option (read-only) and one page per option with
// its inputs. It opens on the page of the location's LBONAMECODE (any case);
// every page stays reachable. Changing the page posts the pending edits of
// the page left; closing posts those of all seven tables.
//
//   ShowBoundaries(dm, this); // after posting the location

#include "PagedDataView.h"

class TfrmBoundaries : public TfrmPagedDataView
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 360;

    explicit TfrmBoundaries(TdmVados &aDM, QWidget *aParent = nullptr);
};

// Opens the view modally on the data module's current location.
void ShowBoundaries(TdmVados &aDM, QWidget *aParent);
