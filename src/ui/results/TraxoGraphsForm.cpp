/*
 * Lets the user choose one predefined graph and one substance, then hands both to the functions
 * that start the graph program or render a picture. The index of the checked radio button is also
 * the index of the graph in the table below. The substances are fetched at the first show rather
 * than in the constructor; until then CheckedSubstance returns an empty text. Graph and
 * SavePicture share ChosenGraph and stop when it yields nothing.
 */
#include "TraxoGraphsForm.h"

#include "Exceptions.h"
#include "GraphProgramStart.h"
#include "GuardedStep.h"
#include "MainWindowState.h"
#include "UserInteraction.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// The order is that of the radio buttons, FChoices[i] standing for Graphs[i]. FChoices in the
// class has the same fixed size of 5, so the two must change together.
constexpr std::array<TSummaryGraph, 5> Graphs = {
    TSummaryGraph::sgTargetMassBalance, TSummaryGraph::sgTargetWaterBalance, TSummaryGraph::sgTargetSummary,
    TSummaryGraph::sgSystemMassBalance, TSummaryGraph::sgSystemWaterBalance};

} // namespace

TfrmTraxoGraphs::TfrmTraxoGraphs(TSummaryGraphJobs &aJobs, const QString &aXYVadosDir, QWidget *aParent)
    : QDialog(aParent), FJobs(aJobs), FXYVadosDir(aXYVadosDir)
{
    setObjectName(QStringLiteral("frmTraxoGraphs"));
    setWindowTitle(QStringLiteral("%1 - Predefined Graphs").arg(ApplicationTitle));
    setModal(true);

    auto *group = new QGroupBox(QStringLiteral(" Predefined graphs "));
    auto *groupLayout = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(this);
    for (size_t i = 0; i < Graphs.size(); ++i) {
        FChoices[i] = new QRadioButton(SummaryGraphCaption(Graphs[i]));
        FChoices[i]->setObjectName(QStringLiteral("rbGraph%1").arg(i + 1));
        buttons->addButton(FChoices[i]);
        groupLayout->addWidget(FChoices[i]);
        connect(FChoices[i], &QRadioButton::toggled, this, &TfrmTraxoGraphs::UpdateGraphButton);
    }

    FSubstances = new QListWidget;
    FSubstances->setObjectName(QStringLiteral("clbSubstances"));
    connect(FSubstances, &QListWidget::itemChanged, this, &TfrmTraxoGraphs::SubstanceChanged);
    auto *substances = new QVBoxLayout;
    substances->addWidget(new QLabel(QStringLiteral("Substances:")));
    substances->addWidget(FSubstances);

    auto *box = new QDialogButtonBox;
    FGraph = box->addButton(QStringLiteral("Graph..."), QDialogButtonBox::ActionRole);
    FGraph->setObjectName(QStringLiteral("btnGraph"));
    FGraph->setDefault(true);
    FSavePicture = box->addButton(QStringLiteral("Save picture..."), QDialogButtonBox::ActionRole);
    FSavePicture->setObjectName(QStringLiteral("btnSavePicture"));
    FSavePicture->setToolTip(QStringLiteral("Saves the graph as a PNG picture, without the graph window"));
    QPushButton *close = box->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    QPushButton *help = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setEnabled(false); // help context 920 has no help file here
    connect(FGraph, &QPushButton::clicked, this, [this] { Graph(); });
    connect(FSavePicture, &QPushButton::clicked, this, [this] { SavePicture(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(group, 2);
    top->addLayout(substances, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);
    // Nothing is checked yet, so this disables both buttons. It has to follow their creation, as
    // it uses FGraph and FSavePicture.
    UpdateGraphButton();
}

QString TfrmTraxoGraphs::CheckedSubstance() const
{
    for (int i = 0; i < FSubstances->count(); ++i)
        if (FSubstances->item(i)->checkState() == Qt::Checked)
            return FSubstances->item(i)->text();
    return QString();
}

void TfrmTraxoGraphs::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    if (!FFilled) {
        // Set before the fill, so a show event that arrives while an error message is open does
        // not start a second fill. A failed fill is not tried again at a later show.
        FFilled = true;
        FillSubstances();
    }
}

void TfrmTraxoGraphs::FillSubstances()
{
    // Stays empty when the codes cannot be fetched; the list is then cleared and no substance is
    // checked. EAbort ends the fetch without a message.
    QStringList codes;
    try {
        codes = FJobs.SubstanceCodes();
    } catch (const EAbort &) {
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
    }
    // Unblocked, setting B to unchecked in a list A, B would reach SubstanceChanged, which would
    // check it again and leave two checked.
    const QSignalBlocker blocker(FSubstances);
    FSubstances->clear();
    for (const QString &code : codes) {
        auto *item = new QListWidgetItem(code, FSubstances);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The item is already in the list when it is counted, so the count is 1 for the first code
        // only, and that one starts checked.
        item->setCheckState(FSubstances->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

// Exactly one substance: checking one unchecks the others; the checked one cannot be unchecked.
void TfrmTraxoGraphs::SubstanceChanged(QListWidgetItem *aItem)
{
    // The check states set below would otherwise call this slot again.
    const QSignalBlocker blocker(FSubstances);
    if (aItem->checkState() != Qt::Checked) {
        aItem->setCheckState(Qt::Checked);
        return;
    }
    for (int i = 0; i < FSubstances->count(); ++i)
        if (FSubstances->item(i) != aItem)
            FSubstances->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmTraxoGraphs::UpdateGraphButton()
{
    const bool chosen =
        std::any_of(FChoices.begin(), FChoices.end(), [](QRadioButton *b) { return b->isChecked(); });
    FGraph->setEnabled(chosen);
    FSavePicture->setEnabled(chosen);
}

std::optional<TSummaryGraph> TfrmTraxoGraphs::ChosenGraph() const
{
    for (size_t i = 0; i < Graphs.size(); ++i)
        if (FChoices[i]->isChecked())
            return Graphs[i];
    // The buttons are disabled without a choice, but Graph and SavePicture are public and can be
    // called directly.
    UserInteraction().Error(EInternalError(QStringLiteral("E367DF10-BC59-4A09-ABE9-E7BE2B993E2A")).message());
    return std::nullopt;
}

QString TfrmTraxoGraphs::Graph()
{
    const std::optional<TSummaryGraph> graph = ChosenGraph();
    if (!graph)
        return QString();
    QString job;
    GuardedStep([&] { job = ShowSummaryGraph(FJobs, *graph, CheckedSubstance(), FXYVadosDir); });
    return job;
}

QString TfrmTraxoGraphs::SavePicture()
{
    const std::optional<TSummaryGraph> graph = ChosenGraph();
    if (!graph)
        return QString();
    const QString target = UserInteraction().ChooseSaveFile(
        {QStringLiteral("Save graph as picture"), QStringLiteral("PNG pictures (*.png);;All files (*)"),
         QDir::homePath(), QStringLiteral("graph.png"), QStringLiteral("png")});
    if (target.isEmpty())
        return QString();
    const TBusyCursor busy;
    QString problem;
    GuardedStep(
        [&] { problem = RenderSummaryGraph(FJobs, *graph, CheckedSubstance(), FXYVadosDir, target); });
    if (!problem.isEmpty()) {
        UserInteraction().Error(
            QStringLiteral("The graph could not be saved as \"%1\":\r%2").arg(target, problem));
        return QString();
    }
    return target;
}
