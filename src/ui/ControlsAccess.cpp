/*
 * Applies one of three access levels to a single control. The control's type decides how: line
 * edits and memos turn read-only so that their text can still be selected, combo boxes are
 * disabled because they have no read-only mode, and other widgets are simply enabled or disabled.
 * Visibility is set first and independently of the type.
 */
#include "ControlsAccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{

const QColor ReadOnlyBackground(234, 234, 234);
const QColor ReadOnlyText(96, 96, 96);

void SetColours(QWidget *aControl, bool aReadOnly)
{
    // Starts from the control's own palette so that the colour roles not set here stay as they
    // are.
    QPalette palette = aControl->palette();
    palette.setColor(QPalette::Base, aReadOnly ? ReadOnlyBackground : QColor(Qt::white));
    palette.setColor(QPalette::Text, aReadOnly ? ReadOnlyText : QColor(Qt::black));
    aControl->setPalette(palette);
}

} // namespace

void SetControlAccess(QWidget *aControl, TControlAccess aAccess)
{
    aControl->setVisible(aAccess != TControlAccess::caHidden);
    // A hidden control counts as not read-only here, so a hidden edit gets the white background.
    const bool readOnly = aAccess == TControlAccess::caReadOnly;
    if (auto *edit = qobject_cast<QLineEdit *>(aControl)) {
        edit->setReadOnly(readOnly);
        SetColours(edit, readOnly);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(aControl)) {
        memo->setReadOnly(readOnly);
        SetColours(memo, readOnly);
    } else if (auto *combo = qobject_cast<QComboBox *>(aControl)) {
        combo->setEnabled(!readOnly);
        SetColours(combo, readOnly);
    } else {
        aControl->setEnabled(aAccess == TControlAccess::caEditable);
    }
}
