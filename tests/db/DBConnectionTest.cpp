// Choosing, creating, copying and closing database files through the
// connection singleton, on real template copies.

#include "BusyFile.h"
#include "DBFileHelpers.h"
#include "DBFilesFixture.h"
#include "ExpectError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace
{

// Expected both when no path is stored and when the stored path is empty; the form's caption tells
// these two cases apart.
const QString KNotDefined = QStringLiteral("A database file has not yet been defined for \"TRAXOVADOS\".");

} // namespace

using DBConnection = DBFilesTest;

// With no remembered path the choice form comes up, and the queued poCreateNew leads to an advice
// message and then to the save dialog. The new file must end up connected and remembered.
TEST_F(DBConnection, FirstUseExplainsThePrivateFolderBeforeTheSaveDialog)
{
    const QString target = FDir.FilePath(QStringLiteral("mine/First.fdb"));
    // The target lies in a subfolder, which is made here so that the new file has a place to go.
    QDir().mkpath(QFileInfo(target).absolutePath());
    FForms.QueueOption(TDBPathOption::poCreateNew);
    FUI.QueueFile(target);

    ASSERT_TRUE(Run(cmLastOpened));

    // Fatal, because the checks below read the first request.
    ASSERT_EQ(FForms.Requests().size(), 1);
    EXPECT_EQ(FForms.Requests().at(0).Caption, QStringLiteral("First time use..."));
    EXPECT_EQ(FForms.Requests().at(0).Message, KNotDefined);
    EXPECT_TRUE(FForms.Requests().at(0).NewFileFromTemplate);
    // One journal holds messages and dialogs together, which proves that the advice appears before
    // the save dialog. Separate lists could not show that order.
    EXPECT_EQ(FUI.Journal,
              QStringList(
                  {QStringLiteral("message: A database file location has to be provided subsequently for "
                                  "first time use !\rYou are advised to choose a folder where only you have "
                                  "access to."),
                   QStringLiteral("save: Save \"TRAXOVADOS\" template database file as")}));
    // The suggested file name carries the extension itself, and the default extension is given to
    // the dialog as well.
    EXPECT_EQ(FUI.FileRequests().at(0).Request.InitialFile, QStringLiteral("TRAXOVADOS.fdb"));
    EXPECT_EQ(FUI.FileRequests().at(0).Request.DefaultExt, QStringLiteral("fdb"));
    EXPECT_TRUE(DB().Connected());
    EXPECT_EQ(DB().DBPathOrig(), target);
    EXPECT_EQ(DB().DBName(), QStringLiteral("TRAXOVADOS"));
    EXPECT_EQ(Remembered(), target);
    // The template's test copy is gone again.
    EXPECT_TRUE(FForms.Logs().isEmpty());
}

// Three unusable states must each lead to exactly one form that gives the reason. Cancelling that
// form leaves the database unconnected.
TEST_F(DBConnection, AnUnusableRememberedFileShowsTheChoiceWithItsReason)
{
    struct TCase {
        const char *Name;
        // Unset means that no value is stored at all, which differs from a stored empty text: the
        // first counts as first use, the second as an error.
        std::optional<QString> Remembered;
        QString Caption;
        QString Message;
    };
    const QString gone = FDir.FilePath(QStringLiteral("Gone.fdb"));
    const QList<TCase> cases = {
        {"missing value", std::nullopt, QStringLiteral("First time use..."), KNotDefined},
        {"empty value", QString(), QStringLiteral("An error occurred..."), KNotDefined},
        {"deleted file", gone, QStringLiteral("An error occurred..."),
         QStringLiteral("File \"%1\" does not exist.").arg(gone)},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        // The user settings outlive each turn of the loop, so the value is removed first.
        // Otherwise the case without a value would depend on its place in the list.
        QSettings(QSettings::UserScope, QStringLiteral("Terrasim"), QStringLiteral("TRAXOVADOS555"))
            .remove(KValueName);
        if (item.Remembered)
            Remember(*item.Remembered);
        // Requests add up over the cases, so the check looks for one more than before, not for a
        // fixed count.
        const qsizetype before = FForms.Requests().size();
        FForms.QueueOption(TDBPathOption::poCancel);

        EXPECT_FALSE(Run(cmLastOpened));

        ASSERT_EQ(FForms.Requests().size(), before + 1);
        EXPECT_EQ(FForms.Requests().last().Caption, item.Caption);
        EXPECT_EQ(FForms.Requests().last().Message, item.Message);
        EXPECT_FALSE(DB().Connected());
    }
    // Covers all the cases together: the reason is shown in the form only, with no extra message
    // or file dialog.
    EXPECT_TRUE(FUI.Journal.isEmpty()) << FUI.Journal.join('\n').toStdString();
}

