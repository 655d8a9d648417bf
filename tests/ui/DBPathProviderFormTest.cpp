// The choice dialog shown when the remembered database cannot be used.

#include "DBPathProviderForm.h"
#include "ModalDriver.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Looks up by object name and gives null when the form has no such button. The tests use the
// result without a check, so the names must match those set in the form.
QPushButton *Button(QWidget *aForm, const char *aName)
{
    return aForm->findChild<QPushButton *>(QLatin1String(aName));
}

QRadioButton *Radio(QWidget *aForm, const char *aName)
{
    return aForm->findChild<QRadioButton *>(QLatin1String(aName));
}

} // namespace

TEST(DBPathProviderForm, ListsItsOptionsWithTheFirstChosenAndOKOnlyWithAChoice)
{
    for (const bool fromTemplate : {true, false}) {
        SCOPED_TRACE(fromTemplate ? "template exists" : "no template");
        TfrmDBPathProvider form;
        form.SetNewFileFromTemplate(fromTemplate);
        // The carriage return in the message must come out as a line break in the memo, which is
        // why the expected text below has \n in its place.
        form.SetMessage(QStringLiteral("File \"x.fdb\" does not exist.\rTry again."));
        form.show();

        EXPECT_EQ(form.findChild<QGroupBox *>(QStringLiteral("rgOptions"))->title(),
                  QStringLiteral(" Choose an option "));
        EXPECT_EQ(Radio(&form, "rbCreateNew")->text(),
                  fromTemplate
                      ? QStringLiteral("Create a new database file...")
                      : QStringLiteral("Create a new database file based on a copy of an existing one..."));
        EXPECT_EQ(Radio(&form, "rbBrowse")->text(),
                  QStringLiteral("Browse for an existing database file..."));
        EXPECT_EQ(form.ItemIndex(), 0);
        const auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("memMessage"));
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("File \"x.fdb\" does not exist.\nTry again."));
        EXPECT_TRUE(Button(&form, "btnOK")->isEnabled());

        // Index -1 means no option is chosen, and OK must follow that state at once. Clicking the
        // second radio button then gives index 1 and enables OK again.
        form.SetItemIndex(-1);
        EXPECT_EQ(form.ItemIndex(), -1);
        EXPECT_FALSE(Button(&form, "btnOK")->isEnabled());
        QTest::mouseClick(Radio(&form, "rbBrowse"), Qt::LeftButton);
        EXPECT_EQ(form.ItemIndex(), 1);
        EXPECT_TRUE(Button(&form, "btnOK")->isEnabled());
    }
}

TEST(DBPathProviderForm, OKGivesTheChosenOptionEverythingElseCancels)
{
    // Each case pairs a user action with the option it must give. An action has to close the
    // dialog, since Choose does not return before that.
    struct TCase {
        const char *Name;
        std::function<void(TfrmDBPathProvider *)> Act;
        TDBPathOption Expected;
    };
    // The first case touches no radio button, so it relies on index 0 being preset and expects
    // poCreateNew. The second moves to index 1 before OK and expects poBrowse.
    const QList<TCase> cases = {
        {"OK on the first option",
         [](TfrmDBPathProvider *aForm) { QTest::mouseClick(Button(aForm, "btnOK"), Qt::LeftButton); },
         TDBPathOption::poCreateNew},
        {"OK on the second option",
         [](TfrmDBPathProvider *aForm) {
             QTest::mouseClick(Radio(aForm, "rbBrowse"), Qt::LeftButton);
             QTest::mouseClick(Button(aForm, "btnOK"), Qt::LeftButton);
         },
         TDBPathOption::poBrowse},
        {"Cancel",
         [](TfrmDBPathProvider *aForm) { QTest::mouseClick(Button(aForm, "btnCancel"), Qt::LeftButton); },
         TDBPathOption::poCancel},
        {"Escape", [](TfrmDBPathProvider *aForm) { QTest::keyClick(aForm, Qt::Key_Escape); },
         TDBPathOption::poCancel},
        {"close button", [](TfrmDBPathProvider *aForm) { aForm->close(); }, TDBPathOption::poCancel},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        QString caption;
        // Registered before Choose, which shows the dialog and blocks. The caption is copied here
        // because the form is within reach only while the dialog is open.
        WhenModal<TfrmDBPathProvider>([&](TfrmDBPathProvider *aForm) {
            caption = aForm->windowTitle();
            item.Act(aForm);
        });
        TQtDBPathChoice choice;
        const TDBPathOption option =
            choice.Choose({QStringLiteral("First time use..."), QStringLiteral("No database yet."), true});
        EXPECT_EQ(option, item.Expected);
        // The caption given as the first member of the request must arrive unchanged as the window
        // title.
        EXPECT_EQ(caption, QStringLiteral("First time use..."));
    }
}
