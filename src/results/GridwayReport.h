#pragma once
// The small HTML page builder of the reports: a fixed head with the report styles, titles, body lines
// that keep the blanks of fixed-width text, and a grid as a table with rule rows. The page is written
// as Latin-1, the encoding its head declares, into the program's private temporary folder unless told
// otherwise, and shown with the desktop's program for it.

#include <QList>
#include <QString>
#include <QStringList>

// A grid of texts for a report table: rows of cells (row 0 the header when there is one) and the
// width of each column in pixels; a column of width 0 or less is left out of the page.
struct TReportGrid {
    QList<QStringList> Cells;
    QList<int> ColWidths;

    int ColCount() const { return ColWidths.size(); }
    int RowCount() const { return Cells.size(); }
    QString Cell(int aCol, int aRow) const { return Cells.value(aRow).value(aCol); }
};

// Text with "&", "<" and ">" written as character references, and characters outside Latin-1 as
// numeric references, so texts from result files or the substance library stay text on the page.
QString HTMLText(const QString &aText);

// A report page saved in the temporary folder and how it reaches the user: the desktop's program for
// web pages, or, when the desktop has none or cannot start it, the program's own report viewer.
struct TReportPage {
    QString Path;
    bool InProgramViewer = false;
};

class TGridwayReport
{
public:
    // The page "<aFileName>.htm" in aDir (ending in "/"; empty: the user's temporary folder), titled
    // aHTMLTitle.
    TGridwayReport(const QString &aFileName, const QString &aHTMLTitle, const QString &aDir = QString());

    void AddTitle1(const QString &aTitle);
    // The text with every blank as "&nbsp;" and a line break after it.
    void AddBodyText(const QString &aBodyText);
    void AddStringGrid(const TReportGrid &aGrid, bool aHeader, bool aFooter, int aBorder);
    // A picture in a paragraph of its own: aSource is the picture's file, relative to the page; aText
    // is what the page shows where the picture cannot be.
    void AddImage(const QString &aSource, const QString &aText);

    // Closes the page (once) and writes it to GetHTMLFileName, as a new file: an earlier page of that
    // name is removed first, and a link there is removed, never followed. Raises EInOutError when it
    // cannot.
    void SaveToFile();
    // The same page written to a path of the caller's (the command line's --html FILE).
    void SaveAs(const QString &aPath);
    // SaveToFile, then ViewReport: the page and whether the program's own viewer must show it.
    TReportPage SaveAndOpen();
    QString GetHTMLFileName() const { return pDir + pFileName; }
    // Opens the saved page with the desktop's program for web pages; false when the desktop has none
    // or cannot start it (the page is then for the program's own viewer, see TReportPage).
    bool ViewReport() const;

    const QStringList &Lines() const { return pHTMLList; }

private:
    // Ends the page once.
    void Close();
    void AddRuleRow(const TReportGrid &aGrid, int aSize);
    // One row of cells: aRowStart, a cell per counted column in aTag with its width and attributes, "</TR>".
    void AddCellRow(const TReportGrid &aGrid, int aRow, const QString &aRowStart, const QString &aTag,
                    const QString &aFirstAttributes, const QString &aOtherAttributes);

    QString pDir;
    QString pFileName;
    QStringList pHTMLList;
    bool FClosed = false;
};
