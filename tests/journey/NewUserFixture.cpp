/*
 * Gives a test the program as a first-time user meets it and drives its main window with clicks
 * and keys. SetUp prepares empty per-user folders, settings and the database forms; StartProgram
 * then makes FWindow, which the clicking and querying helpers need until EndProgram destroys it. A
 * click that opens a modal window returns only once that window is gone, so the handler
 * (WhenWindow) or the queued answer (FUi) has to be in place before the click. Results are read
 * back with SQL through the window, and message boxes through FUi.
 */
#include "NewUserFixture.h"

#include "DBPathProviderForm.h"
#include "DBUpdateLogForm.h"
#include "DataModule.h"
#include "DesktopStart.h"
#include "KEMOInterface.h"
#include "KEMORegistry.h"
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "VersionInfo.h"
#include "WindowPictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace
{

// Selects the entries of aList with these texts (each must be there).
void SelectTexts(QListWidget *aList, const QStringList &aTexts)
{
    aList->clearSelection();
    for (const QString &text : aTexts) {
        const auto items = aList->findItems(text, Qt::MatchExactly);
        // Exactly one match: a text that occurs twice fails as well as a missing one. The
        // assertion leaves only this helper, so the caller carries on with what is selected so
        // far.
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setSelected(true);
    }
}

// The Qt form of the database choice, as the program installs it.
TQtDBPathChoice &PathChoice()
{
    // Built at the first call and kept until the test program ends, so it outlives the FForms of
    // each test that uses it.
    static TQtDBPathChoice choice;
    return choice;
}

} // namespace

void NewUserTest::SetUp()
{
    // Nothing of an earlier user: empty folders for everything a desktop
    // program reads or writes per user, and no remembered setting.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        FEnvironment.push_back(std::make_unique<TScopedEnv>(
            name, FHome.MakeDir(QString::fromLatin1(name).toLower()).toLocal8Bit()));
    // No browser or desktop opener either: pages are read in the program.
    FEnvironment.push_back(std::make_unique<TScopedEnv>("PATH", FHome.MakeDir("bin").toLocal8Bit()));
    FEnvironment.push_back(
        std::make_unique<TScopedEnv>("XDG_RUNTIME_DIR", FHome.MakeDir("run").toLocal8Bit()));
    // The runtime folder must belong to its user alone (mode 0700); Qt warns about wider
    // permissions.
    QFile::setPermissions(FHome.FilePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QString &application : {QStringLiteral("TRAXOVADOS555"), QStringLiteral("KEMO")}) {
        QSettings(QSettings::UserScope, QStringLiteral("Terrasim"), application).clear();
        QSettings(QSettings::SystemScope, QStringLiteral("Terrasim"), application).clear();
    }
    FTemporaryFolder = std::make_unique<TProgramTmpDirScope>();
    // The log form's parent is looked up when the factory is called, so it is the window active at
    // that moment.
    FForms = std::make_unique<TScopedDBForms>(PathChoice(), []() -> std::unique_ptr<IDBUpdateLog> {
        return std::make_unique<TfrmDBUpdateLog>(QApplication::activeWindow());
    });
    QDir::setCurrent(FHome.Path());
}

void NewUserTest::TearDown()
{
    // The program ends first, while the forms and the temporary folder it was started with still
    // exist. If the test has already ended it, this does nothing.
    EndProgram();
    FForms.reset();
    FTemporaryFolder.reset();
}

