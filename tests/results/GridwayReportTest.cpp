// The report page builder: the fixed head, titles, body lines that keep their blanks, a grid as a table
// with its rule rows and cell classes, the page written as Latin-1 and opened with the desktop's
// program (a stand-in "xdg-open" on PATH records what it was asked to open).

#include "GridwayReport.h"
#include "ScopedEnv.h"
#include "ScriptedUserInteraction.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace
{

// Returns the lines after the opening BODY tag, which is found by comparing the whole line. If the
// tag is not there the result is empty, so a changed head makes the comparisons of the body fail
// instead of shifting them.
QStringList Body(const TGridwayReport &aReport)
{
    const QStringList lines = aReport.Lines();
    const qsizetype body =
        lines.indexOf("<BODY CLASS=\"FontStandard\" bgcolor=\"#FFFFFF\" text=\"#000000\">");
    return body < 0 ? QStringList() : lines.mid(body + 1);
}

} // namespace

TEST(GridwayReportTest, TheHeadDeclaresLatin1AndTheStyles)
{
    TTempDir dir;
    TGridwayReport report("Page", "A & B", dir.Path());
    EXPECT_EQ(report.GetHTMLFileName(), dir.Path() + "Page.htm");
    const QStringList head = report.Lines();
    // Asserted because the checks below index into the list. The 17 lines are 6 up to the comment
    // opener, 7 styles at 6 to 12, and 4 from the comment closer to the BODY tag.
    ASSERT_EQ(head.size(), 17);
    EXPECT_EQ(head.mid(0, 6),
              (QStringList{"<HTML>", "<HEAD>", "<TITLE>A &amp; B</TITLE>",
                           "<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
                           "<STYLE type=\"text/css\">", "<!--"}));
    // The padding between class name and brace is part of the expected text, here and in the two
    // styles below.
    EXPECT_EQ(head[6], ".FontStandard   {font-family: \"Courier New\", Courier, mono; font-size:  8pt}");
    EXPECT_EQ(head[10],
              ".TableHeaderRow {font-family: Arial, Helvetica, sans-serif; font-size: 10pt; font-weight: "
              "bold; background-color: #B2B7CA}");
    EXPECT_EQ(head[12], ".Table          {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}");
    EXPECT_EQ(head.mid(13),
              (QStringList{"-->", "</STYLE>", "</HEAD>",
                           "<BODY CLASS=\"FontStandard\" bgcolor=\"#FFFFFF\" text=\"#000000\">"}));
}

