// Line counts, copying, finding, deleting and reading files; Latin-1 CR LF text files.
#include "FileUtils.h"
#include "ExpectError.h"
#include "TempDir.h"
#include "TextFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>

TEST(FileRecordCount, CountsLines)
{
    TTempDir dir;
    // CR LF, a lone CR and a lone LF each end one line, and a last line without an end still
    // counts. In "a\r\n\nb" the CR LF ends "a", the LF ends an empty line and "b" is the third; an
    // empty file has no lines.
    const struct {
        QByteArray Contents;
        qint64 Lines;
    } cases[] = {
        {"", 0},
        {"a\r\nb", 2},
        {"a\r\nb\r\n", 2},
        {"a\nb\n", 2},
        {"a\nb", 2},
        {"\r\n", 1},
        {"\r\n\r\n", 2},
        {"a\rb\r", 2},
        {"x", 1},
        {"a\r\n\nb", 3},
        {QByteArray(70000, 'x') + "\r\n" + QByteArray(70000, 'y'), 2}, // line ends across read chunks
    };
    for (const auto &c : cases) {
        const QString path = dir.WriteFile(QStringLiteral("count.txt"), c.Contents);
        // Shows just the first 20 bytes on failure, since the largest case holds more than
        // 140,000.
        EXPECT_EQ(FileRecordCount(path), c.Lines) << c.Contents.left(20).toStdString();
    }
    // A CR LF split exactly at a chunk boundary is still one line end.
    const QString split = dir.WriteFile(QStringLiteral("split.txt"), QByteArray(65535, 'x') + "\r\nz");
    // The 65,535 leading bytes make the CR byte 65,536, the last of its chunk, and the LF the
    // first of the next. Counting the two separately would give 3.
    EXPECT_EQ(FileRecordCount(split), 2);
}

TEST(FileRecordCount, RefusesBlankAndMissingPaths)
{
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [] { FileRecordCount(QStringLiteral("  ")); },
        QStringLiteral("FileUtils_18.FileRecordCount : SourcePath is empty")));
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [] { FileRecordCount(QStringLiteral("/no/such/R1.ERR")); },
        QStringLiteral("FileUtils_18.FileRecordCount : File \"/no/such/R1.ERR\" does not exist")));
}

TEST(FileCopy, CopiesAndOverwrites)
{
    TTempDir dir;
    QByteArray contents;
    // The pattern repeats every 251 bytes, which does not divide a power of two, so a block copied
    // twice or to the wrong place would show. It also holds zero, CR and LF bytes, which a
    // text-mode copy might change.
    for (int i = 0; i < 300000; ++i)
        contents += static_cast<char>(i % 251);
    const QString source = dir.WriteFile(QStringLiteral("source.fdb"), contents);
    const QString target =
        dir.WriteFile(QStringLiteral("target.fdb"), "older and longer text that must go away");
    FileCopy(source, target);
    EXPECT_EQ(ReadFileBytes(target), contents);
    EXPECT_EQ(ReadFileBytes(source), contents);

    // A target that does not exist yet is created.
    FileCopy(source, dir.FilePath(QStringLiteral("fresh.fdb")));
    EXPECT_EQ(ReadFileBytes(dir.FilePath(QStringLiteral("fresh.fdb"))), contents);
}