TfrmMain &NewUserTest::StartProgram()
{
    // The test program sits in a folder laid out like the program's own.
    FWindow = StartDesktopProgram(QCoreApplication::applicationDirPath());
    if (!FWindow) {
        ADD_FAILURE() << "the program did not start: " << FUi.MessageTexts().join(" | ").toStdString();
        // A reference cannot stand for a missing window, so an exception ends the test here.
        throw std::runtime_error("no main window");
    }
    FWindow->resize(1280, 800);
    FWindow->show();
    // At most 500 waits of 10 ms, about five seconds; the waits also process the events that
    // activation depends on.
    for (int i = 0; i < 500 && !FWindow->FormActivated(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(FWindow->FormActivated());
    return *FWindow;
}

TfrmMain &NewUserTest::StartWithNewDatabase(const QString &aPath)
{
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QString caption;
    // The choice appears while the program starts, so its handler and the file name are set up
    // before StartProgram. If it never appears, caption stays empty and the check below fails.
    WhenWindow(QStringLiteral("frmDBPathProvider"), [&](QDialog *aChoice) {
        caption = aChoice->windowTitle();
        Picture(aChoice, QStringLiteral("01-first-time-use"));
        QTest::mouseClick(Child<QRadioButton>(aChoice, "rbCreateNew"), Qt::LeftButton);
        ClickIn(aChoice, "btnOK");
    });
    FUi.QueueFile(aPath);
    TfrmMain &window = StartProgram();
    EXPECT_EQ(caption, QStringLiteral("First time use..."));
    return window;
}

void NewUserTest::GenerateRuns(const QStringList &aCropCodes, const QStringList &aLocationCodes,
                               const QString &aProject)
{
    // The wizard's lists show names, so the codes are first translated through the database.
    QStringList crops, locations;
    for (const QString &code : aCropCodes)
        crops << Value(QStringLiteral("SELECT NAME FROM CROPS WHERE CROPCODE = '%1'").arg(code)).toString();
    for (const QString &code : aLocationCodes)
        locations << Value(QStringLiteral("SELECT NAME FROM LOCATIONS WHERE LOCATIONCODE = '%1'").arg(code))
                         .toString();
    WhenWindow(QStringLiteral("frmRunsWizardChoice"), [&](QDialog *aChoice) {
        // Registered from inside the first window's handler, before its OK opens the wizard.
        WhenWindow(QStringLiteral("frmRunsWizardGroundWater"), [&](QDialog *aWizard) {
            SelectTexts(Child<QListWidget>(aWizard, "lbxCropsAvailable"), crops);
            ClickIn(aWizard, "btnCropsAdd");
            Picture(aWizard, QStringLiteral("03-wizard-crops"));
            ClickIn(aWizard, "btnNext");
            SelectTexts(Child<QListWidget>(aWizard, "lbxLocationsAvailable"), locations);
            ClickIn(aWizard, "btnLocationsAdd");
            ClickIn(aWizard, "btnNext");
            Picture(aWizard, QStringLiteral("04-wizard-substance"));
            // The substance page is left as the wizard fills it in.
            ClickIn(aWizard, "btnNext");
            auto *name = Child<QLineEdit>(aWizard, "edtProjectName");
            name->selectAll();
            QTest::keyClicks(name, aProject);
            ClickIn(aWizard, "btnFinish");
        });
        ClickIn(aChoice, "btnOK");
    });
    Click("btnRunsWizard");
}

int NewUserTest::RunCount(const QString &aWhere) const
{
    // aWhere goes into the statement as it stands: "PROJECTID = 1" counts that project's runs, an
    // empty one counts all runs.
    return Value(QStringLiteral("SELECT COUNT(*) FROM RUNS") +
                 (aWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + aWhere))
        .toInt();
}

int NewUserTest::CurrentRunID() const
{
    return FWindow->DataModule()->Table(QStringLiteral("RUNS")).AsInteger(QStringLiteral("RUNID"));
}

void NewUserTest::EndProgram()
{
    if (!FWindow)
        return;
    // Queued beforehand, because a question asked during close() must be answered before close()
    // returns.
    FUi.QueueAnswer(mbYes);
    FWindow->close();
    EXPECT_FALSE(FWindow->isVisible()) << "the program did not close";
    FWindow.reset(); // ends the connection, the library and the version information
    // Whatever singletons are left go too, so that a second StartProgram in the same test creates
    // its own.
    if (TKEMORegistry::Created())
        TKEMORegistry::DestroySingleton();
    if (TVersionInfo::Created())
        TVersionInfo::DestroySingleton();
}

void NewUserTest::WhenWindow(const QString &aObjectName, const std::function<void(QDialog *)> &aAction)
{
    // Any other modal window is declined with false, so aAction runs only on the dialog with this
    // object name. Whatever aAction captures by reference must live until that dialog has come.
    WhenModal([aObjectName, aAction](QWidget *aModal) {
        auto *dialog = qobject_cast<QDialog *>(aModal);
        if (!dialog || dialog->objectName() != aObjectName)
            return false;
        aAction(dialog);
        return true;
    });
}

void NewUserTest::Click(const char *aButton)
{
    ClickIn(FWindow.get(), aButton);
}

void NewUserTest::ClickIn(QWidget *aParent, const char *aButton)
{
    auto *button = aParent->findChild<QAbstractButton *>(QLatin1String(aButton));
    ASSERT_NE(button, nullptr) << aButton;
    // Qt ignores a click on a disabled button, so without this check the step would silently do
    // nothing.
    ASSERT_TRUE(button->isEnabled()) << aButton;
    QTest::mouseClick(button, Qt::LeftButton);
}

void NewUserTest::Trigger(const char *aAction)
{
    auto *action = Find<QAction>(aAction);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << aAction;
    action->trigger();
}

QVariant NewUserTest::Value(const QString &aSql) const
{
    return WindowValue(*FWindow, aSql);
}

QString NewUserTest::TakeProblems()
{
    QStringList problems;
    const auto &messages = FUi.Messages();
    // Only messages since the last call are looked at: with 3 seen and 5 recorded, entries 3 and
    // 4. Other kinds are skipped but count as seen. FProblemsSeen is an index, so it relies on the
    // list only growing between calls.
    for (int i = FProblemsSeen; i < messages.size(); ++i)
        if (messages[i].Kind == TMessageKind::mkError || messages[i].Kind == TMessageKind::mkWarning)
            problems << messages[i].Text;
    FProblemsSeen = messages.size();
    return problems.join(QStringLiteral(" | "));
}

void NewUserTest::Picture(QWidget *aWidget, const QString &aName)
{
    SavePictureIfAsked("TRAXO_GUIDE_PICTURES", aWidget, aName + QStringLiteral(".png"));
}
