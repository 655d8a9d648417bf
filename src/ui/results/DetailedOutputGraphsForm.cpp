/*
 * Lets the user collect variables of one run for a graph and hands the selection to the graph
 * program, a template graph or the export program. The category grid decides which variables are
 * listed, a double click on a variable goes to FGraphs, and Recount then sets which buttons and
 * lists are enabled. Visibility of the check lists follows the current variable, while their
 * enabled state follows the whole selection. Graph, Export and the template chooser all go through
 * CreateXYSetFile, and an empty path from it stops them. Activate fills the grids and lists when
 * the dialog is shown.
 */
#include "DetailedOutputGraphsForm.h"

#include "GraphProgramStart.h"
#include "GraphUsingTemplateForm.h"
#include "GuardedStep.h"
#include "MainWindowState.h"
#include "PrintVariableGrid.h"
#include "UserInteraction.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// Caption and list share one box, so UpdateListVisibility() hides both by hiding the box. The box
// has no parent until a layout of the dialog takes it in.
QWidget *Labelled(const QString &aCaption, QListWidget *aList)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(aCaption));
    layout->addWidget(aList);
    return box;
}

QListWidget *NewCheckList(const QString &aName)
{
    auto *list = new QListWidget;
    list->setObjectName(aName);
    return list;
}

} // namespace

TfrmDetailedOutputGraphs2::TfrmDetailedOutputGraphs2(TdmVados &aDM, TKEMOInterface &aKEMO, int aRunID,
                                                     const QString &aXYVadosDir, const QString &aViewerExe,
                                                     QWidget *aParent)
    : QDialog(aParent), FGraphs(aDM, aKEMO, aRunID), FDM(aDM), FXYVadosDir(aXYVadosDir),
      FViewerExe(aViewerExe)
{
    setObjectName(QStringLiteral("frmDetailedOutputGraphs2"));
    setWindowTitle(QStringLiteral("%1 - User Defined Graphs").arg(ApplicationTitle));
    setModal(true);

    FCategories = NewCategoryGrid(QStringLiteral("grdCategories"));
    auto *categories = new QGroupBox(QStringLiteral(" Categories of variables available for graphs "));
    (new QVBoxLayout(categories))->addWidget(FCategories);
    // A new category refills the variable grid with that grid's signals blocked, so the visibility
    // of the lists has to be updated here as well.
    connect(FCategories, &QTableWidget::currentCellChanged, this, [this] {
        ShowVariables();
        UpdateListVisibility();
    });

    // UpdateListVisibility() reads these three flags by column number, 2, 3 and 4 in this order; a
    // change here has to be made there too.
    FVariables = NewVariableGrid(
        QStringLiteral("grdVariables"), QStringLiteral("Graph"),
        {QStringLiteral("HasDepth"), QStringLiteral("IsCompoundVar"), QStringLiteral("IsVertProfilevar")},
        QStringLiteral("Double click to select for graph"));
    auto *variables = new QGroupBox(QStringLiteral(" Variables available for graphs in run "));
    (new QVBoxLayout(variables))->addWidget(FVariables);
    connect(FVariables, &QTableWidget::cellDoubleClicked, this,
            [this](int aRow) { VariableDoubleClicked(VariableOfRow(FVariables, aRow)); });
    connect(FVariables, &QTableWidget::currentCellChanged, this, [this] { UpdateListVisibility(); });

    FDepths = NewCheckList(QStringLiteral("clbDepths"));
    FSubstances = NewCheckList(QStringLiteral("clbSubstances"));
    FDates = NewCheckList(QStringLiteral("clbDates"));
    FDepthBox = Labelled(QStringLiteral("Real output depths (m):"), FDepths);
    FSubstanceBox = Labelled(QStringLiteral("Substances:"), FSubstances);
    FDateBox = Labelled(QStringLiteral("Output dates:"), FDates);
    // Substances and dates allow one checked entry at a time; the depths have no such handler and
    // can be checked in any number.
    connect(FSubstances, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *aItem) { SingleChoice(FSubstances, aItem); });
    connect(FDates, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *aItem) { SingleChoice(FDates, aItem); });

    auto *box = new QDialogButtonBox;
    auto add = [box](const char *aCaption, const char *aName) {
        QPushButton *button = box->addButton(QLatin1String(aCaption), QDialogButtonBox::ActionRole);
        button->setObjectName(QLatin1String(aName));
        return button;
    };
    FExport = add("Export to file ...", "btnExport");
    FTemplate = add("Graph Using Templ...", "btnGraphUsingTemplate");
    FGraph = add("Graph...", "btnGraph");
    FGraph->setDefault(true);
    FClearAll = add("Clear All Variables", "btnClearAll");
    QPushButton *close = box->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole)
        ->setEnabled(false); // help context 910
    connect(FExport, &QPushButton::clicked, this, [this] { Export(); });
    connect(FTemplate, &QPushButton::clicked, this, &TfrmDetailedOutputGraphs2::GraphUsingTemplate);
    connect(FGraph, &QPushButton::clicked, this, [this] { Graph(); });
    connect(FClearAll, &QPushButton::clicked, this, &TfrmDetailedOutputGraphs2::ClearAllVariables);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *lists = new QVBoxLayout;
    lists->addWidget(FDepthBox);
    lists->addWidget(FSubstanceBox);
    lists->addWidget(FDateBox);
    lists->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(categories, 1);
    left->addWidget(variables, 3);
    auto *grids = new QHBoxLayout;
    grids->addLayout(left, 3);
    grids->addLayout(lists, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grids);
    layout->addWidget(box);
    layout->addWidget(FStatus);
    resize(900, 600);
}