TEST(FileCopy, ReportsWhatTheSystemRefuses)
{
    TTempDir dir;
    const QString source = dir.WriteFile(QStringLiteral("a.fdb"), "data");
    // The source is readable and the folder "missing" is not there, so ENOENT can come from the
    // target side alone.
    const QString target = dir.FilePath(QStringLiteral("missing/a.fdb"));
    try {
        FileCopy(source, target);
        FAIL() << "copy into a missing folder succeeded";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.errorCode(), ENOENT);
        EXPECT_EQ(error.systemText(), SystemErrorText(ENOENT));
        // The target fills %2 in both places: once as the destination and once as the file that
        // refused.
        EXPECT_EQ(error.message(),
                  QStringLiteral("FileUtils_18.FileCopy : Cannot copy \"%1\" to \"%2\": file \"%2\" "
                                 "refused.\r\r(SystemText=\"%3\", ErrorCode=%4)")
                      .arg(source, target, SystemErrorText(ENOENT))
                      .arg(ENOENT));
    }
    // A folder in the way of the target.
    const QString folder = dir.MakeDir(QStringLiteral("taken.fdb"));
    // cleanPath drops a trailing slash, so the target looks like an ordinary file name and the
    // folder itself is what refuses the copy.
    EXPECT_THROW(FileCopy(source, QDir::cleanPath(folder)), EInOutError);

    // Copying a file onto itself would wipe it.
    EXPECT_THROW(FileCopy(source, source), ETraxoError);
    // The refusal has to come before the target is opened for writing, since opening would already
    // have emptied the file.
    EXPECT_EQ(ReadFileBytes(source), QByteArray("data"));

    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] { FileCopy(QString(), target); }, QStringLiteral("FileUtils_18.FileCopy : SourcePath is empty")));
    // The target's folder is missing as well, yet the error speaks of the source: the source is
    // checked before the target is touched.
    EXPECT_TRUE(ThrowsWithMessage<EAssertionFailed>(
        [&] { FileCopy(dir.FilePath(QStringLiteral("none")), target); },
        QStringLiteral("FileUtils_18.FileCopy : File \"%1\" does not exist")
            .arg(dir.FilePath(QStringLiteral("none")))));
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([&] { FileCopy(source, QStringLiteral(" ")); },
                                            QStringLiteral("FileUtils_18.FileCopy : Targetpath is empty")));
}

TEST(FindFiles, ListsMatchingVisibleFilesOfOneFolder)
{
    TTempDir dir;
    dir.WriteFile(QStringLiteral("a.txt"), "a");
    dir.WriteFile(QStringLiteral(".hidden.txt"), "h");
    dir.WriteFile(QStringLiteral("sub.txt/inner.txt"), "i"); // a folder that matches the filter
    dir.WriteFile(QStringLiteral("B.TXT"), "b");
    dir.WriteFile(QStringLiteral("README"), "r");
    dir.WriteFile(QStringLiteral("R1.out"), "o");

    // Starts with an entry to show that FindFiles replaces the list and does not add to it.
    QStringList files{QStringLiteral("left over")};
    FindFiles(dir.Path(), QStringLiteral("*.txt"), files);
    // The filter ignores letter case, and so does the order: sorted by character code, "B.TXT"
    // would come first. The hidden file and the folder "sub.txt" are left out, and inner.txt shows
    // that subfolders are not searched.
    EXPECT_EQ(files,
              (QStringList{dir.FilePath(QStringLiteral("a.txt")), dir.FilePath(QStringLiteral("B.TXT"))}));

    FindFiles(QDir::cleanPath(dir.Path()), QStringLiteral("*.*"), files);
    // "*.*" stands for all visible files, even those without a dot such as README. The four are
    // a.txt, B.TXT, README and R1.out.
    EXPECT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.contains(dir.FilePath(QStringLiteral("README"))));

    FindFiles(dir.Path(), QStringLiteral("R?.out"), files);
    EXPECT_EQ(files, QStringList{dir.FilePath(QStringLiteral("R1.out"))});

    // An empty folder means the current one. The old folder is put back before the result is
    // checked, so that later tests do not run from a deleted folder.
    const QString current = QDir::currentPath();
    QDir::setCurrent(dir.Path());
    FindFiles(QString(), QStringLiteral("a.txt"), files);
    QDir::setCurrent(current);
    // The current folder is reported with symbolic links resolved, so the expected path must be
    // canonical too, in case the temporary folder is reached through a link.
    EXPECT_EQ(files, QStringList{QDir(dir.Path()).canonicalPath() + QStringLiteral("/a.txt")});
}

