#pragma once
// "Overview of results of TRAXO runs in project": the project summary in a grid that sorts on a click
// on a column header (with <Shift> on further columns), shown in the browser, copied to the clipboard
// as tab-separated text or saved as CSV. The rows come from TProjectSummary on the first activation.

#include "GridSort.h"
#include "GridwayReport.h"

#include <QDialog>

#include <memory>

class QLabel;
class QStackedWidget;
class QTableWidget;
class TdmVados;
class TProjectSummary;

class TfrmProjectSummary : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProjectSummary(TdmVados &aDM, QWidget *aParent = nullptr);
    ~TfrmProjectSummary() override;

    void SetProjectID(int aProjectID, const QString &aProjectName);

    // What the window shows: the title row and the rows in their current order.
    QList<QStringList> Cells() const;
    // The grid with the columns' widths on screen.
    TReportGrid Grid() const;
    QString StatusText() const;

    // The buttons.
    void SortOn(int aCol, bool aShift);
    bool ShowInBrowser();
    void CopyToClipboard();
    // Asks for the file; false when cancelled or not written (the error was shown).
    bool SaveAsCSV();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void Collect();
    void FillGrid();

    TdmVados &FDM;
    int FProjectID = -1;
    QString FProjectName;
    std::unique_ptr<TProjectSummary> FSummary;
    QStringList FColumns;
    QList<QStringList> FRows;
    TGridSortOrder FSortOrder;
    bool FCollected = false;

    QStackedWidget *FPages = nullptr;
    QTableWidget *FGrid = nullptr;
    QLabel *FStatus = nullptr;
};
