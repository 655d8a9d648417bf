#pragma once
// The "OK" (default) and "Cancel" buttons of a dialog, named btnOK and
// btnCancel, accepting and rejecting it; or its one "&Close" button.

#include <QDialogButtonBox>

class QDialog;

QDialogButtonBox *OKCancelButtons(QDialog &aDialog);

// "OK", named btnOK, that accepts the dialog, and "&Help", named btnHelp,
// disabled: the editors' pair.
QDialogButtonBox *OKHelpButtons(QDialog &aDialog);

// One default button "&Close", named btnClose, that accepts the dialog.
QDialogButtonBox *CloseButton(QDialog &aDialog);
