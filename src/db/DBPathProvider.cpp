/*
 * Finds a usable database file through dialogs and remembers it. GetLastOpened tries the
 * remembered path and, if that fails, hands over to CreateNew or OpenOther; CreateNew and SaveAs
 * end in SaveCopy. Paths returned to the caller have gone through OpenAndTestDB, which reports a
 * refusal by throwing, and the dialog loops turn that exception into an error message and ask
 * again. An empty string means that the user gave up. A candidate is remembered only after its
 * test, so a refused file does not replace the stored path.
 */
#include "DBPathProvider.h"

#include "BusyFile.h"
#include "DACDatabase.h"
#include "DBFileHelpers.h"
#include "DBForms.h"
#include "FileUtils.h"
#include "PendingMessages.h"
#include "TempFiles.h"
#include "UserInteraction.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// The session's sentence for a file held by another process carries these
// words; the engine's own text is recognised as well.
bool IsOtherInstanceError(const QString &aMessage)
{
    if (IsFileInUseError(aMessage))
        return true;
    // The four words must each appear as a whole word in this letter case, in whatever order. "The
    // process cannot access the file because it is being used by another process." passes: the
    // final "process." with its full stop does not count, but the earlier "process" does.
    const QStringList words = aMessage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const char *word : {"process", "cannot", "used", "another"})
        if (!words.contains(QLatin1String(word)))
            return false;
    return true;
}

[[noreturn]] void RaiseWithMessage(const std::exception &aError, const QString &aMessage)
{
    // A database error goes out through its own withMessage; other errors become an ETraxoError,
    // so a caller that shows the class prints "ETraxoError" for them.
    if (const auto *database = dynamic_cast<const EDatabaseError *>(&aError))
        throw database->withMessage(aMessage);
    throw ETraxoError(aMessage);
}

QString WithErrorDetails(const QString &aFormat, const QString &aPath, const std::exception &aError)
{
    // One arg call fills all three places in a single pass, so a "%2" inside the path stays as it
    // is.
    return aFormat.arg(aPath, ErrorMessageText(aError), ErrorClassName(aError));
}

// Lets the window catch up before a test-open starts and after it has ended.
class TEventsBeforeAndAfter
{
public:
    TEventsBeforeAndAfter() { ProcessPendingMessages(); }
    ~TEventsBeforeAndAfter() { ProcessPendingMessages(); }
    TEventsBeforeAndAfter(const TEventsBeforeAndAfter &) = delete;
    TEventsBeforeAndAfter &operator=(const TEventsBeforeAndAfter &) = delete;
};

// QFile::remove reports failure by its result, which is dropped here: a busy file that is not
// there is no error.
void RemoveFileAndItsBusyFile(const QString &aPath)
{
    QFile::remove(aPath);
    QFile::remove(BusyFilePath(aPath));
}

} // namespace

TDBPathProvider::TDBPathProvider(const QString &aApplicationName, const QString &aDBDefaultNewName,
                                 const QString &aRegSoftwareSubPath, const QString &aTemplateDBPath,
                                 const QString &aHKCUVarNameDB, const QString &aUserName,
                                 const QString &aPassword, TDACServerDBType aDBType,
                                 const QString &aRequiredDBName, const QString &aClientDir)
    : FApplicationName(aApplicationName), FDBDefaultNewName(aDBDefaultNewName),
      FRegSoftwareSubPath(aRegSoftwareSubPath), FTemplateDBPath(aTemplateDBPath),
      FHKCUVarNameDB(aHKCUVarNameDB), FDBType(aDBType), FRequiredDBName(aRequiredDBName),
      FClientDir(aClientDir), FUserName(aUserName), FPassword(aPassword),
      FRemembered(aRegSoftwareSubPath, aHKCUVarNameDB)
{
    // The user name, password, required database name and client folder are not checked; an empty
    // required name is allowed and makes OpenAndTestDB skip its name check.
    const auto required = [](const QString &aValue, const char *aName) {
        TRAXO_ASSERT(!aValue.trimmed().isEmpty(),
                     QStringLiteral("TDBPathProvider.Create : %1 is empty").arg(QLatin1String(aName)));
    };
    required(aApplicationName, "aApplicationName");
    required(aDBDefaultNewName, "aDBDefaultNewName");
    required(aRegSoftwareSubPath, "aRegSoftwareSubPath");
    required(aTemplateDBPath, "aTemplateDBPath");
    required(aHKCUVarNameDB, "aHKCUVarNameDB");
    TRAXO_ASSERT(aDBType != dtUnknown, QStringLiteral("TDBPathProvider.Create : DBType=Unknown is illegal"));
    // Appended only if absent: "A\B" becomes "A\B\". FRemembered was built from the argument as
    // passed.
    if (!FRegSoftwareSubPath.endsWith(QLatin1Char('\\')))
        FRegSoftwareSubPath += QLatin1Char('\\');
}