// The plain start: a usable remembered file opens with no form, message, dialog or log.
TEST_F(DBConnection, TheRememberedFileOpensWithoutQuestions)
{
    const QString path = Copy(QStringLiteral("Remembered.fdb"));
    Remember(path);
    ASSERT_TRUE(Run(cmLastOpened));
    EXPECT_TRUE(DB().Connected());
    EXPECT_EQ(DB().DBPathOrig(), path);
    EXPECT_TRUE(FUI.Journal.isEmpty()) << FUI.Journal.join('\n').toStdString();
    EXPECT_TRUE(FForms.Requests().isEmpty());
    EXPECT_TRUE(FForms.Logs().isEmpty());

    // The file is still connected from the call above. Asking for the last opened one again is a
    // programming error and throws; it does not quietly reopen the file.
    EXPECT_TRUE(
        ThrowsWithMessage([&] { Run(cmLastOpened); },
                          QStringLiteral("Internal error: cannot do cmLastOpened on a connected file")));
}

// A file named at program start replaces the remembered one: Other.fdb is stored first, and
// Given.fdb must be the one that opens and stays stored.
TEST_F(DBConnection, AFileGivenToTheProgramOpensAtStartAndStaysRemembered)
{
    const QString other = Copy(QStringLiteral("Other.fdb"));
    Remember(other);
    const QString given = Copy(QStringLiteral("Given.fdb"));
    // Given relative to the folder the program was started in, as a desktop or a shell hands it over.
    const QString startFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FDir.Path()));
    // The relative name has to be made absolute while the start folder is still current. The
    // folder is switched back before the file is opened, so a path stored as given would then
    // point elsewhere.
    RememberProgramDatabase(QStringLiteral("Given.fdb"));
    QDir::setCurrent(startFolder);

    ASSERT_TRUE(Run(cmLastOpened));
    EXPECT_EQ(DB().DBPathOrig(), given);
    EXPECT_EQ(Remembered(), given);
    EXPECT_TRUE(FUI.Journal.isEmpty()) << FUI.Journal.join('\n').toStdString();
    EXPECT_TRUE(FForms.Requests().isEmpty());
}

// False here means that nothing was changed, not that there is no connection: the file stays open
// throughout.
TEST_F(DBConnection, ChoosingTheOpenFileChangesNothing)
{
    const QString path = OpenRememberedCopy(QStringLiteral("Open.fdb"));
    ASSERT_TRUE(DB().Connected());
    // The address is compared later to show that the connection object was not replaced.
    TDACDatabase *before = &DB();

    FUI.QueueFile(path);
    EXPECT_FALSE(Run(cmOpenOther));

    EXPECT_EQ(&DB(), before);
    EXPECT_TRUE(DB().Connected());
    // The busy file goes away when a database is closed, so its presence shows that the file is
    // still held.
    EXPECT_TRUE(QFileInfo::exists(BusyFilePath(path)));
    EXPECT_EQ(FUI.Journal, QStringList({QStringLiteral("open: Navigate to a \"TRAXOVADOS\" database file")}));
}

