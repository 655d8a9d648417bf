/*
 * Builds an HTML page as a list of lines in memory, then writes it to a file and opens it for
 * display. The constructor writes the head and opens the body, and the Add methods append to the
 * list in the order they are called. Saving closes the page first, so all content has to be added
 * before the first save. Titles, body text, cells and image attributes pass through HTMLText on
 * their way into the list.
 */
#include "GridwayReport.h"

#include "ShellOpen.h"
#include "TempFiles.h"
#include "TextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace
{

// Each of these starts with a space because AddCellRow puts it directly behind the width.
const QString FirstHeaderAlign = QStringLiteral(" Align=\"Left\" VAlign=\"Top\"");
const QString OtherHeaderAlign = QStringLiteral(" Align=\"Right\" VAlign=\"Top\"");
const QString FirstCellClass = QStringLiteral(" CLASS=\"TableFirstCell\" Align=\"Left\" VAlign=\"Top\"");
const QString OtherCellClass = QStringLiteral(" CLASS=\"Table\"          Align=\"Right\" VAlign=\"Top\"");

// The filler for an empty cell is markup and bypasses HTMLText, which would escape its ampersand
// and show it as text.
QString CellText(const QString &aCell)
{
    return aCell.isEmpty() ? QStringLiteral("&nbsp") : HTMLText(aCell);
}

} // namespace

// Works through the text once, so the ampersand of an entity it has just written is not escaped
// again. Double quotes pass unchanged, which is enough between tags but not inside an attribute.
QString HTMLText(const QString &aText)
{
    QString text;
    text.reserve(aText.size());
    // Codes above 255 do not exist in iso-8859-1, the character set the page declares, and become
    // numeric references: the euro sign, hexadecimal 20AC, is written as number 8364.
    for (const QChar c : aText) {
        if (c == QLatin1Char('&'))
            text += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            text += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            text += QStringLiteral("&gt;");
        else if (c.unicode() > 0xFF)
            text += QStringLiteral("&#%1;").arg(c.unicode());
        else
            text += c;
    }
    return text;
}

// An empty aDir selects the temporary folder. aFileName comes without its extension, which is
// added here.
TGridwayReport::TGridwayReport(const QString &aFileName, const QString &aHTMLTitle, const QString &aDir)
    : pDir(aDir.isEmpty() ? GetTmpDir() : aDir), pFileName(aFileName + QStringLiteral(".htm"))
{
    if (!pDir.endsWith(QLatin1Char('/')))
        pDir += QLatin1Char('/');
    // The Add methods and the cell constants refer to these style classes by name, so a renamed
    // class has to change in both places. The HTML comment around the rules keeps browsers without
    // style sheets from printing them.
    pHTMLList
        << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
        << QStringLiteral("<TITLE>") + HTMLText(aHTMLTitle) + QStringLiteral("</TITLE>")
        << QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">")
        << QStringLiteral("<STYLE type=\"text/css\">") << QStringLiteral("<!--")
        << QStringLiteral(".FontStandard   {font-family: \"Courier New\", Courier, mono; font-size:  8pt}")
        << QStringLiteral(".FontTitle1     {font-family: Arial, Helvetica, sans-serif; font-size: 14pt}")
        << QStringLiteral(".FontTitle2     {font-family: Arial, Helvetica, sans-serif; font-size: 12pt}")
        << QStringLiteral(".FontTitle3     {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}")
        << QStringLiteral(".TableHeaderRow {font-family: Arial, Helvetica, sans-serif; font-size: 10pt; "
                          "font-weight: bold; background-color: #B2B7CA}")
        << QStringLiteral(".TableFirstCell {font-family: Arial, Helvetica, sans-serif; font-size: 10pt; "
                          "background-color: #F0F0F0}")
        << QStringLiteral(".Table          {font-family: Arial, Helvetica, sans-serif; font-size: 10pt}")
        << QStringLiteral("-->") << QStringLiteral("</STYLE>") << QStringLiteral("</HEAD>")
        << QStringLiteral("<BODY CLASS=\"FontStandard\" bgcolor=\"#FFFFFF\" text=\"#000000\">");
}

void TGridwayReport::AddTitle1(const QString &aTitle)
{
    pHTMLList << QStringLiteral("<P class=\"FontTitle1\">") + HTMLText(aTitle) + QStringLiteral("</P>");
}

// Spaces are replaced after the escaping, as the other order would escape the inserted entities.
// Runs of spaces survive this way, so columns line up in the fixed-width body font.
void TGridwayReport::AddBodyText(const QString &aBodyText)
{
    pHTMLList << HTMLText(aBodyText).replace(QLatin1Char(' '), QStringLiteral("&nbsp;")) +
                     QStringLiteral("<BR>");
}