QString TfrmDetailedOutputGraphs2::StatusText() const
{
    return FStatus->text();
}

void TfrmDetailedOutputGraphs2::Status(const QString &aText)
{
    FStatus->setText(aText);
}

void TfrmDetailedOutputGraphs2::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    Activate();
}

void TfrmDetailedOutputGraphs2::Activate()
{
    // The run has to be open before its data is read, and FPrintCumulatives must be known before
    // ShowVariables() uses it. The blocker keeps the filling of the category grid from refreshing
    // the variables on the way; ShowVariables() does it once afterwards.
    const bool opened = GuardedStep([this] {
        FGraphs.Open();
        FPrintCumulatives = RunPrintsCumulatives(FDM, FGraphs.RunID());
        const QSignalBlocker blocker(FCategories);
        FillCategoryGrid(FCategories, PrintCategories(FDM));
    });
    ShowVariables();
    if (!opened)
        return;
    Status(QStringLiteral("Filling output depth list..."));
    // Tells two failures apart: a step that fails ends the method at once, while an empty optional
    // means there was no output file to read and is reported here.
    std::optional<QStringList> depths;
    if (!GuardedStep([&] { depths = ReadOutputDepths(FGraphs.OutPath()); }))
        return;
    if (!depths) {
        UserInteraction().Error(QStringLiteral("Internal error: output file not found"));
        return;
    }
    GuardedStep([&] {
        // The third argument is the index to check. For depths -1 checks none, unless
        // DepthsStartChecked() asks for all; the first substance and the last date start checked.
        // Five dates give index 4, and no dates give -1 with an empty list.
        Fill(FDepths, *depths, -1, FGraphs.DepthsStartChecked());
        Status(QStringLiteral("Filling list of substances..."));
        Fill(FSubstances, FGraphs.SubstanceCodes(), 0);
        const QStringList dates = FGraphs.ProfileDates();
        Fill(FDates, dates, int(dates.size()) - 1);
    });
    UpdateListVisibility();
    Recount();
}

