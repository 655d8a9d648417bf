/*
 * Lets the user fit attributes of a base run to measured values and turn the outcome into a new
 * run. Start collects the inputs, has a TFitJob check them and calls RunFit on the user
 * interface's own thread; the window stays responsive because the fit's callbacks process pending
 * events. The job and the result are kept after the fit, because MakeRun needs both. Stop works
 * through a flag that the fit polls.
 */
#include "FitToMeasurementsForm.h"

#include "Exceptions.h"
#include "FitErrors.h"
#include "FitJob.h"
#include "FitReport.h"
#include "FittedRun.h"
#include "TableFileChoice.h"
#include "UserInteraction.h"
#include "VADOSModelList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmFitToMeasurements::TfrmFitToMeasurements(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID,
                                             QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FKEMO(aKEMO), FBaseRunID(aBaseRunID)
{
    setObjectName(QStringLiteral("frmFitToMeasurements"));
    setWindowTitle(QStringLiteral("Fit to measurements of run %1").arg(aBaseRunID));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;

    auto *file = new QHBoxLayout;
    edtMeasurements = new QLineEdit(this);
    edtMeasurements->setObjectName(QStringLiteral("edtMeasurements"));
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    file->addWidget(edtMeasurements, 1);
    file->addWidget(btnBrowse);
    form->addRow(QStringLiteral("Measurements (CSV):"), file);

    memVary = new QPlainTextEdit(this);
    memVary->setObjectName(QStringLiteral("memVary"));
    memVary->setPlaceholderText(QStringLiteral("One per line: SUBSTANCE.ATTRIBUTE=LOWER..UPPER[@START], "
                                               "e.g. DEMOXAL.DT50Ref=1..1000"));
    memVary->setMaximumHeight(80);
    form->addRow(QStringLiteral("Attributes to fit:"), memVary);

    cmbMethod = new QComboBox(this);
    cmbMethod->setObjectName(QStringLiteral("cmbMethod"));
    // The item's data holds the method's text form, which Start turns back into the method, so the
    // visible label can change without affecting the choice.
    cmbMethod->addItem(QStringLiteral("Levenberg-Marquardt (lm)"),
                       FitMethodText(TFitMethod::fmLevenbergMarquardt));
    cmbMethod->addItem(QStringLiteral("BOBYQA, derivative-free (bobyqa)"),
                       FitMethodText(TFitMethod::fmBobyqa));
    form->addRow(QStringLiteral("Method:"), cmbMethod);
    spnCores = new QSpinBox(this);
    spnCores->setObjectName(QStringLiteral("spnCores"));
    // The upper limit is at least 1, so the range stays valid even if the core count comes back as
    // 0.
    spnCores->setRange(1, std::max(1, TVADOSModelList::MachineCoreCount()));
    spnCores->setValue(TVADOSModelList::DefaultCoresToUse(TVADOSModelList::MachineCoreCount()));
    form->addRow(QStringLiteral("Cores:"), spnCores);
    spnMaxRuns = new QSpinBox(this);
    spnMaxRuns->setObjectName(QStringLiteral("spnMaxRuns"));
    spnMaxRuns->setRange(1, 100000);
    // The proposed limit is the default of TFitOptions itself, so the number is kept in one place;
    // the spin box would clamp it to 1 to 100000.
    spnMaxRuns->setValue(TFitOptions().MaxRuns);
    form->addRow(QStringLiteral("At most kernel runs:"), spnMaxRuns);
    layout->addLayout(form);

    layout->addWidget(new QLabel(QStringLiteral("Faults of the measurements and attributes:"), this));
    lstFaults = new QListWidget(this);
    lstFaults->setObjectName(QStringLiteral("lstFaults"));
    lstFaults->setMaximumHeight(90);
    layout->addWidget(lstFaults);
    prgRuns = new QProgressBar(this);
    prgRuns->setObjectName(QStringLiteral("prgRuns"));
    prgRuns->setValue(0);
    // Runs, not a percentage: a fit mostly ends long before its limit of runs.
    prgRuns->setFormat(QStringLiteral("%v of at most %m kernel runs"));
    layout->addWidget(prgRuns);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    layout->addWidget(lblProgress);
    layout->addWidget(new QLabel(QStringLiteral("Estimates:"), this));
    memResult = new QPlainTextEdit(this);
    memResult->setObjectName(QStringLiteral("memResult"));
    memResult->setReadOnly(true);
    // The result's table is aligned with blanks, so its columns line up only in a fixed-pitch
    // font.
    memResult->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(memResult, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    btnStart = buttons->addButton(QStringLiteral("Start"), QDialogButtonBox::ActionRole);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStop = buttons->addButton(QStringLiteral("Stop"), QDialogButtonBox::ActionRole);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    btnMakeRun =
        buttons->addButton(QStringLiteral("Make a run with the fitted values"), QDialogButtonBox::ActionRole);
    btnMakeRun->setObjectName(QStringLiteral("btnMakeRun"));
    btnMakeRun->setEnabled(false);
    layout->addWidget(buttons);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmFitToMeasurements::Browse);
    connect(btnStart, &QPushButton::clicked, this, &TfrmFitToMeasurements::Start);
    // The click only sets a flag; the fit ends when it next asks StopRequested, not at once.
    connect(btnStop, &QPushButton::clicked, this, [this] { FStopRequested = true; });
    connect(btnMakeRun, &QPushButton::clicked, this, &TfrmFitToMeasurements::MakeRun);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(760, 600);
}