TEST_F(DBConnection, ANewDatabaseCannotBeSavedOverTheOpenOne)
{
    const QString path = OpenRememberedCopy(QStringLiteral("Open.fdb"));
    ASSERT_TRUE(DB().Connected());
    // The size is noted so that an overwritten or truncated file would be noticed at the end.
    const qint64 size = QFileInfo(path).size();

    FUI.QueueFile(path);
    // After the refusal the save dialog comes back, and this empty answer cancels it. Without it
    // the second dialog would find no queued file and fail the test.
    FUI.QueueFile(QString());
    EXPECT_FALSE(Run(cmCreateNew));

    EXPECT_TRUE(FUI.MessageTexts().contains(
        QStringLiteral(
            "Cannot save to \"%1\". This database file is currently open and cannot be overwritten.")
            .arg(path)))
        << FUI.Journal.join('\n').toStdString();
    // Two entries are expected: the first dialog returns the open file, the second is cancelled.
    EXPECT_EQ(FUI.Journal.filter(QStringLiteral("save: ")).size(), 2) << "the save dialog is offered again";
    EXPECT_TRUE(DB().Connected());
    EXPECT_EQ(DB().DBPathOrig(), path);
    EXPECT_EQ(QFileInfo(path).size(), size);
}

// The file opens as a database but its stored name belongs to another application. It must be
// refused with both names in the message, and must be neither remembered nor left marked as busy.
TEST_F(DBConnection, AFileOfAnotherApplicationIsRefused)
{
    const QString other = Copy(QStringLiteral("Other.fdb"));
    // Done in a session that is disconnected before the file is chosen, so the change is stored
    // and the file is free.
    Execute(other, {QStringLiteral("UPDATE SYSDBINFO SET DBNAME='WATERBOOK'")});
    FUI.QueueFile(other);
    // Cancels the dialog that is offered again after the refusal, which ends the choice.
    FUI.QueueFile(QString());

    EXPECT_FALSE(Run(cmOpenOther));

    ASSERT_EQ(FUI.Messages().size(), 1);
    EXPECT_EQ(FUI.Messages().at(0).Kind, TMessageKind::mkError);
    EXPECT_EQ(FUI.Messages().at(0).Text,
              QStringLiteral(
                  "File \"%1\" does not appear to be a proper database file for this application.\r\n\r\n"
                  "(SystemText=\"Expecting a \"TRAXOVADOS\" database, found a \"WATERBOOK\" database.\")")
                  .arg(other));
    EXPECT_FALSE(DB().Connected());
    EXPECT_FALSE(Remembered().has_value());
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(other)));
}

// The same damaged file is tried with both answers. Yes fills the table and opens the file, Cancel
// throws and leaves the table empty.
TEST_F(DBConnection, ABrokenSystemInfoTableIsRepairedOnlyWhenTheUserAgrees)
{
    struct TCase {
        TMessageButton Answer;
        bool Repaired;
    };
    for (const TCase &item : {TCase{mbYes, true}, TCase{mbCancel, false}}) {
        SCOPED_TRACE(MessageButtonName(item.Answer).toStdString());
        const QString path = Copy(QStringLiteral("Broken.fdb"));
        // The table stays in place but loses its rows, so the file is a readable database that no
        // longer says which application it belongs to.
        Execute(path, {QStringLiteral("DELETE FROM SYSDBINFO")});
        FUI.QueueAnswer(item.Answer);
        // The messages of the earlier turn stay in the list, so the check is relative to this
        // count.
        const qsizetype before = FUI.Messages().size();

        // The provider is used directly, which tests the opening without the connection singleton
        // and its forms.
        TDBPathProvider provider = Provider();
        if (item.Repaired)
            EXPECT_NO_THROW(provider.OpenAndTestDB(path));
        else
            EXPECT_TRUE(ThrowsWithMessage([&] { provider.OpenAndTestDB(path); },
                                          QStringLiteral("Opening file \"%1\" cancelled").arg(path)));

        ASSERT_EQ(FUI.Messages().size(), before + 1);
        EXPECT_EQ(FUI.Messages().last().Text,
                  QStringLiteral("The database info table of file \"%1\" is not properly setup.\r\n\r\n"
                                 "Do you want to setup this table using:\r\n\r\nTRAXOVADOS\r\n\r\n"
                                 "as required application name and continue opening\r\nthis database?")
                      .arg(path));
        EXPECT_EQ(FUI.Messages().last().Buttons, TMessageButtons(mbYes | mbCancel));
        // A separate session reads what is really in the file. After the repair it finds the
        // application name and version 1; after Cancel the inquiry returns false, with an empty
        // name and version -1.
        TDACDatabase db;
        ConnectSession(db, path);
        EXPECT_EQ(db.InquireSysDbInfo(), item.Repaired);
        EXPECT_EQ(db.DBName(), item.Repaired ? QStringLiteral("TRAXOVADOS") : QString());
        EXPECT_EQ(db.DBVersion(), item.Repaired ? 1 : -1);
    }
}

