/*
 * Collects the summary of a project's runs once, at the first show, and keeps it as a title row
 * and data rows apart from the grid widget. Sorting reorders those stored rows and redraws the
 * grid from them. The clipboard, CSV and browser outputs are built from the same rows, so they
 * follow the order on screen. SetProjectID has to come before the first show.
 */
#include "ProjectSummaryForm.h"
#include "ReportViewerForm.h"

#include "Exceptions.h"
#include "MainWindowState.h"
#include "ProjectSummary.h"
#include "TextFiles.h"
#include "UserInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmProjectSummary::TfrmProjectSummary(TdmVados &aDM, QWidget *aParent) : QDialog(aParent), FDM(aDM)
{
    setObjectName(QStringLiteral("frmProjectSummary"));
    setWindowTitle(QStringLiteral("%1 - Overview of results of TRAXO runs in project").arg(ApplicationTitle));
    resize(900, 500);

    FGrid = new QTableWidget;
    FGrid->setObjectName(QStringLiteral("sgSummary"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setToolTip(QStringLiteral(
        "Click on column header to sort on that column and <Shift> click for two or more columns"));
    FGrid->verticalHeader()->hide();
    // Sorting goes through SortOn rather than the table widget's own sorting, which would reorder
    // only the cells and leave FRows behind.
    connect(FGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int aCol) {
        SortOn(aCol, QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
    });
    // The first page added is the current one, so the waiting text shows until Collect switches to
    // the grid. After a failed collection it stays.
    FPages = new QStackedWidget;
    FPages->addWidget(new QLabel(QStringLiteral("Wait for the grid to be displayed...")));
    FPages->addWidget(FGrid);

    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("StatusBar"));
    FStatus->setFrameShape(QFrame::StyledPanel);

    auto *buttons = new QDialogButtonBox;
    auto add = [&](const QString &aCaption, const char *aName, QDialogButtonBox::ButtonRole aRole) {
        QPushButton *button = buttons->addButton(aCaption, aRole);
        button->setObjectName(QLatin1String(aName));
        return button;
    };
    connect(add(QStringLiteral("Show in Internet Browser"), "btnBrowser", QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, [this] { ShowInBrowser(); });
    connect(add(QStringLiteral("Copy to Clipboard"), "btnCopy", QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, &TfrmProjectSummary::CopyToClipboard);
    connect(add(QStringLiteral("Save as CSV..."), "btnSaveCSV", QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, [this] { SaveAsCSV(); });
    connect(add(QStringLiteral("&Close"), "btnClose", QDialogButtonBox::RejectRole), &QPushButton::clicked,
            this, &QDialog::reject);
    add(QStringLiteral("&Help"), "btnHelp", QDialogButtonBox::HelpRole)
        ->setEnabled(false); // no help file here

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(buttons);
    layout->addWidget(FStatus);
}

// Defined here, where TProjectSummary is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfrmProjectSummary::~TfrmProjectSummary() = default;

void TfrmProjectSummary::SetProjectID(int aProjectID, const QString &aProjectName)
{
    // The ID and name are read when Collect builds the summary, which happens once. A later call
    // changes the title but does not reload the rows.
    FProjectID = aProjectID;
    FProjectName = aProjectName;
    setWindowTitle(QStringLiteral("%1 - Overview of results of TRAXO runs in project: %2")
                       .arg(ApplicationTitle, aProjectName));
}

void TfrmProjectSummary::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    if (!FCollected) {
        // Set before collecting, so a show event arriving while an error message is open, or after
        // a failure, does not start a second collection.
        FCollected = true;
        Collect();
    }
}

void TfrmProjectSummary::Collect()
{
    TBusyCursor busy;
    // Kept as a member because ShowInBrowser later builds its page from the same object.
    FSummary = std::make_unique<TProjectSummary>(FDM, FProjectID, FProjectName);
    try {
        FSummary->Collect();
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
        return;
    }
    // Row 0 holds the column titles and the rest is data. If there are no cells at all, value(0)
    // and mid(1) both give empty lists instead of failing.
    FColumns = FSummary->Cells().value(0);
    FRows = FSummary->Cells().mid(1);
    FStatus->setText(FSummary->StatusText());
    FillGrid();
    // Done here and not in FillGrid, so that column widths set by the user survive a sort.
    FGrid->resizeColumnsToContents();
    FPages->setCurrentWidget(FGrid);
}

void TfrmProjectSummary::FillGrid()
{
    FGrid->setColumnCount(int(FColumns.size()));
    FGrid->setHorizontalHeaderLabels(FColumns);
    FGrid->setRowCount(int(FRows.size()));
    for (int row = 0; row < FRows.size(); ++row)
        for (int col = 0; col < FColumns.size(); ++col) {
            // value() gives empty text for a row shorter than the title row.
            auto *item = new QTableWidgetItem(FRows[row].value(col));
            // The first column keeps the default alignment; the others are right-aligned so that
            // figures line up.
            if (col > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(row, col, item);
        }
}

void TfrmProjectSummary::SortOn(int aCol, bool aShift)
{
    FSortOrder.Click(aCol, aShift);
    // Sorts FRows in place by the keys gathered from the clicks. The titles are held in FColumns
    // and so cannot be sorted in among the data.
    SortGridRows(FRows, FSortOrder.Keys());
    FillGrid();
}

QList<QStringList> TfrmProjectSummary::Cells() const
{
    // Puts the titles back as row 0, the layout in which FSummary delivered them.
    return QList<QStringList>{FColumns} + FRows;
}

TReportGrid TfrmProjectSummary::Grid() const
{
    TReportGrid grid{Cells(), {}};
    // One width in pixels for each title, in the same order as the columns of Cells().
    for (int col = 0; col < FColumns.size(); ++col)
        grid.ColWidths << FGrid->columnWidth(col);
    return grid;
}

QString TfrmProjectSummary::StatusText() const
{
    return FStatus->text();
}

bool TfrmProjectSummary::ShowInBrowser()
{
    // Before the first show there is no summary to build a page from.
    if (!FSummary)
        return false;
    try {
        TReportPage page;
        {
            // The inner block destroys the busy cursor object before the page is shown; the page
            // variable is declared outside so that it outlives the block.
            TBusyCursor busy;
            page = FSummary->Page(Grid()).SaveAndOpen();
        }
        ShowReportPage(page, this);
        return true;
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
        return false;
    }
}

void TfrmProjectSummary::CopyToClipboard()
{
    QGuiApplication::clipboard()->setText(GridAsTabText(Cells()));
}

bool TfrmProjectSummary::SaveAsCSV()
{
    const QString path = UserInteraction().ChooseSaveFile(
        {QStringLiteral("Save project summary as CSV"), QStringLiteral("CSV files (*.csv);;All files (*)"),
         QString(), QStringLiteral("ProjectSummary.csv"), QStringLiteral("csv")});
    // An empty path means the user cancelled, which returns false without a message.
    if (path.isEmpty())
        return false;
    try {
        // A write failure arrives as ETraxoError and is shown below, so false covers both a
        // cancelled and a failed save.
        WriteTextLines(path, GridAsCSVLines(Cells()), QStringLiteral("TfrmProjectSummary.SaveAsCSV"));
        return true;
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
        return false;
    }
}
