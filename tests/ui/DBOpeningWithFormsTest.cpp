// Opening an older database file with the Qt forms in place: the open dialog,
// the update question, the log window and the open dialog again after the
// refusal, on a real template copy.

#include "BusyFile.h"
#include "DACDatabaseConnection.h"
#include "DBUpdateLogForm.h"
#include "EngineSettings.h"
#include "ModalDriver.h"
#include "QtUserInterfaceServices.h"
#include "TemplateCopy.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Runs one blocking GetDBConnection call through four nested modal handlers. Each handler arms the
// one for the next window before the click or accept that leads to it, because control comes back
// only after the inner windows have closed. What the windows show is copied into locals captured
// by reference and checked once the call has returned. The connection singleton must exist before
// the call and is destroyed before the checks.
TEST(DBOpeningWithForms, AnOlderFileIsUpdatedWithTheLogWindowAndThenRefused)
{
    TTempDir dir;
    const QString path = CopyTemplate(dir.FilePath(QStringLiteral("Old.fdb")));
    {
        // The block closes this session before the dialogs open the same file. Version 106 is
        // below the 109 named in the question, which makes the copy an older file.
        TDACDatabase db;
        ConnectSession(db, path);
        db.ExecuteDirect(QStringLiteral("UPDATE SYSDBINFO SET DBVERSION=106"));
    }
    TQtUserInterfaceServices services;
    TDACDatabaseConnection::CreateSingleton();

    QString question;
    QString log;
    bool reopened = false;
    WhenModal<QFileDialog>([&](QFileDialog *aOpen) {
        WhenModal<QMessageBox>([&](QMessageBox *aBox) {
            question = aBox->text();
            WhenModal<TfrmDBUpdateLog>([&](TfrmDBUpdateLog *aLog) {
                log = aLog->Text();
                WhenModal<QFileDialog>([&](QFileDialog *aAgain) {
                    reopened = true;
                    aAgain->reject();
                });
                QTest::mouseClick(aLog->findChild<QPushButton *>(QStringLiteral("btnContinue")),
                                  Qt::LeftButton);
            });
            aBox->button(QMessageBox::Ok)->click();
        });
        aOpen->selectFile(path);
        // QFileDialog::accept is protected, but it is public in QDialog. The call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog *>(aOpen)->accept(); // as its Open button does
    });

    const bool changed = TDACDatabaseConnection::GetDBConnection(
        cmOpenOther, QStringLiteral("TRAXOVADOS"), QStringLiteral("TRAXOVADOS"),
        QStringLiteral("Terrasim\\TRAXOVADOS555"), TemplateDatabasePath(), QStringLiteral("theDatabase"),
        DefaultEngineUserName(), DefaultEnginePassword(), dtFDFirebirdEmbedded, QStringLiteral("TRAXOVADOS"),
        QString(), nullptr);
    TDACDatabaseConnection::DestroySingleton();

    EXPECT_FALSE(changed);
    EXPECT_EQ(question, QStringLiteral(
                            "The TRAXOVADOS database (%1) with version 106 needs updating to version 109.\n\n"
                            "Do you want to continue updating this database ?")
                            .arg(path));
    const QStringList lines = log.split(QLatin1Char('\n'));
    // Stops here if the log window never came: splitting an empty text gives one line, and
    // lines.at(1) would be out of range.
    ASSERT_EQ(lines.size(), 2) << log.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(
        QStringLiteral("Created backup file \"%1").arg(dir.FilePath(QStringLiteral("Old_Backup_v106_")))));
    EXPECT_EQ(lines.at(1), QStringLiteral("INTERNAL ERROR: the database upgrade is not complete"));
    EXPECT_TRUE(reopened) << "the open dialog is offered again";
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(path)));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
