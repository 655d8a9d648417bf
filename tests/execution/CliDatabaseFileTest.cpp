// Damaged and unusable database files through traxovados-cli: check-database runs the engine's full
// validation, and the commands that open a file say what is wrong with it and what to do.

#include "CliFixture.h"
#include "TemplateCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace
{

constexpr qint64 PageSize = 16384; // the template's
constexpr char DataPageType = 5;

// Wipes every twentieth data page of aPath but its page header, as a bad disk block would.
void DamageDataPages(const QString &aPath)
{
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    int dataPages = 0;
    for (qint64 page = 0; page * PageSize < file.size(); ++page) {
        ASSERT_TRUE(file.seek(page * PageSize));
        char type = 0;
        ASSERT_TRUE(file.getChar(&type));
        if (type != DataPageType || ++dataPages % 20 != 0)
            continue;
        ASSERT_TRUE(file.seek(page * PageSize + 16));
        ASSERT_EQ(file.write(QByteArray(PageSize - 16, '\0')), PageSize - 16);
    }
    ASSERT_GT(dataPages, 40);
}

class CliDatabaseFileTest : public CliFixture
{
protected:
    TScriptedUserInteraction FUI;
};

} // namespace

TEST_F(CliDatabaseFileTest, CheckDatabasePassesACleanFileAndReportsDamageWithExitOne)
{
    const QString clean = CopyTemplate(FDir.FilePath("clean.fdb"));
    TCliResult result = Cli({"check-database", clean});
    EXPECT_EQ(result.Code, 0) << result.Out.toStdString() << result.Err.toStdString();
    EXPECT_EQ(result.OutLines().last(), clean + ": no errors found");
    // Through --database as well; the check leaves the file usable.
    result = Cli({"--database", clean, "check-database"});
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(Cli({"--database", clean, "projects"}).Code, 0);

    const QString damaged = CopyTemplate(FDir.FilePath("damaged.fdb"));
    DamageDataPages(damaged);
    result = Cli({"check-database", damaged});
    EXPECT_EQ(result.Code, 1) << result.Out.toStdString() << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains("Number of data page errors: ")) << result.Out.toStdString();
    EXPECT_EQ(result.OutLines().last(), damaged + ": damaged; restore it from a backup");

    const QString truncated = CopyTemplate(FDir.FilePath("truncated.fdb"));
    ASSERT_TRUE(QFile::resize(truncated, QFileInfo(truncated).size() / 2));
    result = Cli({"check-database", truncated});
    EXPECT_EQ(result.Code, 1) << result.Out.toStdString() << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains("it is truncated")) << result.Out.toStdString();

    // The engine needs the file to itself: one that another program holds is not judged.
    QProcess holder;
    holder.start(QCoreApplication::applicationDirPath() + "/traxo_db_open_helper", {"--hold", clean});
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine().trimmed(), "CONNECTED");
    result = Cli({"check-database", clean});
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("used by another process")) << result.Err.toStdString();
    holder.closeWriteChannel();
    holder.waitForFinished();

    result = Cli({"check-database"});
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("check-database needs one database file")) << result.Err.toStdString();
}

// The engine's reason, and the file, instead of a client folder to check.
TEST_F(CliDatabaseFileTest, FilesThatDoNotOpenAreNamedWithTheEnginesReason)
{
    const QString text = FDir.WriteFile("notes.fdb", "not a database\n");
    TCliResult result = Cli({"--database", text, "projects"});
    EXPECT_EQ(result.Code, 2);
    for (const QString &part : {QString("Could not connect to database file"),
                                QString("\"%1\" is not a database file, or it is damaged").arg(text),
                                QString("File size is less than expected")})
        EXPECT_TRUE(result.Err.contains(part)) << part.toStdString() << "\n" << result.Err.toStdString();
    EXPECT_FALSE(result.Err.contains("Check directory")) << result.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(FDir.FilePath("notes.busy")));

    const QString readOnly = CopyTemplate(FDir.FilePath("readonly.fdb"));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    result = Cli({"--database", readOnly, "projects"});
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains(QString("The database file \"%1\" is read-only for you").arg(readOnly)))
        << result.Err.toStdString();
    EXPECT_FALSE(result.Err.contains("Check directory")) << result.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(FDir.FilePath("readonly.busy")));

    // A new database in a folder that is not there: the system's reason.
    result = Cli({"create-database", FDir.FilePath("no/such/folder/new.fdb")});
    EXPECT_EQ(result.Code, 2);
    EXPECT_TRUE(result.Err.contains("Could not copy the template")) << result.Err.toStdString();
    EXPECT_TRUE(result.Err.contains("No such file or directory") || result.Err.contains("cannot find"))
        << result.Err.toStdString();
}