// Defined where TFitJob and TFitResult are complete types, which unique_ptr needs in order to
// delete them.
TfrmFitToMeasurements::~TfrmFitToMeasurements() = default;

void TfrmFitToMeasurements::Browse()
{
    ChooseTableFileInto(edtMeasurements, QStringLiteral("Measurements"));
}

// Runs one fit from start to end and returns only when it is over, stopped or failed. The previous
// outcome is dropped first, so after an early return or a failure no old estimates remain that
// could be taken for the new ones.
void TfrmFitToMeasurements::Start()
{
    lstFaults->clear();
    memResult->clear();
    lblProgress->clear();
    prgRuns->setValue(0);
    // The result goes before its job is replaced, and the button with it. This keeps the rule
    // MakeRun relies on: where there is a result, FJob is the job that produced it.
    FResult.reset();
    btnMakeRun->setEnabled(false);
    const QString path = edtMeasurements->text().trimmed();
    // Empty lines are dropped, so two attributes with an empty line between them give two entries.
    // A line of blanks alone is kept and reaches Prepare.
    const QStringList varied = memVary->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (path.isEmpty() || varied.isEmpty()) {
        lblProgress->setText(
            QStringLiteral("Choose the measurements and name at least one attribute to fit."));
        return;
    }
    // The last fit's trials go first: they hold the data module's weather cache.
    FJob.reset();
    // Assigning a new job without the reset above would build it while the old one was still
    // alive.
    FJob = std::make_unique<TFitJob>(FDM, FKEMO, FBaseRunID);
    TFitOptions options;
    options.Method = FitMethodOfText(cmbMethod->currentData().toString());
    options.MaxRuns = spnMaxRuns->value();
    prgRuns->setRange(0, options.MaxRuns);
    // Called by the fit on this same thread; without processEvents the bar and the text would not
    // be repainted while it runs.
    options.OnIteration = [this](const TFitIteration &aIteration) {
        // QProgressBar ignores a value above its maximum, so the count is capped: 104 runs with a
        // limit of 100 show as 100 instead of leaving the bar at its earlier value.
        prgRuns->setValue(std::min(aIteration.Runs, prgRuns->maximum()));
        lblProgress->setText(QStringLiteral("Iteration %1: %2 runs, best objective so far %3")
                                 .arg(aIteration.Iteration)
                                 .arg(aIteration.Runs)
                                 .arg(FitNumberText(aIteration.Best)));
        QCoreApplication::processEvents();
    };
    // Pending events are handled before the flag is read, so a click on Stop that is still waiting
    // counts in this very query.
    options.StopRequested = [this] {
        QCoreApplication::processEvents();
        return FStopRequested;
    };
    // Cleared for each fit, or a Stop from the last one would end this one at its first query.
    FStopRequested = false;
    // The callbacks let clicks through during the fit. A second Start would then enter this method
    // again and destroy the job that RunFit is still using, so the button stays disabled until the
    // end.
    btnStart->setEnabled(false);
    btnStop->setEnabled(true);
    try {
        // Checks the attributes and measurements before any fitting; with a single fault the fit
        // is not started, and the faults are listed for the user to correct.
        const QStringList faults = FJob->Prepare(varied, path, spnCores->value());
        if (!faults.isEmpty()) {
            lstFaults->addItems(faults);
            lblProgress->setText(QStringLiteral("%1 faults; nothing was run.").arg(faults.size()));
        } else {
            // Replaces the kernel only when a path was set; otherwise the trials keep the one they
            // have.
            if (!FKernelExePath.isEmpty())
                FJob->Trials().SetKernelExePath(FKernelExePath);
            // FResult is assigned only once RunFit returns, so a fit that raises leaves it empty
            // and the button for making a run disabled.
            FResult = std::make_unique<TFitResult>(RunFit(FJob->Trials(), options));
            QStringList lines = AlignedTableLines(FitParameterCells(FJob->Trials(), *FResult));
            lines << QString() << FitSummaryLines(FJob->Trials(), *FResult);
            memResult->setPlainText(lines.join(QLatin1Char('\n')));
            btnMakeRun->setEnabled(true);
        }
    } catch (const ETraxoError &error) {
        // A trial that failed, or a fit that cannot start: the window stays for another try.
        lblProgress->setText(error.message());
    }
    btnStart->setEnabled(true);
    btnStop->setEnabled(false);
}

// Uses the trials of the kept job together with the result, so it must come after a completed fit.
// The button is disabled once the run exists, so one fit yields one run; if making it raises, the
// button stays enabled for another try. A later fit can make a further run, whose ID then replaces
// this one.
void TfrmFitToMeasurements::MakeRun()
{
    if (!FResult)
        return;
    FMadeRunID = MakeFittedRun(FDM, FJob->Trials(), *FResult);
    btnMakeRun->setEnabled(false);
    lblProgress->setText(QStringLiteral("Made run %1 with the fitted values.").arg(FMadeRunID));
}

// Tells the caller whether a run was made while the window was open, so that it can react to the
// new run; a negative ID counts as none. A fit that ended without MakeRun gives false.
bool ShowFitToMeasurements(TdmVados &aDM, TKEMOInterface &aKEMO, int aBaseRunID, QWidget *aParent)
{
    TfrmFitToMeasurements form(aDM, aKEMO, aBaseRunID, aParent);
    form.exec();
    return form.MadeRunID() >= 0;
}