void TGridwayReport::AddImage(const QString &aSource, const QString &aText)
{
    // A double quote would end the attribute value early, so it is escaped on top of what HTMLText
    // does.
    const auto attribute = [](const QString &aValue) {
        return HTMLText(aValue).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    };
    pHTMLList
        << QStringLiteral("<P><IMG SRC=\"%1\" ALT=\"%2\"></P>").arg(attribute(aSource), attribute(aText));
}

// Uses the same width test as AddCellRow, so rule rows and cell rows have equal numbers of cells.
void TGridwayReport::AddRuleRow(const TReportGrid &aGrid, int aSize)
{
    QString row = QStringLiteral("<TR>");
    for (int col = 0; col < aGrid.ColCount(); ++col)
        if (aGrid.ColWidths[col] > 0)
            row += QStringLiteral("<TD COLSPAN=\"1\"><HR SIZE=\"%1\" NOSHADE></TD>").arg(aSize);
    pHTMLList << row + QStringLiteral("</TR>");
}

// A column of width 0 or less is left out. The first attributes belong to grid column 0; when that
// one is hidden, no other column takes them over.
void TGridwayReport::AddCellRow(const TReportGrid &aGrid, int aRow, const QString &aRowStart,
                                const QString &aTag, const QString &aFirstAttributes,
                                const QString &aOtherAttributes)
{
    pHTMLList << aRowStart;
    // The cell text is filled in by the last arg call, so a percent sign followed by a digit in a
    // cell stays as it is.
    for (int col = 0; col < aGrid.ColCount(); ++col)
        if (aGrid.ColWidths[col] > 0)
            pHTMLList << QStringLiteral("<%1 WIDTH=%2%3>%4</%1>")
                             .arg(aTag)
                             .arg(aGrid.ColWidths[col])
                             .arg(col == 0 ? aFirstAttributes : aOtherAttributes,
                                  CellText(aGrid.Cell(col, aRow)));
    pHTMLList << QStringLiteral("</TR>");
}

// With header and footer, a grid of four rows gives a thick rule, row 0, a thin rule, rows 1 and
// 2, a thin rule, row 3 and a thick rule.
void TGridwayReport::AddStringGrid(const TReportGrid &aGrid, bool aHeader, bool aFooter, int aBorder)
{
    constexpr int Thick = 5, Thin = 1;
    int width = 0;
    // Hidden columns do not count: widths 100, 0 and 60 make a table of 160.
    for (const int colWidth : aGrid.ColWidths)
        if (colWidth > 0)
            width += colWidth;
    pHTMLList << QStringLiteral("<TABLE WIDTH=%1 BORDER=%2 CELLSPACING=0>").arg(width).arg(aBorder);
    AddRuleRow(aGrid, Thick);
    if (aHeader) {
        AddCellRow(aGrid, 0, QStringLiteral("<TR CLASS=\"TableHeaderRow\">"), QStringLiteral("TH"),
                   FirstHeaderAlign, OtherHeaderAlign);
        AddRuleRow(aGrid, Thin);
    }
    // Is -1 for a grid without rows, and the loop is then skipped. A lone header row gets no
    // footer rule, since the loop starts at 1.
    const int last = aGrid.RowCount() - 1;
    for (int row = aHeader ? 1 : 0; row <= last; ++row) {
        if (aFooter && row == last)
            AddRuleRow(aGrid, Thin);
        AddCellRow(aGrid, row, QStringLiteral("<TR>"), QStringLiteral("TD"), FirstCellClass, OtherCellClass);
    }
    AddRuleRow(aGrid, Thick);
    pHTMLList << QStringLiteral("</TABLE>");
}

// The flag lets the end tags in once, so a report can be saved several times.
void TGridwayReport::Close()
{
    if (!FClosed)
        pHTMLList << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    FClosed = true;
}

void TGridwayReport::SaveToFile()
{
    Close();
    // The result is ignored, as there may be no earlier report of this name.
    QFile::remove(GetHTMLFileName());
    WriteNewTextLines(GetHTMLFileName(), pHTMLList, QStringLiteral("TGridwayReport.SaveToFile"));
}

// Leaves the report's own folder and name alone, so ViewReport still looks for the file of
// SaveToFile.
void TGridwayReport::SaveAs(const QString &aPath)
{
    Close();
    WriteTextLines(aPath, pHTMLList, QStringLiteral("TGridwayReport.SaveToFile"));
}

// Opens the file on disk, not the lines in memory, so SaveToFile has to come first.
bool TGridwayReport::ViewReport() const
{
    return ShellOpenFile(GetHTMLFileName(), QString(), pDir);
}

TReportPage TGridwayReport::SaveAndOpen()
{
    SaveToFile();
    // The second member is true when the page could not be opened; the path is returned in both
    // cases.
    return {GetHTMLFileName(), !ViewReport()};
}
