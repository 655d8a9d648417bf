// Program location, cutting folder levels, expanding relative paths, text routines.
#include "DateTexts.h"
#include "ExpectError.h"
#include "SpecialPathUtils.h"
#include "TextUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

TEST(Paths, ApplicationLocation)
{
    // On Linux this link leads to the running executable, and the canonical path follows it to the
    // real file.
    EXPECT_EQ(ApplicationExePath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    // Qt returns the folder without a closing slash; ApplicationDir adds it, so a file name can be
    // appended directly.
    EXPECT_EQ(ApplicationDir(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo(ApplicationExePath()).isExecutable());
}

TEST(Paths, RemoveDirs)
{
    const struct {
        const char *Path;
        int Count;
        const char *Result;
    } cases[] = {
        {"/a/b/c/", 1, "/a/b/"}, {"/a/b/c/x.txt", 2, "/a/"}, {"/a/", 1, "/"},      {"/a/b/c/", 3, "/"},
        {"//a//b/", 1, "/a/"},   {"a/b/c/", 2, "a/"},        {"/a/b/c", 1, "/a/"},
    };
    // Text after the last slash is dropped first and not counted: "/a/b/c/x.txt" with 2 loses
    // x.txt, then c and b, leaving "/a/". For the same reason the c in "/a/b/c" is taken as a file
    // name. Doubled slashes are merged.
    for (const auto &c : cases)
        EXPECT_EQ(RemoveDirs(QString::fromLatin1(c.Path), c.Count), QString::fromLatin1(c.Result)) << c.Path;

    EXPECT_TRUE(ThrowsWithMessage(
        [] { RemoveDirs(QStringLiteral("/a/"), 2); },
        QStringLiteral("SpecialPathUtils.RemoveDirs: Cannot remove 2 directories from \"/a/\"")));
    // An absolute path may be cut down to "/", but a relative one must keep a folder, since
    // removing both levels of "a/b/" would leave nothing.
    EXPECT_TRUE(ThrowsWithMessage(
        [] { RemoveDirs(QStringLiteral("a/b/"), 2); },
        QStringLiteral("SpecialPathUtils.RemoveDirs: Cannot remove 2 directories from \"a/b/\"")));
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([] { RemoveDirs(QStringLiteral(" "), 1); },
                                            QStringLiteral("SpecialPathUtils.RemoveDirs: Empty path")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [] { RemoveDirs(QStringLiteral("/a/b/"), 0); },
        QStringLiteral("SpecialPathUtils.RemoveDirs: Cannot remove 0 directories")));
}

TEST(Paths, ExpandRelativeToApplication)
{
    // Kept to show that expanding a path does not move the working folder, which the whole process
    // shares.
    const QString current = QDir::currentPath();
    // The closing slash has to go here: with it, absolutePath below would return the program's
    // folder itself instead of its parent.
    const QString appDir = QDir(ApplicationDir()).absolutePath();
    EXPECT_EQ(ExpandRelativeToApplication(QStringLiteral("../DatabaseTemplate/VadosDB.fdb")),
              QFileInfo(appDir).absolutePath() + QStringLiteral("/DatabaseTemplate/VadosDB.fdb"));
    EXPECT_EQ(ExpandRelativeToApplication(QStringLiteral("./")), ApplicationDir());
    // A path that is already absolute comes back unchanged.
    EXPECT_EQ(ExpandRelativeToApplication(QStringLiteral("/etc/hosts")), QStringLiteral("/etc/hosts"));
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [] { ExpandRelativeToApplication(QString()); },
        QStringLiteral("SpecialPathUtils.ExpandRelativeToApplication: Empty relative path")));
}

TEST(Paths, TrailingDelimiters)
{
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a/"));
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/a/")), QStringLiteral("/a"));
    // The root keeps its slash, because without it the path would be empty.
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(TextUtils, AsciiExtensionsAndSqlDates)
{
    EXPECT_FALSE(HasNonAscii(QStringLiteral("plain ASCII ~")));
    EXPECT_TRUE(HasNonAscii(QStringLiteral("caf\u00e9")));
    // Characters beyond ASCII are dropped and not replaced by a similar letter, so "è" does not
    // become "e".
    EXPECT_EQ(StripNonAscii(QStringLiteral("caf\u00e9 cr\u00e8me \u20ac5")), QStringLiteral("caf crme 5"));

    // Only the part after the last dot goes, and text without a dot stays whole.
    EXPECT_EQ(RemoveExtension(QStringLiteral("db.backup.fdb")), QStringLiteral("db.backup"));
    EXPECT_EQ(RemoveExtension(QStringLiteral("/data/runs")), QStringLiteral("/data/runs"));
    EXPECT_EQ(RemoveExtension(QStringLiteral("name.")), QStringLiteral("name"));

    // A default-constructed QLocale is a copy of the current default. That setting is global to
    // the process, so it is put back for the tests that follow. German dates are written day first
    // with dots, which must not leak into the SQL text.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SqlDateLiteral(QDate(2001, 5, 17)), QStringLiteral("'2001-05-17'"));
    // The year is padded to four digits.
    EXPECT_EQ(SqlDateLiteral(QDate(987, 12, 1)), QStringLiteral("'0987-12-01'"));
    QLocale::setDefault(previous);
}

TEST(DateTexts, ProgramFormatsAndDayNumbers)
{
    // The day comes first: 05/03 is 5 March.
    EXPECT_EQ(ShortDateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(LongTimeText(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
    EXPECT_EQ(YearMonthDayText(QDate(2024, 3, 5), QString()), QStringLiteral("20240305"));
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2. Earlier dates count
    // below zero, and each pair is checked in both directions.
    const struct {
        QDate Date;
        int Day;
    } days[] = {{QDate(1899, 12, 30), 0},
                {QDate(1900, 1, 1), 2},
                {QDate(1899, 12, 29), -1},
                {QDate(2024, 3, 5), 45356}};
    for (const auto &d : days) {
        EXPECT_EQ(DateToDayNumber(d.Date), d.Day);
        EXPECT_EQ(DayNumberToDate(d.Day), d.Date);
    }
}
