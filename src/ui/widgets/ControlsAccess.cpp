/*
 * Puts a widget into one of the access states by finding its kind and calling that kind's rule.
 * SetControlAccess tests the widget's type and hands it to a Set...Access helper, which changes
 * visibility, enabled or read-only state, and colours or caption where the kind has them. A
 * combination without a rule ends in Unsupported, which throws. The state itself is not stored,
 * except that a link label carries a named child filter, which the next call on that label finds
 * and deletes.
 */
#include "ControlsAccess.h"

#include "Exceptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace
{

const QColor ReadOnlyBackground(234, 234, 234);
const QColor ReadOnlyText(96, 96, 96);
const QColor AttentionBackground(255, 136, 136);
const QColor LinkText(Qt::blue);
const QString RequiredMark = QStringLiteral("*");
const char *const LinkFilterName = "linkHandlers";

// The click and hover handlers of a label in caLink; removed with the next state.
class TLinkFilter : public QObject
{
public:
    // The label owns the filter, so it goes with the label at the latest. The object name is what
    // lets SetLabelAccess find and delete it earlier.
    TLinkFilter(QLabel *aLabel, TLinkHandlers aHandlers) : QObject(aLabel), FHandlers(std::move(aHandlers))
    {
        setObjectName(QLatin1String(LinkFilterName));
        aLabel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        switch (aEvent->type()) {
        case QEvent::MouseButtonRelease:
            FHandlers.Click();
            // The release is consumed here and does not reach the label, whereas Enter and Leave
            // are passed on after their handlers have run. The button is not examined, so any
            // mouse button counts as a click.
            return true;
        case QEvent::Enter:
            FHandlers.Enter();
            break;
        case QEvent::Leave:
            FHandlers.Leave();
            break;
        default:
            break;
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    TLinkHandlers FHandlers;
};

void SetColours(QWidget *aControl, const QColor &aBackground, const QColor &aText)
{
    // Starts from the control's own palette, so the other roles keep their colours. setColor
    // without a colour group sets active, inactive and disabled alike, which is why a disabled
    // combo box shows the chosen colours too.
    QPalette palette = aControl->palette();
    palette.setColor(QPalette::Base, aBackground);
    palette.setColor(QPalette::Text, aText);
    palette.setColor(QPalette::ButtonText, aText);
    aControl->setPalette(palette);
}

// Captions (labels, group titles): the text colour only, so nothing spills over to the children.
void SetCaptionColour(QWidget *aControl, const QColor &aText)
{
    QPalette palette = aControl->palette();
    palette.setColor(QPalette::WindowText, aText);
    aControl->setPalette(palette);
}

QString WithoutRequiredMark(QString aCaption)
{
    // Removes every trailing mark, so "Depth**" becomes "Depth". The caption is a by-value copy,
    // and the caller's text stays as it was.
    while (aCaption.endsWith(RequiredMark))
        aCaption.chop(1);
    return aCaption;
}

QString CaptionFor(const QString &aCaption, TControlAccess aAccess)
{
    // Stripping before appending keeps repeated calls from piling up marks: "Depth*" becomes
    // "Depth" and then "Depth*" again.
    const QString plain = WithoutRequiredMark(aCaption);
    return aAccess == TControlAccess::caRequired ? plain + RequiredMark : plain;
}

// Being noreturn, it can close the helpers below: a state that breaks out of their switch ends
// here. The GUID tells which kind of control refused the state.
[[noreturn]] void Unsupported(const char *aGuid)
{
    throw ETraxoError(QStringLiteral("Internal error GUID=") + QLatin1String(aGuid));
}

void SetLabelAccess(QLabel *aLabel, TControlAccess aAccess, const TLinkHandlers &aLink)
{
    // Has to come before the switch. Without it a second caLink call would add another filter and
    // each click would run the handlers twice. Deleting the null result is harmless when there was
    // no link.
    delete aLabel->findChild<QObject *>(QLatin1String(LinkFilterName), Qt::FindDirectChildrenOnly);
    aLabel->unsetCursor();
    switch (aAccess) {
    case TControlAccess::caHidden:
        aLabel->hide();
        return;
    case TControlAccess::caReadOnly:
    case TControlAccess::caEditable:
    case TControlAccess::caRequired:
        aLabel->setText(CaptionFor(aLabel->text(), aAccess));
        aLabel->setEnabled(aAccess != TControlAccess::caReadOnly);
        SetCaptionColour(aLabel, aAccess == TControlAccess::caReadOnly ? ReadOnlyText : QColor(Qt::black));
        aLabel->show();
        return;
    case TControlAccess::caLink:
        // TLinkFilter calls its handlers without testing them, and an empty std::function throws
        // when called, so an incomplete set is turned away before the filter is created.
        if (!aLink.Click || !aLink.Enter || !aLink.Leave)
            Unsupported("{5B0B7C2E-3F4A-4D61-9E1A-2C8B7D4E6F10}");
        SetCaptionColour(aLabel, LinkText);
        aLabel->setEnabled(true);
        aLabel->setCursor(Qt::PointingHandCursor);
        new TLinkFilter(aLabel, aLink);
        aLabel->show();
        return;
    case TControlAccess::caAttention:
        break;
    }
    Unsupported("{5B0B7C2E-3F4A-4D61-9E1A-2C8B7D4E6F10}");
}

// A template because QLineEdit and QPlainTextEdit both have setReadOnly but share no base class
// that declares it. Required and link states are refused: the mark belongs on the label or group
// caption, not in the edit's text.
template <typename TEdit> void SetEditAccess(TEdit *aEdit, TControlAccess aAccess)
{
    switch (aAccess) {
    case TControlAccess::caHidden:
        // Only visibility changes; the read-only flag and colours stay as they were until a
        // visible state sets them again.
        aEdit->hide();
        return;
    case TControlAccess::caReadOnly:
    case TControlAccess::caEditable:
    case TControlAccess::caAttention: {
        const bool readOnly = aAccess == TControlAccess::caReadOnly;
        aEdit->setReadOnly(readOnly);
        SetColours(aEdit,
                   readOnly                                 ? ReadOnlyBackground
                   : aAccess == TControlAccess::caAttention ? AttentionBackground
                                                            : QColor(Qt::white),
                   readOnly ? ReadOnlyText : QColor(Qt::black));
        aEdit->show();
        return;
    }
    case TControlAccess::caRequired:
    case TControlAccess::caLink:
        break;
    }
    Unsupported("{9D3E61A4-0B7C-4F2D-8A55-6E1C3B9F7A22}");
}

void SetComboAccess(QComboBox *aBox, TControlAccess aAccess)
{
    switch (aAccess) {
    case TControlAccess::caHidden:
        aBox->hide();
        return;
    case TControlAccess::caReadOnly:
    case TControlAccess::caEditable: {
        const bool readOnly = aAccess == TControlAccess::caReadOnly;
        // QComboBox has no read-only mode, so read-only means disabled here, and the list cannot
        // be opened.
        aBox->setEnabled(!readOnly);
        SetColours(aBox, readOnly ? ReadOnlyBackground : QColor(Qt::white),
                   readOnly ? ReadOnlyText : QColor(Qt::black));
        aBox->show();
        return;
    }
    default:
        break;
    }
    Unsupported("{2F8A0D3B-61E4-4C7A-B9D2-7A4E5C1F0B33}");
}

// Affects the frame's visibility and caption only. The group is not disabled in read-only state,
// so the controls inside need their own SetControlAccess calls.
void SetGroupAccess(QGroupBox *aGroup, TControlAccess aAccess)
{
    switch (aAccess) {
    case TControlAccess::caHidden:
        aGroup->hide();
        return;
    case TControlAccess::caReadOnly:
        SetCaptionColour(aGroup, ReadOnlyText);
        aGroup->show();
        return;
    case TControlAccess::caEditable:
    case TControlAccess::caRequired:
        aGroup->setTitle(CaptionFor(aGroup->title(), aAccess));
        SetCaptionColour(aGroup, Qt::black);
        aGroup->show();
        return;
    default:
        break;
    }
    Unsupported("{C4A71E58-2D0B-4B96-8F3E-0D6B2A9C5E44}");
}

// Buttons, check boxes, radio buttons and navigators: enabled or not.
void SetSwitchAccess(QWidget *aControl, TControlAccess aAccess, const char *aGuid)
{
    switch (aAccess) {
    case TControlAccess::caHidden:
        // True for radio buttons and for widgets that are no buttons at all. A push button or
        // check box fails both tests and keeps its enabled state while hidden.
        if (qobject_cast<QRadioButton *>(aControl) || !qobject_cast<QAbstractButton *>(aControl))
            aControl->setEnabled(false);
        aControl->hide();
        return;
    case TControlAccess::caReadOnly:
    case TControlAccess::caEditable:
    case TControlAccess::caAttention:
        aControl->setEnabled(aAccess != TControlAccess::caReadOnly);
        aControl->show();
        return;
    default:
        break;
    }
    // The caller passes the GUID because this function serves two kinds, buttons and other
    // widgets, which report different ones.
    Unsupported(aGuid);
}

} // namespace

void SetControlAccess(QWidget *aControl, TControlAccess aAccess, const TLinkHandlers &aLink)
{
    // The first matching cast decides. aLink is used for labels only, and a widget that matches no
    // cast is treated as a switch with its own GUID. aControl must not be null, since all the
    // casts would fail and the last branch would dereference it.
    if (auto *label = qobject_cast<QLabel *>(aControl))
        SetLabelAccess(label, aAccess, aLink);
    else if (auto *edit = qobject_cast<QLineEdit *>(aControl))
        SetEditAccess(edit, aAccess);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(aControl))
        SetEditAccess(memo, aAccess);
    else if (auto *box = qobject_cast<QComboBox *>(aControl))
        SetComboAccess(box, aAccess);
    else if (auto *group = qobject_cast<QGroupBox *>(aControl))
        SetGroupAccess(group, aAccess);
    else if (qobject_cast<QAbstractButton *>(aControl))
        SetSwitchAccess(aControl, aAccess, "{7E2B9F41-5C0D-4A83-9B6E-3F1D8C2A7B55}");
    else
        SetSwitchAccess(aControl, aAccess, "{0A6D3C92-8E1F-4B57-A4C0-9B2E6D7F1C66}");
}
