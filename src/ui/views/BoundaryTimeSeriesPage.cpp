/*
 * Builds a page that browses, edits and imports one dated series, with the table names, captions
 * and import function taken from a TBoundaryTimeSeries. Grid, navigator and edit form work on the
 * same series table, so a move or edit in one concerns the row the others show. The owner table
 * supplies the comments button at the top and decides whether an import is allowed.
 */
#include "BoundaryTimeSeriesPage.h"

#include "DataModule.h"
#include "DatasetGrid.h"
#include "DatasetNavigator.h"
#include "NamedWidgets.h"
#include "UserInteraction.h"
#include "ViewFields.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Enter in a field must not press it.
QPushButton *Button(const QString &aText, const QString &aName, QWidget *aParent)
{
    QPushButton *button = NamedButton(aText, aName, aParent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void ImportBoundaryTimeSeries(TdmVados &aDM, const TBoundaryTimeSeries &aSeries)
{
    TTableDataset &owner = aDM.Table(aSeries.OwnerTable);
    // The lock is checked on the owner row, not on the series, and before anything is posted, so a
    // refusal leaves pending edits as they were.
    if (aDM.CheckLockedForEditDelete2(owner)) {
        UserInteraction().Error(QStringLiteral("Data cannot be imported for a predefined record"));
        return;
    }
    TTableDataset &series = aDM.Table(aSeries.SeriesTable);
    // A row still being edited is dealt with before the import touches the same table.
    aDM.PostOrProtect(series);
    aSeries.Import(aDM, aDM.Table(QStringLiteral("LOCATIONS")).AsString(QStringLiteral("LOCATIONCODE")));
    // The import works through the data module, so the series is read again to bring the new rows
    // into the grid.
    aDM.OpenOrRefresh(series);
}

QWidget *BoundaryTimeSeriesPage(TdmVados &aDM, const TBoundaryTimeSeries &aSeries, QWidget *aParent)
{
    TTableDataset &owner = aDM.Table(aSeries.OwnerTable);
    TTableDataset &series = aDM.Table(aSeries.SeriesTable);
    auto *page = new QWidget(aParent);

    auto *browse = new QGroupBox(QStringLiteral(" Browse Time Series "), page);
    auto *grid = new TDatasetGrid(series, {QStringLiteral("MDATE"), aSeries.ValueColumn},
                                  {QStringLiteral("Date"), aSeries.ValueCaption}, {}, browse);
    grid->setObjectName(QStringLiteral("grd") + aSeries.SeriesTable);
    auto *navigator = new TDatasetNavigator(aDM, series, QStringLiteral("nav") + aSeries.SeriesTable, browse);
    navigator->SetDeleteAsks(aSeries.AskBeforeDelete);
    // Post and cancel follow the series row's state, whoever changes it.
    QObject::connect(&series, &TTableDataset::stateChanged, navigator, &TDatasetNavigator::UpdateButtons);
    // The signal reports later changes only; this call sets the buttons for the state the table is
    // in now.
    navigator->UpdateButtons();
    QPushButton *import = Button(QStringLiteral("Import Datafile..."),
                                 QStringLiteral("btnImport") + aSeries.SeriesTable, browse);
    // aSeries is captured by value because the caller passes a temporary that is gone before the
    // first click. aDM is held by reference and must outlive the page.
    QObject::connect(import, &QPushButton::clicked, page, [&aDM, aSeries]() {
        RunEditorAction([&]() { ImportBoundaryTimeSeries(aDM, aSeries); });
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CommentsButton(series, QStringLiteral("btnComments") + aSeries.SeriesTable, browse));
    buttons->addWidget(import);
    buttons->addStretch();
    auto *browseLayout = new QVBoxLayout(browse);
    browseLayout->addWidget(grid, 1);
    browseLayout->addWidget(navigator);
    browseLayout->addLayout(buttons);

    auto *edit = new QGroupBox(QStringLiteral(" Edit Time Series "), page);
    edit->setLayout(BoundFieldsForm(aDM, series,
                                    {TextField(aSeries.ValueLabel, aSeries.ValueColumn),
                                     TextField(QStringLiteral("Date in Year:"), QStringLiteral("MDATE"))},
                                    edit));
    // The value editor is found by its object name, for example dbedtGRWLEV, so this has to follow
    // the building of the edit form.
    navigator->SetFocusTargets(edit->findChild<QWidget *>(QStringLiteral("dbedt") + aSeries.ValueColumn),
                               grid);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CommentsButton(owner, QStringLiteral("btnComments") + aSeries.OwnerTable, page), 0,
                      Qt::AlignLeft);
    layout->addWidget(browse, 1);
    layout->addWidget(edit);
    return page;
}