TEST(GridwayReportTest, BodyTextKeepsEveryBlankAndTitlesAreParagraphs)
{
    TTempDir dir;
    TGridwayReport report("Page", "T", dir.Path());
    struct TCase {
        const char *Text, *Line;
    };
    // Each blank becomes its own &nbsp; so three in a row stay three. The characters &, < and >
    // have to be escaped before the blanks are replaced, or the & of &nbsp; would itself be turned
    // into &amp;. The last two cases lie on either side of the Latin-1 limit of 255: U+00B5 is 181
    // and stays, U+20AC is 8364 and becomes &#8364;.
    const TCase cases[] = {
        {"* Year   Rain", "*&nbsp;Year&nbsp;&nbsp;&nbsp;Rain<BR>"},
        {" ", "&nbsp;<BR>"},
        {"", "<BR>"},
        {"a<b & c>d", "a&lt;b&nbsp;&amp;&nbsp;c&gt;d<BR>"},
        {"\xc2\xb5g/L", "\xc2\xb5g/L<BR>"},       // Latin-1 stays a character
        {"\xe2\x82\xac 5", "&#8364;&nbsp;5<BR>"}, // beyond Latin-1 becomes a reference
    };
    for (const TCase &c : cases)
        report.AddBodyText(QString::fromUtf8(c.Text));
    report.AddTitle1("Summary of <run>");
    // Inside an attribute the double quote is escaped too, as it would otherwise end the value.
    report.AddImage("page_A&B.png", "Chart of \"A\" <1>");
    QStringList expected;
    for (const TCase &c : cases)
        expected << QString::fromUtf8(c.Line);
    // Titles are escaped like body text but keep their ordinary blanks.
    expected << "<P class=\"FontTitle1\">Summary of &lt;run&gt;</P>"
             << "<P><IMG SRC=\"page_A&amp;B.png\" ALT=\"Chart of &quot;A&quot; &lt;1&gt;\"></P>";
    EXPECT_EQ(Body(report), expected);

    report.SaveToFile();
    report.SaveToFile(); // closed once
    // Read as raw bytes, so that the CR LF line ends and the closing tags are checked as they
    // stand in the file.
    const QByteArray bytes = ReadFileBytes(report.GetHTMLFileName());
    EXPECT_TRUE(bytes.endsWith("</P>\r\n</BODY>\r\n</HTML>\r\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count("</HTML>"), 1);
    EXPECT_TRUE(bytes.contains("\xb5g/L<BR>\r\n")) << "not written as Latin-1";
}

TEST(GridwayReportTest, AGridBecomesATableWithRuleRowsAndCellClasses)
{
    TTempDir dir;
    // Rows first, then one width per column. Width 0 hides the third column: its cells appear
    // nowhere below, and the table width is 60 + 100 = 160.
    const TReportGrid grid{{{"RUN_ID", "", "HIDDEN"}, {"7", "1.5", "x"}, {"8", "", "y"}}, {60, 100, 0}};
    // A rule row has one cell for each visible column, hence two here.
    const QString thick =
        "<TR><TD COLSPAN=\"1\"><HR SIZE=\"5\" NOSHADE></TD><TD COLSPAN=\"1\"><HR SIZE=\"5\" "
        "NOSHADE></TD></TR>";
    // Works on a copy because replace changes the string in place; both cells of the row get the
    // thin rule.
    const QString thin = QString(thick).replace("SIZE=\"5\"", "SIZE=\"1\"");
    const QString first = "<TD WIDTH=60 CLASS=\"TableFirstCell\" Align=\"Left\" VAlign=\"Top\">";
    // The run of blanks before Align is part of the expected text.
    const QString other = "<TD WIDTH=100 CLASS=\"Table\"          Align=\"Right\" VAlign=\"Top\">";

    TGridwayReport withHeader("Page", "T", dir.Path());
    // The flags are header and footer, and the last argument ends up as the BORDER value. With a
    // header, row 0 is written as TH cells and closed by a thin rule.
    withHeader.AddStringGrid(grid, true, false, 0);
    EXPECT_EQ(Body(withHeader),
              (QStringList{"<TABLE WIDTH=160 BORDER=0 CELLSPACING=0>", thick, "<TR CLASS=\"TableHeaderRow\">",
                           "<TH WIDTH=60 Align=\"Left\" VAlign=\"Top\">RUN_ID</TH>",
                           "<TH WIDTH=100 Align=\"Right\" VAlign=\"Top\">&nbsp</TH>", "</TR>", thin, "<TR>",
                           first + "7</TD>", other + "1.5</TD>", "</TR>", "<TR>", first + "8</TD>",
                           other + "&nbsp</TD>", "</TR>", thick, "</TABLE>"}));

    // Without header row 0 is data; with footer a thin rule stands before the last row.
    TGridwayReport withFooter("Page", "T", dir.Path());
    withFooter.AddStringGrid(grid, false, true, 1);
    EXPECT_EQ(
        Body(withFooter),
        (QStringList{"<TABLE WIDTH=160 BORDER=1 CELLSPACING=0>", thick, "<TR>", first + "RUN_ID</TD>",
                     other + "&nbsp</TD>", "</TR>", "<TR>", first + "7</TD>", other + "1.5</TD>", "</TR>",
                     thin, "<TR>", first + "8</TD>", other + "&nbsp</TD>", "</TR>", thick, "</TABLE>"}));
}

TEST(GridwayReportTest, ViewReportOpensThePageOrLeavesItToTheProgramsViewer)
{
    TScriptedUserInteraction user;
    TTempDir dir;
    TGridwayReport report("Page", "T", dir.Path());

    // Not saved yet: nothing to open; no message, the program's viewer takes over.
    EXPECT_FALSE(report.ViewReport());
    EXPECT_TRUE(user.Messages().isEmpty());
    {
        // No opener anywhere on the PATH: saved, and for the program's own viewer.
        TScopedEnv noOpener("PATH", dir.MakeDir("empty").toLocal8Bit());
        const TReportPage page = report.SaveAndOpen();
        EXPECT_EQ(page.Path, dir.Path() + "Page.htm");
        EXPECT_TRUE(page.InProgramViewer);
        EXPECT_TRUE(ReadFileBytes(page.Path).endsWith("</BODY>\r\n</HTML>\r\n"));
        EXPECT_TRUE(user.Messages().isEmpty());
    }

    // Saved: handed to the desktop's opener, a stand-in here that records its argument.
    const QString bin = dir.MakeDir("bin");
    const QString opened = dir.FilePath("opened.txt");
    // The script writes to a .part file and renames it, so opened.txt appears only once it is
    // complete. Otherwise the loop below could see the file while it is still empty.
    const QString opener =
        dir.WriteFile("bin/xdg-open", ("#!/bin/sh\necho \"$1\" > '" + opened + ".part' && mv '" + opened +
                                       ".part' '" + opened + "'\n")
                                          .toUtf8());
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TScopedEnv path("PATH", (bin + ":" + qEnvironmentVariable("PATH")).toLocal8Bit());
    report.SaveToFile();
    user.Clear();
    EXPECT_TRUE(report.ViewReport());
    EXPECT_TRUE(user.Messages().isEmpty());
    QElapsedTimer wait;
    wait.start();
    // The opener is a process of its own, so its result is polled every 20 ms for at most 10
    // seconds. After a timeout the comparison below fails.
    while (!QFile::exists(opened) && wait.elapsed() < 10000)
        QThread::msleep(20);
    // Trimmed because echo ends its output with a newline.
    EXPECT_EQ(ReadFileBytes(opened).trimmed(), report.GetHTMLFileName().toUtf8());
}