void TDBPathProvider::Remember(const QString &aPath)
{
    FRemembered.Write(aPath);
}

void TDBPathProvider::ClearLastOpened()
{
    FRemembered.Clear();
}

QString TDBPathProvider::GetLastOpened()
{
    const std::optional<QString> remembered = FRemembered.Read();
    // No stored value means first use; a stored empty text gets the same message but the "An error
    // occurred..." caption.
    const bool firstUse = !remembered.has_value();
    QString message;
    if (!remembered || remembered->isEmpty()) {
        message =
            QStringLiteral("A database file has not yet been defined for \"%1\".").arg(FApplicationName);
    } else if (!QFileInfo::exists(*remembered)) {
        message = QStringLiteral("File \"%1\" does not exist.").arg(*remembered);
    } else {
        try {
            // The path is already the stored one, so success needs no new Remember. On failure the
            // test's message becomes the text of the choice dialog.
            OpenAndTestDB(*remembered);
            return *remembered;
        } catch (const std::exception &error) {
            message = ErrorMessageText(error);
        }
    }

    TDBPathChoiceRequest request;
    request.Caption = firstUse ? QStringLiteral("First time use...") : QStringLiteral("An error occurred...");
    request.Message = message;
    request.NewFileFromTemplate = QFileInfo::exists(FTemplateDBPath);
    switch (DBPathChoice().Choose(request)) {
    case TDBPathOption::poCreateNew:
        if (firstUse)
            UserInteraction().Information(QStringLiteral(
                "A database file location has to be provided subsequently for first time use !\r"
                "You are advised to choose a folder where only you have access to."));
        // The empty path excludes no file from being chosen, here and in OpenOther below.
        return CreateNew(QString());
    case TDBPathOption::poBrowse:
        return OpenOther(QString());
    case TDBPathOption::poCancel:
        break;
    }
    return QString();
}

QString TDBPathProvider::ChooseOpenFile(const QString &aCaption) const
{
    TFileDialogRequest request;
    request.Caption = aCaption;
    request.Filter = DBFileFilter(FDBType);
    return UserInteraction().ChooseOpenFile(request);
}

QString TDBPathProvider::OpenOther(const QString &aOpenFilePath)
{
    const QString caption = QStringLiteral("Navigate to a \"%1\" database file").arg(FApplicationName);
    for (;;) {
        const QString path = ChooseOpenFile(caption);
        // Picking the file that is already open counts as giving up: the caller gets an empty text
        // and the stored path stays.
        if (path.isEmpty() || SameDatabaseFile(path, aOpenFilePath))
            return QString();
        try {
            OpenAndTestDB(path);
            // Inside the try, so an error while storing the path is shown too and the dialog comes
            // back.
            Remember(path);
            return path;
        } catch (const std::exception &error) {
            UserInteraction().Error(ErrorMessageText(error));
        }
    }
}