TEST(FindFiles, RefusesBlankFilterAndMissingFolder)
{
    QStringList files;
    EXPECT_TRUE(
        ThrowsWithMessage<EAssertionFailed>([&] { FindFiles(QStringLiteral("/tmp"), QString(), files); },
                                            QStringLiteral("FileUtils_18.FindFiles : Filter empty")));
    // The folder is shown with a slash at its end although it was passed without one, and the
    // message names FindFilesWithinTree, not FindFiles.
    EXPECT_TRUE(
        ThrowsWithMessage([&] { FindFiles(QStringLiteral("/no/such/dir"), QStringLiteral("*.*"), files); },
                          QStringLiteral("FileUtils_18.FindFilesWithinTree : Directory \"/no/such/dir/\" "
                                         "does not exist")));
}

TEST(FileNamedInAnyCase, FindsTheFileWhateverItsLetterCase)
{
    TTempDir dir;
    const QString err = dir.WriteFile(QStringLiteral("12.err"), "x");
    const QString hidden = dir.WriteFile(QStringLiteral(".Hidden"), "x");
    dir.MakeDir(QStringLiteral("13.ERR"));
    // The result carries the name as it is on disk, "12.err", not as it was asked for.
    EXPECT_EQ(FileNamedInAnyCase(dir.Path(), QStringLiteral("12.ERR")), err);
    // Hidden files are found here, unlike in FindFiles.
    EXPECT_EQ(FileNamedInAnyCase(dir.Path(), QStringLiteral(".hidden")), hidden);
    EXPECT_EQ(FileNamedInAnyCase(dir.Path(), QStringLiteral("13.err")), QString()); // a folder is no file
    // A missing folder gives an empty result, where FindFiles raises an error.
    EXPECT_EQ(FileNamedInAnyCase(dir.FilePath(QStringLiteral("missing")), QStringLiteral("12.err")),
              QString());
}

TEST(DeleteFiles, DeletesMatchingFilesAndCountsThem)
{
    TTempDir dir;
    for (const char *name : {"R1.out", "R1.sum", "R2.out", ".keep.out"})
        dir.WriteFile(QString::fromLatin1(name), "x");
    dir.MakeDir(QStringLiteral("folder.out"));
    // Two of the names ending in ".out" are deleted, R1.out and R2.out; the hidden file and the
    // folder match the filter but are passed over.
    EXPECT_EQ(DeleteFiles(dir.Path(), QStringLiteral("*.out")), 2);
    EXPECT_FALSE(QFile::exists(dir.FilePath(QStringLiteral("R1.out"))));
    EXPECT_TRUE(QFile::exists(dir.FilePath(QStringLiteral("R1.sum"))));
    EXPECT_TRUE(QFile::exists(dir.FilePath(QStringLiteral(".keep.out"))));
    EXPECT_TRUE(QDir(dir.FilePath(QStringLiteral("folder.out"))).exists());
    // Finding nothing to delete gives 0 and is no error, although the names of the two survivors
    // still match.
    EXPECT_EQ(DeleteFiles(dir.Path(), QStringLiteral("*.out")), 0);
}

TEST(TextFiles, LinesEndAtCrLfCrOrLfAlsoAcrossReadChunks)
{
    TTempDir dir;
    // The file is read 65,536 bytes at a time: put a CR LF and a lone CR on that boundary.
    const QByteArray first(65535, 'a');
    // In the case that uses both, the first CR is the last byte of chunk one and the second CR
    // opens chunk two, which the 65,535 letters then fill exactly. The CR LF starts chunk three,
    // and the two lone CRs must still give one empty line between the long ones.
    const QByteArray second(65535, 'b');
    // Only CR followed by LF is a single line end: "\n\r" makes two empty lines. An end at the
    // very end of the file does not open another line, so "a\r\n\r\n" gives "a" and one empty
    // line.
    const struct {
        QByteArray Contents;
        QStringList Lines;
    } cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\r", {"", ""}},
        {first + "\r\n" + "x", {QString::fromLatin1(first), "x"}},
        {first + "\r" + "x\r\n", {QString::fromLatin1(first), "x"}},
        {first + "\r" + "\r" + second + "\r\n",
         {QString::fromLatin1(first), "", QString::fromLatin1(second)}},
    };
    for (const auto &c : cases) {
        const QString path = dir.WriteFile(QStringLiteral("lines.txt"), c.Contents);
        EXPECT_EQ(ReadTextLines(path), c.Lines) << c.Contents.left(20).toStdString();
    }
}