// The queue feeds three dialogs in turn: the text file is refused as a template, the model is
// accepted, and the last path is where the new database is saved.
TEST_F(DBConnection, AMissingTemplateIsReplacedByAChosenValidDatabase)
{
    const QString missing = FDir.FilePath(QStringLiteral("nowhere/VadosDB.fdb"));
    const QString notADatabase = FDir.WriteFile(QStringLiteral("notes.fdb"), "just some text\n");
    const QString model = Copy(QStringLiteral("Model.fdb"));
    // The extra table marks this copy, so that the new file can be traced to the chosen model and
    // not to the standard template.
    Execute(model, {QStringLiteral("CREATE TABLE MARKER (ID INTEGER)")});
    const QString target = FDir.FilePath(QStringLiteral("New.fdb"));
    FUI.QueueFile(notADatabase);
    FUI.QueueFile(model);
    FUI.QueueFile(target);

    ASSERT_TRUE(Run(cmCreateNew, missing));

    const QString templateCaption = QStringLiteral(
        "open: Navigate to a \"TRAXOVADOS\" database file that can serve as a template for a new db");
    // Five entries: missing template, first choice, refusal, second choice, save dialog. The count
    // is fatal because each position is read below.
    ASSERT_EQ(FUI.Journal.size(), 5) << FUI.Journal.join('\n').toStdString();
    EXPECT_EQ(
        FUI.Journal.at(0),
        QStringLiteral("message: Template database file \"%1\" for \"TRAXOVADOS\" does not exist.\r\n\r\n"
                       "Please navigate to a database file for \"TRAXOVADOS\" that can serve as a template "
                       "for a new db.")
            .arg(missing));
    EXPECT_EQ(FUI.Journal.at(1), templateCaption);
    // Only the start is compared, as the rest of the text carries the error from the failed
    // opening.
    EXPECT_TRUE(FUI.Journal.at(2).startsWith(
        QStringLiteral("message: Invalid template file:\r\n\r\n\"%1\"\r\n\r\n(ErrorMessage = Opening file \"")
            .arg(notADatabase)))
        << FUI.Journal.at(2).toStdString();
    EXPECT_TRUE(FUI.Journal.at(2).contains(QStringLiteral("1) this file is not a FireBird file,")));
    EXPECT_EQ(FUI.Journal.at(3), templateCaption);
    EXPECT_EQ(FUI.Journal.at(4), QStringLiteral("save: Save \"TRAXOVADOS\" template database file as"));

    EXPECT_TRUE(DB().Connected());
    EXPECT_EQ(DB().DBPathOrig(), target);
    // The count is 0 because the table is empty. What matters is that the query works, which needs
    // the MARKER table to have come along from the model.
    EXPECT_EQ(DB().SingleValueFetch(QStringLiteral("COUNT(*)"), QStringLiteral("MARKER"), QString()).toInt(),
              0);
    EXPECT_EQ(Remembered(), target);
    EXPECT_TRUE(QFileInfo::exists(notADatabase)) << "a refused template is left as it was";
}