void TDBPathProvider::TestTemplate(const QString &aPath)
{
    TBusyCursor busy;
    const QString suffix = QFileInfo(aPath).suffix();
    // The copy keeps the suffix: "/data/a.b.fdb" gives ".fdb", and a name without a dot gives an
    // empty one.
    const QString copy = CopyToNewTempFile(aPath, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    try {
        // The connection lives inside OpenAndTestDB and is gone when the call ends, so the copy is
        // deleted only after that. An info table set up during this test is lost with the copy;
        // SaveCopy copies the original and may ask again.
        OpenAndTestDB(copy);
    } catch (...) {
        RemoveFileAndItsBusyFile(copy);
        throw;
    }
    RemoveFileAndItsBusyFile(copy);
}

QString TDBPathProvider::NavigateToTemplate(const QString &aProblem)
{
    // arg applies to the literal alone, so percent signs in aProblem are left as they are.
    UserInteraction().Warning(aProblem + QStringLiteral("\r\n\r\nPlease navigate to a database file for "
                                                        "\"%1\" that can serve as a template for a new db.")
                                             .arg(FApplicationName));
    const QString caption =
        QStringLiteral("Navigate to a \"%1\" database file that can serve as a template for a new db")
            .arg(FApplicationName);
    for (;;) {
        const QString path = ChooseOpenFile(caption);
        if (path.isEmpty())
            return QString();
        try {
            TestTemplate(path);
            return path;
        } catch (const std::exception &error) {
            UserInteraction().Error(WithErrorDetails(
                QStringLiteral(
                    "Invalid template file:\r\n\r\n\"%1\"\r\n\r\n(ErrorMessage = %2, ErrorClass = %3)"),
                path, error));
        }
    }
}

QString TDBPathProvider::CreateNew(const QString &aDBPathToExclude)
{
    // An empty problem stands for a template that passed its test; otherwise the text opens the
    // warning of NavigateToTemplate.
    QString problem;
    if (QFileInfo::exists(FTemplateDBPath)) {
        try {
            TestTemplate(FTemplateDBPath);
        } catch (const std::exception &error) {
            problem = ErrorMessageText(error);
        }
    } else {
        problem = QStringLiteral("Template database file \"%1\" for \"%2\" does not exist.")
                      .arg(FTemplateDBPath, FApplicationName);
    }
    QString templatePath = FTemplateDBPath;
    if (!problem.isEmpty()) {
        templatePath = NavigateToTemplate(problem);
        if (templatePath.isEmpty())
            return QString();
    }
    // A default name of "New" and a Firebird kind propose "New.fdb".
    return SaveCopy(templatePath, aDBPathToExclude,
                    QStringLiteral("Save \"%1\" template database file as").arg(FApplicationName),
                    FDBDefaultNewName + QLatin1Char('.') + DBFileExtension(FDBType));
}

QString TDBPathProvider::SaveAs(const QString &aDBSourcePath)
{
    TRAXO_ASSERT(!aDBSourcePath.trimmed().isEmpty(),
                 QStringLiteral("TDBPathProvider.SaveAs : aDBSourcePath is empty"));
    // The source is also the excluded path, so a file cannot be copied onto itself.
    return SaveCopy(aDBSourcePath, aDBSourcePath,
                    QStringLiteral("Save \"%1\" database file as").arg(FApplicationName), QString());
}

QString TDBPathProvider::SaveCopy(const QString &aSource, const QString &aDBPathToExclude,
                                  const QString &aCaption, const QString &aProposedName)
{
    TFileDialogRequest request;
    request.Caption = aCaption;
    request.Filter = DBFileFilter(FDBType);
    request.DefaultExt = DBFileExtension(FDBType);
    request.InitialFile = aProposedName;
    for (;;) {
        const QString path = UserInteraction().ChooseSaveFile(request);
        if (path.isEmpty())
            return QString();
        if (SameDatabaseFile(path, aDBPathToExclude)) {
            UserInteraction().Error(
                QStringLiteral(
                    "Cannot save to \"%1\". This database file is currently open and cannot be overwritten.")
                    .arg(path));
            continue;
        }
        // A busy file means another program has the file open: overwriting it
        // there would destroy that program's data.
        if (QFileInfo::exists(BusyFilePath(path))) {
            UserInteraction().Error(
                QStringLiteral(
                    "Cannot save to \"%1\". This database file is in use (busy file \"%2\" exists) "
                    "and cannot be overwritten.")
                    .arg(path, BusyFilePath(path)));
            continue;
        }
        try {
            {
                // The block ends this busy cursor before the test, which sets its own.
                TBusyCursor busy;
                FileCopy(aSource, path);
            }
            OpenAndTestDB(path);
            Remember(path);
            return path;
        } catch (const std::exception &error) {
            // Reached when the copy, the test or Remember threw, which includes Cancel at the
            // question about the info table. The target is removed so that no partial or refused
            // copy keeps the chosen name.
            RemoveFileAndItsBusyFile(path);
            UserInteraction().Error(WithErrorDetails(
                QStringLiteral(
                    "Could not save to file:\r\n\r\n\"%1\"\r\n\r\n(ErrorMessage = %2, ErrorClass = %3)"),
                path, error));
        }
    }
}

void TDBPathProvider::OpenAndTestDB(const QString &aPath)
{
    TRAXO_ASSERT(!aPath.trimmed().isEmpty(),
                 QStringLiteral("TDBPathProvider.OpenAndTestDB : aPath is empty"));
    // These locals are destroyed in reverse order, also when an exception leaves: first db, then
    // the busy cursor, then events, so pending messages run after the connection object is gone.
    // Keep this order of declarations.
    TEventsBeforeAndAfter events;
    TBusyCursor busy;
    TDACDatabase db;
    try {
        db.Connect(FDBType, QString(), aPath, FUserName, FPassword, false, FClientDir);
    } catch (const std::exception &error) {
        if (!IsFirebirdKind(FDBType))
            throw ETraxoError(
                QStringLiteral("%1.OpenAndTestDB : Not yet supported DBType").arg(QLatin1String(ClassName)));
        const QString text = ErrorMessageText(error);
        QString message = QStringLiteral("Opening file \"%1\" failed.").arg(aPath);
        // Each part gets its own arg before it is appended, so a "%1" in the path or in the
        // engine's text is not replaced later. Both branches are followed by the quoted system
        // text.
        if (IsOtherInstanceError(text))
            message += QStringLiteral(
                           "\r\n\r\nAnother instance of %1 is already using this file. Only one connection "
                           "is allowed.\r\n")
                           .arg(FApplicationName);
        else
            message += QStringLiteral("\r\n\r\nPossible causes:\r\n  1) this file is not a FireBird file,\r\n"
                                      "  2) the file is readonly,\r\n"
                                      "  3) your account has no rights to open this file.\r\n");
        message += QStringLiteral("\r\n(SystemText=\"%1\")").arg(text);
        RaiseWithMessage(error, message);
    }

    // Without a required name the file is accepted after the warning, with no look at its info
    // table.
    if (FRequiredDBName.isEmpty()) {
        UserInteraction().Warning(
            QStringLiteral("Cannot check if this database is valid for the running application\r\n"
                           "since no required DBName is given."));
        return;
    }
    if (db.InquireSysDbInfo()) {
        const QString found = db.DBName();
        // Letter case is ignored: a required "Runs" accepts "RUNS".
        if (found.compare(FRequiredDBName, Qt::CaseInsensitive) != 0)
            throw ETraxoError(
                QStringLiteral(
                    "File \"%1\" does not appear to be a proper database file for this application.\r\n\r\n"
                    "(SystemText=\"%2\")")
                    .arg(aPath, QStringLiteral("Expecting a \"%1\" database, found a \"%2\" database.")
                                    .arg(FRequiredDBName, found)));
        return;
    }
    const TMessageButton answer = UserInteraction().ShowMessage(
        TMessageKind::mkConfirmation,
        QStringLiteral("The database info table of file \"%1\" is not properly setup.\r\n\r\n"
                       "Do you want to setup this table using:\r\n\r\n%2\r\n\r\n"
                       "as required application name and continue opening\r\nthis database?")
            .arg(aPath, FRequiredDBName),
        mbYes | mbCancel, mbYes);
    // Anything but Yes is thrown as an error, so callers treat it like a file that failed its
    // test.
    if (answer != mbYes)
        throw ETraxoError(QStringLiteral("Opening file \"%1\" cancelled").arg(aPath));
    // Works on the opened file itself, so a test-open is not a read-only operation.
    db.EnsureSysDbInfo(1, 1, FRequiredDBName);
}
