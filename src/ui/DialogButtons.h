#pragma once
// The "OK" (default) and "Cancel" buttons of a dialog, named btnOK and
// btnCancel, accepting and rejecting it.

#include <QDialogButtonBox>

class QDialog;

QDialogButtonBox *OKCancelButtons(QDialog &aDialog);
