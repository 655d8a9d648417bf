// The access states of controls: captions with "*" once, colours of the
// read-only and attention states, link labels with their handlers, and the
// internal error for a state a control kind does not support.

#include "ControlsAccess.h"
#include "DatasetNavigator.h"
#include "Exceptions.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

// Puts bare Qt widgets through SetControlAccess and reads the result back from their ordinary
// properties: text, palette, cursor, read-only and enabled flags. No database or window is
// involved. Several tests apply a second state to the same widget, because a state must also undo
// what the one before it left behind. The last test covers the combinations that are refused with
// an exception.
TEST(ControlsAccessTest, RequiredCaptionsCarryOneStarThatOtherStatesRemove)
{
    QLabel label(QStringLiteral("Code:"));
    QGroupBox group(QStringLiteral(" Edit "));
    for (QWidget *control : {static_cast<QWidget *>(&label), static_cast<QWidget *>(&group)}) {
        // Applied twice on purpose: a caption that simply gained a star per call would end as
        // "Code:**".
        SetControlAccess(control, TControlAccess::caRequired);
        SetControlAccess(control, TControlAccess::caRequired);
    }
    EXPECT_EQ(label.text(), "Code:*");
    EXPECT_EQ(group.title(), " Edit *");
    // Two different states follow the required one, to show that the star goes whichever comes
    // next; for a label, read-only also means disabled and grey.
    SetControlAccess(&label, TControlAccess::caReadOnly);
    SetControlAccess(&group, TControlAccess::caEditable);
    EXPECT_EQ(label.text(), "Code:");
    EXPECT_FALSE(label.isEnabled());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(96, 96, 96));
    EXPECT_EQ(group.title(), " Edit ");
}

TEST(ControlsAccessTest, EditsShowTheirStateInTheirColours)
{
    struct TCase {
        TControlAccess Access;
        bool ReadOnly;
        QColor Background;
    } cases[] = {
        {TControlAccess::caReadOnly, true, QColor(234, 234, 234)},
        {TControlAccess::caEditable, false, QColor(Qt::white)},
        {TControlAccess::caAttention, false, QColor(255, 136, 136)},
    };
    QLineEdit edit;
    // One edit passes through the states in this order, so caEditable has to clear the read-only
    // flag and the grey background set just before it.
    for (const TCase &state : cases) {
        SetControlAccess(&edit, state.Access);
        EXPECT_EQ(edit.isReadOnly(), state.ReadOnly);
        EXPECT_EQ(edit.palette().color(QPalette::Base), state.Background);
    }
}

TEST(ControlsAccessTest, LinkLabelCallsItsHandlersUntilItsStateChanges)
{
    QLabel label(QStringLiteral("Soil profile"));
    int clicks = 0;
    SetControlAccess(&label, TControlAccess::caLink, {[&]() { ++clicks; }, []() {}, []() {}});
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    const auto click = [&]() {
        // Only a button release is sent, with no press before it, so the link must react to the
        // release alone. sendEvent delivers it at once, and the counter can be checked right after
        // the call.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&label, &release);
    };
    click();
    EXPECT_EQ(clicks, 1);
    SetControlAccess(&label, TControlAccess::caEditable);
    click();
    EXPECT_EQ(clicks, 1) << "the earlier link's handlers are gone";
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}

TEST(ControlsAccessTest, UnsupportedStatesAreInternalErrors)
{
    QLabel label;
    QLineEdit edit;
    QComboBox box;
    QPushButton button;
    QRadioButton radio;
    // The label's caLink is refused here because no handlers are passed; with handlers the same
    // state is valid, as the link test shows.
    const struct {
        QWidget *Control;
        TControlAccess Access;
    } unsupported[] = {
        {&label, TControlAccess::caAttention}, {&label, TControlAccess::caLink}, // no handlers
        {&edit, TControlAccess::caRequired},   {&edit, TControlAccess::caLink},
        {&box, TControlAccess::caAttention},   {&box, TControlAccess::caRequired},
        {&button, TControlAccess::caLink},     {&radio, TControlAccess::caRequired},
    };
    for (const auto &state : unsupported) {
        SCOPED_TRACE(state.Control->metaObject()->className());
        // Caught by hand rather than with EXPECT_THROW, so that the start of the message can be
        // checked too. ADD_FAILURE does not end the test, so the remaining pairs still run.
        try {
            SetControlAccess(state.Control, state.Access);
            ADD_FAILURE() << "accepted";
        } catch (const ETraxoError &error) {
            EXPECT_TRUE(error.message().startsWith(QLatin1String("Internal error GUID=")))
                << error.message().toStdString();
        }
    }
    SetControlAccess(&radio, TControlAccess::caHidden);
    EXPECT_FALSE(radio.isEnabled()) << "a hidden radio button is also disabled";
}
