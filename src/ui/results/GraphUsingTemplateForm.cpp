/*
 * Shows the graph templates in a grid and passes the current one to a callback supplied by the
 * opener, which does the drawing. The template dataset is opened when the window is shown, and its
 * current record decides what Graph() draws. SelectTemplate moves that record from code. Drawing
 * leaves the window open, so several graphs can be made in a row.
 */
#include "GraphUsingTemplateForm.h"

#include "DatasetTableModel.h"
#include "GuardedStep.h"
#include "MainWindowState.h"
#include "TemplateGrid.h"
#include "UserInteraction.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmGraphUsingTemplate::TfrmGraphUsingTemplate(TdmVados &aDM, TGraphWithTemplate aGraph, QWidget *aParent)
    : QDialog(aParent), FTemplates(aDM), FGraph(std::move(aGraph))
{
    setObjectName(QStringLiteral("frmGraphUsingTemplate"));
    setWindowTitle(QStringLiteral("%1 - Use Template With Graph").arg(ApplicationTitle));
    setModal(true);

    FModel = new TDatasetTableModel(FTemplates.Templates(), this);
    FModel->SetColumns({QStringLiteral("NAME")}, {QStringLiteral("Name")});
    FGrid = NewTemplateGrid(FModel, QStringLiteral("grdTemplates"));

    auto *box = new QDialogButtonBox;
    QPushButton *graph = box->addButton(QStringLiteral("Graph..."), QDialogButtonBox::ActionRole);
    graph->setObjectName(QStringLiteral("btnGraph"));
    graph->setDefault(true);
    QPushButton *close = box->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)
        ->setEnabled(false); // help context 917
    // The path returned by Graph() is dropped here; only callers in code use it. An ActionRole
    // button neither accepts nor rejects the dialog, which keeps it open.
    connect(graph, &QPushButton::clicked, this, [this] { Graph(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid);
    layout->addWidget(box);
}

void TfrmGraphUsingTemplate::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    GuardedStep([this] { FTemplates.Open(); });
}

bool TfrmGraphUsingTemplate::SelectTemplate(const QString &aCode)
{
    // The Active() test comes first so that Locate is not run on a closed dataset.
    return FTemplates.Templates().Active() &&
           FTemplates.Templates().Locate(QStringLiteral("GRAPHTEMPLATECODE"), aCode, true);
}

QString TfrmGraphUsingTemplate::Graph()
{
    TTableDataset &templates = FTemplates.Templates();
    // A closed dataset and one without records get the same message, and the callback is not
    // called. The empty result then reads like a failed drawing.
    if (!templates.Active() || templates.IsEmpty()) {
        UserInteraction().Error(
            QStringLiteral("There is no graph template yet; make one with \"Graph Templates...\" first."));
        return QString();
    }
    return FGraph(GraphTemplateOf(templates));
}
