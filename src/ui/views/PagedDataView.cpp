/*
 * Gives a tabbed table dialog its frame and its rules for posting. The constructor opens the
 * tables and lays out an empty tab widget; a subclass adds its pages and then calls ShowPages(),
 * which starts the watch on page changes. Table names are turned into datasets at each use.
 */
#include "PagedDataView.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "ViewFields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmPagedDataView::TfrmPagedDataView(TdmVados &aDM, const TPagedDataViewFrame &aFrame, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FPages(new QTabWidget(this)), FTables(aFrame.Tables)
{
    setObjectName(aFrame.ObjectName);
    setWindowTitle(QStringLiteral("%1 - %2").arg(ApplicationTitle, aFrame.Caption));
    setProperty("helpContext", aFrame.HelpContext);
    for (TTableDataset *dataset : Datasets(FTables))
        FDM.OpenOrRefresh(*dataset);

    auto *selected = new QLineEdit(aFrame.SelectedText, this);
    selected->setObjectName(aFrame.SelectedName);
    SetControlAccess(selected, TControlAccess::caReadOnly);
    auto *top = new QFormLayout;
    top->addRow(aFrame.SelectedLabel, selected);
    // Replaces the first three characters of the object name: "frmAbc" gives "pgcAbc".
    FPages->setObjectName(QStringLiteral("pgc") + aFrame.ObjectName.mid(3));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FPages, 1);
    layout->addWidget(OKHelpButtons(*this));
}

void TfrmPagedDataView::ShowPages(int aFront, const std::function<QStringList(int aPage)> &aPageTables)
{
    // Chosen before the watch starts, so moving to the opening page posts nothing.
    FPages->setCurrentIndex(std::max(0, aFront));
    PostBeforeLeavingPage(FDM, FPages,
                          [this, aPageTables](int aPage) { return Datasets(aPageTables(aPage)); });
}

QList<TTableDataset *> TfrmPagedDataView::Datasets(const QStringList &aTables) const
{
    QList<TTableDataset *> datasets;
    for (const QString &table : aTables)
        datasets.append(&FDM.Table(table));
    return datasets;
}

// Both accept() and reject() end here, so a refused post keeps the dialog open whichever way it is
// being closed.
void TfrmPagedDataView::done(int aResult)
{
    if (PostPendingEdits(FDM, Datasets(FTables)))
        QDialog::done(aResult);
}
