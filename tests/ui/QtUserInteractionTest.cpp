// The Qt implementation of the user-interaction interface, offscreen.

#include "ModalDriver.h"
#include "QtUserInterfaceServices.h"

#include <QFileDialog>
#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Checks the Qt dialogs behind UserInteraction() by letting them really open and answering them
// from code. Each test first puts up a services object. The first two register a WhenModal handler
// before each blocking call, so that it can read and close the dialog while the call waits. The
// progress dialog does not block, so the last test looks it up among the owner's children.
TEST(QtUserInteraction, MessagesShowLineBreaksAndAnswerWithTheButtonPressed)
{
    struct TCase {
        const char *Name;
        TMessageButtons Buttons;
        std::function<void(QMessageBox *)> Act;
        TMessageButton Expected;
    };
    const QList<TCase> cases = {
        {"No pressed", mbYes | mbNo, [](QMessageBox *aBox) { aBox->button(QMessageBox::No)->click(); }, mbNo},
        {"Enter takes the default", mbOK | mbCancel,
         [](QMessageBox *aBox) { QTest::keyClick(aBox, Qt::Key_Return); }, mbOK},
        {"Escape cancels", mbYes | mbNo | mbCancel,
         [](QMessageBox *aBox) { QTest::keyClick(aBox, Qt::Key_Escape); }, mbCancel},
    };
    TQtUserInterfaceServices services;
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        QString shown;
        WhenModal<QMessageBox>([&](QMessageBox *aBox) {
            shown = aBox->text();
            item.Act(aBox);
        });
        // "\r\n" has to count as one break and a lone "\r" as one too: "\r\n\r\n" is shown as
        // "\n\n", "\r" as "\n". Passing mbNone names no default button, yet Enter must still give
        // OK in the second case.
        const TMessageButton answer = UserInteraction().ShowMessage(
            TMessageKind::mkConfirmation, QStringLiteral("First line\r\n\r\nsecond\rthird"), item.Buttons,
            mbNone);
        EXPECT_EQ(answer, item.Expected);
        EXPECT_EQ(shown, QStringLiteral("First line\n\nsecond\nthird"));
    }
}

TEST(QtUserInteraction, TheSaveDialogAddsTheDefaultExtensionAndTheBusyCursorNests)
{
    TQtUserInterfaceServices services;
    QTemporaryDir dir;
    QString caption;
    WhenModal<QFileDialog>([&](QFileDialog *aDialog) {
        caption = aDialog->windowTitle();
        aDialog->selectFile(dir.filePath(QStringLiteral("Mine")));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // through the base still runs the file dialog's version.
        static_cast<QDialog *>(aDialog)->accept(); // as the dialog's own Save button does
    });
    TFileDialogRequest request;
    request.Caption = QStringLiteral("Save \"TRAXOVADOS\" database file as");
    request.Filter = QStringLiteral("Firebird files (*.fdb);;All files (*)");
    request.InitialDir = dir.path();
    request.DefaultExt = QStringLiteral("fdb");
    EXPECT_EQ(UserInteraction().ChooseSaveFile(request), dir.filePath(QStringLiteral("Mine.fdb")));
    EXPECT_EQ(caption, request.Caption);

    WhenModal<QFileDialog>([](QFileDialog *aDialog) { aDialog->reject(); });
    EXPECT_EQ(UserInteraction().ChooseOpenFile(request), QString());

    {
        TBusyCursor outer;
        TBusyCursor inner;
        // Two overlapping busy cursors must be undone as often as they were set, or the check
        // after the block would still find an override cursor.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtUserInteraction, TheProgressCancelButtonStopsTheNextStep)
{
    TQtUserInterfaceServices services;
    QWidget owner;
    owner.show();
    // Makes the owner the active window; the progress dialog is expected as its child below.
    QApplication::setActiveWindow(&owner);
    UserInteraction().ProgressStart(QStringLiteral("Writing input files"), 3);
    EXPECT_TRUE(UserInteraction().ProgressStep(0));
    auto *progress = owner.findChild<QProgressDialog *>();
    ASSERT_NE(progress, nullptr);
    auto *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    EXPECT_FALSE(UserInteraction().ProgressStep(1));
    UserInteraction().ProgressFinish();
    EXPECT_EQ(owner.findChild<QProgressDialog *>(), nullptr);
}
