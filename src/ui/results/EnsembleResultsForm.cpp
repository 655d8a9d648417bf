/*
 * Shows the stored results of one ensemble in a modal dialog and exports them. The ensemble and
 * its table are read once in the constructor; from then on the display and both exports work on
 * that copy, so runs calculated later appear only in a newly opened window. A change of the result
 * or the threshold leads to ShowResult, which computes the statistics afresh and replaces both
 * charts and the text.
 */
#include "EnsembleResultsForm.h"

#include "EnsembleCharts.h"
#include "EnsembleReportPage.h"
#include "UserInteraction.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cmath>

namespace
{

// setChart gives the new chart to the view and releases the old one to the caller, so the old
// chart must be deleted here, or each change of result or threshold would leak one. It goes only
// after the view has let go of it.
void ReplaceChart(QChartView *aView, QChart *aChart)
{
    QChart *old = aView->chart();
    aView->setChart(aChart);
    delete old;
}

} // namespace

// FTable is read from FEnsemble, which works because the class declares FEnsemble first; swapping
// the two members would read the table from an unset ensemble.
TfrmEnsembleResults::TfrmEnsembleResults(TdmVados &aDM, int aEnsembleID, QWidget *aParent)
    : QDialog(aParent), FEnsemble(ReadEnsemble(aDM, aEnsembleID)), FTable(ReadEnsembleTable(aDM, FEnsemble))
{
    setObjectName(QStringLiteral("frmEnsembleResults"));
    setWindowTitle(QStringLiteral("Ensemble results"));
    auto *layout = new QVBoxLayout(this);
    lblCaption = new QLabel(EnsembleCaption(FEnsemble, FTable), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    layout->addWidget(lblCaption);

    auto *choice = new QHBoxLayout;
    cbxResult = new QComboBox(this);
    cbxResult->setObjectName(QStringLiteral("cbxResult"));
    cbxResult->addItems(FTable.ResultNames());
    edtThreshold = new QLineEdit(QStringLiteral("0.1"), this);
    edtThreshold->setObjectName(QStringLiteral("edtThreshold"));
    choice->addWidget(new QLabel(QStringLiteral("Result:"), this));
    choice->addWidget(cbxResult);
    choice->addWidget(new QLabel(QStringLiteral("Threshold (ug/L):"), this));
    choice->addWidget(edtThreshold);
    choice->addStretch();
    layout->addLayout(choice);

    auto *grid = new QGridLayout;
    txtStatistics = new QTextBrowser(this);
    txtStatistics->setObjectName(QStringLiteral("txtStatistics"));
    chtCumulative = new QChartView(this);
    chtCumulative->setObjectName(QStringLiteral("chtCumulative"));
    chtSensitivity = new QChartView(this);
    chtSensitivity->setObjectName(QStringLiteral("chtSensitivity"));
    for (QChartView *view : {chtCumulative, chtSensitivity}) {
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(420, 300);
    }
    grid->addWidget(chtCumulative, 0, 0);
    grid->addWidget(chtSensitivity, 0, 1);
    grid->addWidget(txtStatistics, 1, 0, 1, 2);
    layout->addLayout(grid, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnExportCSV = buttons->addButton(QStringLiteral("Export CSV..."), QDialogButtonBox::ActionRole);
    btnExportCSV->setObjectName(QStringLiteral("btnExportCSV"));
    btnExportHTML = buttons->addButton(QStringLiteral("Export HTML..."), QDialogButtonBox::ActionRole);
    btnExportHTML->setObjectName(QStringLiteral("btnExportHTML"));
    layout->addWidget(buttons);

    // The signals are connected after the list is filled, so addItems does not trigger ShowResult;
    // the call below draws the first state once.
    connect(cbxResult, &QComboBox::currentTextChanged, this, &TfrmEnsembleResults::ShowResult);
    // editingFinished comes on Enter or when the field loses focus, so half-typed numbers are not
    // evaluated.
    connect(edtThreshold, &QLineEdit::editingFinished, this, &TfrmEnsembleResults::ShowResult);
    connect(btnExportCSV, &QPushButton::clicked, this, &TfrmEnsembleResults::ExportCSV);
    connect(btnExportHTML, &QPushButton::clicked, this, &TfrmEnsembleResults::ExportHTML);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowResult();
    resize(960, 720);
}

// Reads the number with a decimal point whatever the locale. Text that is no number, a negative
// value such as -1, or an infinite one gives the default threshold, while 0 is accepted. The field
// keeps what the user typed.
double TfrmEnsembleResults::Threshold() const
{
    bool ok = false;
    const double threshold = QLocale::c().toDouble(edtThreshold->text().trimmed(), &ok);
    return ok && std::isfinite(threshold) && threshold >= 0 ? threshold : DefaultExceedanceThreshold;
}

void TfrmEnsembleResults::ShowResult()
{
    const std::vector<TResultStatistics> statistics = FTable.Statistics(Threshold());
    // Without statistics there is nothing to draw, and front() below needs at least one entry.
    if (statistics.empty()) {
        txtStatistics->setPlainText(
            QStringLiteral("No member has results yet; calculate the project's runs."));
        return;
    }
    // The first result stands in when the list's text matches none. The pointer refers into the
    // local vector and is valid only within this call.
    const TResultStatistics *shown = &statistics.front();
    for (const TResultStatistics &result : statistics)
        if (result.Result == cbxResult->currentText())
            shown = &result;
    ReplaceChart(chtCumulative, NewCumulativeDistributionChart(*shown));
    ReplaceChart(chtSensitivity, NewSensitivityChart(*shown));
    // The text reuses the report page's lines, restricted to the one result shown by passing a
    // vector with a single entry.
    txtStatistics->setHtml(
        EnsembleReportPage(lblCaption->text(), FTable, {*shown}).Lines().join(QLatin1Char('\n')));
}

// Writes the whole table, whichever result is chosen and whatever the threshold. An empty path
// means that no file was chosen.
void TfrmEnsembleResults::ExportCSV()
{
    const QString path = UserInteraction().ChooseSaveFile(
        {QStringLiteral("Members of the ensemble"), QStringLiteral("Tables (*.csv);;All files (*)"),
         QString(), QStringLiteral("ensemble%1.csv").arg(FEnsemble.EnsembleID), QStringLiteral("csv")});
    if (!path.isEmpty())
        WriteEnsembleCSV(FTable, path);
}

// Covers each result that has statistics, not just the one on display, and applies the threshold
// as it stands in the field now. Chart pictures are written beside the page, so one export makes
// several files.
void TfrmEnsembleResults::ExportHTML()
{
    const QString path = UserInteraction().ChooseSaveFile(
        {QStringLiteral("Report of the ensemble"), QStringLiteral("Pages (*.htm *.html);;All files (*)"),
         QString(), QStringLiteral("ensemble%1.htm").arg(FEnsemble.EnsembleID), QStringLiteral("htm")});
    if (!path.isEmpty())
        WriteEnsembleReportPage(lblCaption->text(), FTable, Threshold(), path);
}

// The ensemble is looked up before the form is built, since the constructor needs a valid ID. True
// says that the window was shown, not that anything was exported.
bool ShowEnsembleResults(TdmVados &aDM, int aProjectID, QWidget *aParent)
{
    const std::optional<int> ensemble = EnsembleOfProject(aDM, aProjectID);
    if (!ensemble)
        return false;
    TfrmEnsembleResults form(aDM, *ensemble, aParent);
    form.exec();
    return true;
}
