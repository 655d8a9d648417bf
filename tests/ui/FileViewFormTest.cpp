// The file viewer on real files: lines without trailing blanks, its caption,
// Escape, and the message for a file that cannot be read.

#include "FileViewForm.h"
#include "Exceptions.h"
#include "TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(FileViewFormTest, ShowsTheLinesWithoutTrailingBlanks)
{
    TTempDir dir;
    // Trailing spaces go, leading ones stay, and the empty line is kept. In "last \t" the tab ends
    // the line, so neither it nor the space before it is removed. The final line break adds no
    // further line.
    const QString path = dir.WriteFile(QStringLiteral("R.LOG"), "  indented   \r\nplain\r\n\r\nlast \t\r\n");
    TfrmFileView view;
    EXPECT_EQ(view.windowTitle(), QStringLiteral("TRAXOVADOS - File Viewer"));
    view.SetFileName(path);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("File view of: %1").arg(path));
    EXPECT_EQ(view.Text(), QStringLiteral("  indented\nplain\n\nlast \t"));

    view.show();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
}

TEST(FileViewFormTest, AFileThatCannotBeReadNamesItselfAndTheOperation)
{
    TTempDir dir;
    const QString path = dir.FilePath(QStringLiteral("missing.sum"));
    TfrmFileView view;
    try {
        view.SetFileName(path);
        // Without this, a call that throws nothing would pass, as all the checks are in the
        // handler.
        ADD_FAILURE() << "no error";
    } catch (const ETraxoError &error) {
        // The start with the path and the end with the error code are fixed; the system's own text
        // between them is left open. Code 2 means the file was not found.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Cannot access file \"%1\" from TfrmFileView.SetFilename.\r\r(ExceptionMessage=\"")
                .arg(path)))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("ErrorCode=2)")))
            << error.message().toStdString();
    }
}
