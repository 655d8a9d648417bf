#pragma once
// The access levels of controls: hidden; read-only (shown, not editable or
// disabled, light grey background and dark grey text); editable.

class QWidget;

enum class TControlAccess { caHidden, caReadOnly, caEditable };

void SetControlAccess(QWidget *aControl, TControlAccess aAccess);