// Saving under a new name moves the session: the copy is opened and remembered, and the old file
// is let go. Closing then clears the remembered path.
TEST_F(DBConnection, SaveAsContinuesWithTheCopyAndCloseForgetsIt)
{
    const QString path = OpenRememberedCopy(QStringLiteral("Work.fdb"));
    ASSERT_TRUE(DB().Connected());
    // Changed before the copy is made, so that finding the text in the new file proves that
    // current data was copied.
    DB().ExecuteDirect(QStringLiteral("UPDATE PROJECTS SET DESCRIPTION='saved as' WHERE PROJECTID=1"));
    const QString copy = FDir.FilePath(QStringLiteral("Copy.fdb"));
    FUI.QueueFile(copy);

    ASSERT_TRUE(Run(cmSaveAs));

    EXPECT_EQ(FUI.Journal, QStringList({QStringLiteral("save: Save \"TRAXOVADOS\" database file as")}));
    // No name is suggested here, unlike the creation of a new database, where the dialog starts
    // with a default file name.
    EXPECT_TRUE(FUI.FileRequests().at(0).Request.InitialFile.isEmpty());
    EXPECT_EQ(DB().DBPathOrig(), copy);
    EXPECT_EQ(DB().SingleValueFetch(QStringLiteral("DESCRIPTION"), QStringLiteral("PROJECTS"),
                                    QStringLiteral("PROJECTID=1"))
                  .toString(),
              QStringLiteral("saved as"));
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(path))) << "the old file is closed";
    EXPECT_EQ(Remembered(), copy);

    bool closed = false;
    // Called directly because the fixture's Run passes no before-close event, and this test has to
    // see it run.
    EXPECT_TRUE(TDACDatabaseConnection::GetDBConnection(
        cmClose, KApplication, KApplication, KRegistryPath, TemplateDatabasePath(), KValueName,
        QStringLiteral("SYSDBA"), QStringLiteral("x"), dtFDFirebirdEmbedded, KApplication, QString(),
        [&](TDACDatabase &) { closed = true; }));
    EXPECT_TRUE(closed) << "the before-close event runs";
    EXPECT_FALSE(DB().Connected());
    // The value is now an empty text and not missing, since a missing value would not compare
    // equal to QString(). A later start therefore does not count as first use.
    EXPECT_EQ(Remembered(), QString());

    // A plain pair, not a structured binding: clang 14 cannot capture bindings in a lambda.
    for (const auto &refused :
         {std::pair{cmClose, "Internal error: cannot do cmClose on a not connected file"},
          std::pair{cmSaveAs, "Internal error: cannot do cmSaveAs on a not connected file"}})
        EXPECT_TRUE(ThrowsWithMessage([&] { Run(refused.first); }, QString::fromLatin1(refused.second)));
}

// A second process holds the file, so the conflict is a real one between two programs and not
// between two sessions of this test.
TEST_F(DBConnection, AFileHeldByAnotherProcessNamesTheOtherInstance)
{
    const QString path = Copy(QStringLiteral("Held.fdb"));
    QProcess holder;
    holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/traxo_db_open_helper"),
                 {QStringLiteral("--hold"), path});
    // Waiting for the helper's output makes sure that it has connected before this process tries
    // the file. Without the wait the test would be a race.
    ASSERT_TRUE(holder.waitForReadyRead(60000)) << holder.errorString().toStdString();
    ASSERT_TRUE(holder.readAllStandardOutput().startsWith("CONNECTED"));

    // The text is only stored here and checked after the helper has ended, so a wrong message
    // cannot leave the helper holding the file. If nothing is thrown, it stays empty and the check
    // below fails.
    QString message;
    try {
        Provider().OpenAndTestDB(path);
    } catch (const ETraxoError &error) {
        message = error.message();
    }
    // The line and the closed input let the helper finish, and the test then waits for its normal
    // exit.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitCode(), 0);

    // The system's own text follows in brackets and is left out of the comparison.
    EXPECT_TRUE(message.startsWith(
        QStringLiteral(
            "Opening file \"%1\" failed.\r\n\r\nAnother instance of TRAXOVADOS is already using this "
            "file. Only one connection is allowed.\r\n\r\n(SystemText=\"")
            .arg(path)))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(BusyFilePath(path))) << "the holder released its file";
}