void TfrmDetailedOutputGraphs2::Fill(QListWidget *aList, const QStringList &aTexts, int aChecked,
                                     bool aAllChecked)
{
    // Setting a check state emits itemChanged, which would call SingleChoice() for a list that is
    // still being filled.
    const QSignalBlocker blocker(aList);
    aList->clear();
    for (int i = 0; i < aTexts.size(); ++i) {
        auto *item = new QListWidgetItem(aTexts[i], aList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(aAllChecked || i == aChecked ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<TXYCheckItem> TfrmDetailedOutputGraphs2::Items(const QListWidget *aList)
{
    std::vector<TXYCheckItem> items;
    for (int i = 0; i < aList->count(); ++i)
        items.push_back({aList->item(i)->text(), aList->item(i)->checkState() == Qt::Checked});
    return items;
}

// Checking an entry unchecks all others.
void TfrmDetailedOutputGraphs2::SingleChoice(QListWidget *aList, QListWidgetItem *aItem)
{
    // Unchecking is left alone, so a list can end up with no entry checked.
    if (aItem->checkState() != Qt::Checked)
        return;
    const QSignalBlocker blocker(aList);
    for (int i = 0; i < aList->count(); ++i)
        if (aList->item(i) != aItem)
            aList->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmDetailedOutputGraphs2::SelectCategory(const QString &aCategoryCode)
{
    SelectCategoryRow(FCategories, aCategoryCode);
}

void TfrmDetailedOutputGraphs2::ShowVariables()
{
    // Refilling can move the current cell; with the signal blocked, the callers decide whether to
    // call UpdateListVisibility() themselves.
    const QSignalBlocker blocker(FVariables);
    GuardedStep([this] {
        FillVariableGrid(FVariables, FGraphs.PrintedVariables(CurrentCategory(FCategories)), true,
                         FPrintCumulatives);
    });
}

// Each check list is shown while the grid's current variable needs it.
void TfrmDetailedOutputGraphs2::UpdateListVisibility()
{
    // Without a current row this is -1, flag() returns empty texts and hasRow hides all three
    // boxes.
    const int row = FVariables->currentRow();
    auto flag = [&](int aColumn) {
        const QTableWidgetItem *item = FVariables->item(row, aColumn);
        return item ? item->text() : QString();
    };
    const bool hasRow = row >= 0 && FVariables->item(row, 0);
    const bool profile = IsYes(flag(4));
    // Only an explicit "NO" hides the depths, so an empty flag shows them, whereas substances and
    // dates need a yes. A profile variable overrules its depth and compound flags: HasDepth "YES"
    // with IsVertProfilevar set shows substances and dates, but no depths.
    FDepthBox->setVisible(hasRow && !profile &&
                          flag(2).compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0);
    FSubstanceBox->setVisible(hasRow && (IsYes(flag(3)) || profile));
    FDateBox->setVisible(hasRow && profile);
}

void TfrmDetailedOutputGraphs2::Recount()
{
    Status(QStringLiteral("Counting number of selected variables for graph..."));
    // If the count does not come through, FCount keeps its former value and the buttons follow
    // that.
    GuardedStep([this] { FCount = FGraphs.Recount(); });
    for (QPushButton *button : {FGraph, FExport, FTemplate, FClearAll})
        button->setEnabled(FCount.Count > 0);
    Status(QStringLiteral("Determining overall status..."));
    // These follow the selection as a whole, so a list can be visible for the current variable and
    // still be disabled because no selected variable uses it.
    FDepths->setEnabled(FCount.WithDepth);
    FSubstances->setEnabled(FCount.WithSubstance);
    FDates->setEnabled(FCount.WithVertProf);
    Status(QStringLiteral("Number of selected variables: %1").arg(FCount.Count));
}

void TfrmDetailedOutputGraphs2::VariableDoubleClicked(const QString &aVariableName)
{
    if (aVariableName.isEmpty())
        return;
    GuardedStep([&] {
        // FGraphs handles the click first. The outcome may call for a question, and on OK the
        // selection is cleared and replaced by this variable; on Cancel it stays as DoubleClick()
        // left it.
        const TGraphClick click = FGraphs.DoubleClick(aVariableName);
        const QString question = GraphClickQuestion(click);
        if (!question.isEmpty() && UserInteraction().ShowMessage(TMessageKind::mkConfirmation, question,
                                                                 mbOK | mbCancel, mbOK) == mbOK)
            FGraphs.ClearAllAndSelect(aVariableName);
    });
    ShowVariables();
    UpdateListVisibility();
    Recount();
}

void TfrmDetailedOutputGraphs2::ClearAllVariables()
{
    GuardedStep([this] { FGraphs.ClearAll(); });
    ShowVariables();
    Recount();
}

QString TfrmDetailedOutputGraphs2::CreateXYSetFile(const std::optional<TXYGraphTemplate> &aTemplate)
{
    // Stays empty when the step fails, which is how the callers learn that there is no file to
    // use.
    QString path;
    GuardedStep([&] {
        path = FGraphs.CreateXYSetFile(
            FGraphs.Selection(Items(FDepths), Items(FSubstances), Items(FDates), aTemplate));
    });
    return path;
}

void TfrmDetailedOutputGraphs2::ShowXYGraph(const QString &aXYSetDirFileNameExt)
{
    GuardedStep([&] {
        // The leading :: picks the free function; inside the class the plain name would find this
        // method, which takes one argument.
        if (!::ShowXYGraph(aXYSetDirFileNameExt, FXYVadosDir))
            UserInteraction().Error(
                QStringLiteral("The graph program \"%1\" cannot be started; check that it is "
                               "installed in that folder.")
                    .arg(GraphProgramPath(FXYVadosDir)));
    });
}

QString TfrmDetailedOutputGraphs2::Graph()
{
    const QString path = CreateXYSetFile();
    if (!path.isEmpty())
        ShowXYGraph(path);
    Recount();
    return path;
}

QString TfrmDetailedOutputGraphs2::Export()
{
    // The target is asked for first, so a cancelled choice writes no set file.
    const QString target = UserInteraction().ChooseSaveFile(
        {QStringLiteral("Save Export as"), QStringLiteral("Text files (*.txt);;All files (*.*)"),
         QDir::rootPath(), QStringLiteral("TRAXOVADOS_Export.txt"), QStringLiteral("txt")});
    if (target.isEmpty())
        return QString();
    const QString set = CreateXYSetFile();
    if (set.isEmpty())
        return QString();
    GuardedStep([&] {
        if (!ExportXYSeries(set, target, FViewerExe))
            UserInteraction().Error(
                QStringLiteral("The export program \"%1\" cannot be started; check that it is installed.")
                    .arg(FViewerExe));
    });
    return target;
}

void TfrmDetailedOutputGraphs2::GraphUsingTemplate()
{
    TfrmGraphUsingTemplate chooser(
        FDM,
        [this](const TXYGraphTemplate &aTemplate) {
            // The chooser supplies only the template; the depths, substances and dates still come
            // from this dialog's check lists.
            const QString path = CreateXYSetFile(aTemplate);
            if (!path.isEmpty())
                ShowXYGraph(path);
            return path;
        },
        this);
    chooser.exec();
    Recount();
}