TEST(TextFiles, ReadingUntilALineStopsThere)
{
    TTempDir dir;
    const QString path =
        dir.WriteFile(QStringLiteral("R1.out"), "* one\r\n* two\r\nTime Date 0.1\r\n1 2 3\r\n");
    const auto header = [](const QString &aLine) { return !aLine.startsWith(QLatin1Char('*')); };
    // The line that meets the condition is still part of the result; reading stops after it.
    EXPECT_EQ(ReadTextLinesUntil(path, header), (QStringList{"* one", "* two", "Time Date 0.1"}));
    // A condition that is not met by any line reads the whole file.
    EXPECT_EQ(ReadTextLinesUntil(path, [](const QString &) { return false; }),
              (QStringList{"* one", "* two", "Time Date 0.1", "1 2 3"}));
    const QString missing = dir.FilePath(QStringLiteral("none.out"));
    EXPECT_TRUE(
        ThrowsWithMessage<EInOutError>([&] { ReadTextLinesUntil(missing, header, "Unit.Read"); },
                                       FileAccessMessage(missing, QStringLiteral("Unit.Read"), ENOENT)));
}

TEST(TextFiles, LoadTextAsciiAndLatin1Lines)
{
    TTempDir dir;
    const QString errors =
        dir.WriteFile(QStringLiteral("R1.ERR"), "Error in layer 2\nTemp\xe9rature\r\n\r\nend");
    // The byte E9 is not ASCII and is dropped, which turns "Temp\xe9rature" into "Temprature".
    // Each line end becomes CR LF, and the unfinished last line gets one as well.
    EXPECT_EQ(LoadTextAscii(errors), QStringLiteral("Error in layer 2\r\nTemprature\r\n\r\nend\r\n"));
    // An empty file stays empty: no line end is added.
    EXPECT_EQ(LoadTextAscii(dir.WriteFile(QStringLiteral("empty.ERR"), "")), QString());

    const QString written = dir.FilePath(QStringLiteral("out.txt"));
    WriteTextLines(written, {QStringLiteral("Gr\u00fcn"), QString(), QStringLiteral("x")});
    AppendTextLines(written, {QStringLiteral("y")});
    // Here the umlaut is kept, as the single Latin-1 byte FC. The empty string becomes a blank
    // line, and the appended line follows directly because each line was written with its own end.
    EXPECT_EQ(ReadFileBytes(written), QByteArray("Gr\xfcn\r\n\r\nx\r\ny\r\n"));
    EXPECT_EQ(ReadTextLines(written), (QStringList{QStringLiteral("Gr\u00fcn"), QString(), "x", "y"}));

    const QString missing = dir.FilePath(QStringLiteral("none/out.txt"));
    EXPECT_TRUE(
        ThrowsWithMessage<EInOutError>([&] { WriteTextLines(missing, {QStringLiteral("x")}, "Unit.Write"); },
                                       FileAccessMessage(missing, QStringLiteral("Unit.Write"), ENOENT)));
    EXPECT_EQ(FileAccessMessage(QStringLiteral("/x.log"), QStringLiteral("TLogging.LogText"), ENOENT),
              QStringLiteral(
                  "Cannot access file \"/x.log\" from TLogging.LogText.\r\r(SystemText=\"%1\", ErrorCode=%2)")
                  .arg(SystemErrorText(ENOENT))
                  .arg(ENOENT));
    // A path holding "%1" is shown as it is.
    EXPECT_EQ(FileAccessMessage(QStringLiteral("/100%1.log"), QStringLiteral("Unit.Write"), ENOENT),
              QStringLiteral("Cannot access file \"/100%1.log\" from Unit.Write.\r\r(SystemText=\"") +
                  SystemErrorText(ENOENT) + QStringLiteral("\", ErrorCode=2)"));
}