// The template is expected one folder above the program's and then in DatabaseTemplate, the client
// library in the program's own folder.
TEST_F(DBConnection, TheProgramLooksForTheTemplateAndTheClientLibraryBesideItself)
{
    const QString programDir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(ProgramTemplateDBPath(),
              QDir::cleanPath(programDir + QStringLiteral("/../DatabaseTemplate/VadosDB.fdb")));
    EXPECT_EQ(ProgramClientDir(), programDir);

    // The test programs' folder holds neither, which the user is told.
    const QString path = Copy(QStringLiteral("Program.fdb"));
    // The remembered file is a proper copy, so the error shown must come from the missing client
    // library and not from the file.
    Remember(path);
    FForms.QueueOption(TDBPathOption::poCancel);

    EXPECT_FALSE(TDACDatabaseConnection::GetProgramDBConnection(cmLastOpened, nullptr));

    ASSERT_EQ(FForms.Requests().size(), 1);
    EXPECT_EQ(FForms.Requests().at(0).Caption, QStringLiteral("An error occurred..."));
    EXPECT_TRUE(FForms.Requests().at(0).Message.contains(
        QStringLiteral("File \"%1/libfbclient.so.2\" does not exist").arg(programDir)))
        << FForms.Requests().at(0).Message.toStdString();
    // Compared with the disk instead of a fixed value: the form offers a new file from the
    // template exactly when that template exists.
    EXPECT_EQ(FForms.Requests().at(0).NewFileFromTemplate, QFileInfo::exists(ProgramTemplateDBPath()));
    // Only the attempt failed, so the path is kept and can be tried again at the next start.
    EXPECT_EQ(Remembered(), path) << "a file refused by its test stays remembered";
}

// Needs no fixture, since these functions only turn a database kind into text and open nothing.
TEST(DBFileTypes, EachKindWithFilesHasItsFilterAndExtensionOthersAreInternalErrors)
{
    EXPECT_EQ(DBFileFilter(dtFDFirebirdEmbedded), QStringLiteral("Firebird files (*.fdb);;All files (*)"));
    EXPECT_EQ(DBFileExtension(dtFDFirebirdEmbedded), QStringLiteral("fdb"));
    EXPECT_EQ(DBFileExtension(dtDBXInterBase), QStringLiteral("ib"));
    EXPECT_EQ(DBFileExtension(dtDBXOpenODBCMSAccess), QStringLiteral("accdb"));
    // These kinds have no file filter or extension. Each function throws a text of its own, so the
    // message alone tells which of the two was called.
    for (TDACServerDBType kind : {dtUnknown, dtDBXOracle, dtDBXPostgreSQL}) {
        EXPECT_TRUE(ThrowsWithMessage<EInternalError>(
            [&] { DBFileFilter(kind); },
            QStringLiteral("Internal error 6A86553D-219D-4AD2-B523-B12F8D50D06C")));
        EXPECT_TRUE(ThrowsWithMessage<EInternalError>(
            [&] { DBFileExtension(kind); },
            QStringLiteral("Internal error B9C6271F-8332-4F5F-9171-AEECED40D7FA")));
    }
}
