/*
 * Edits the ZGRWLEVSTA column of the current RUNS row in one bound field. Closing posts the row
 * through done, and a refused post leaves the dialog open.
 */
#include "InitialGroundWaterForm.h"

#include "DBLineEdit.h"
#include "DataModule.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "PagePosting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

TfrmInitialGroundWater::TfrmInitialGroundWater(TdmVados &aDM, QWidget *aParent) : QDialog(aParent), FDM(aDM)
{
    setObjectName(QStringLiteral("frmInitialGroundWater"));
    setWindowTitle(QStringLiteral("%1 - Initial Groundwater Level").arg(ApplicationTitle));
    setProperty("helpContext", 307);
    setMinimumWidth(420);
    auto *level = new TDBLineEdit(aDM.Table(QStringLiteral("RUNS")), QStringLiteral("ZGRWLEVSTA"), this);
    level->setObjectName(QStringLiteral("dbedtZGRWLEVSTA"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Initial groundwater level (cm):"), level);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OKHelpButtons(*this));
}

void TfrmInitialGroundWater::done(int aResult)
{
    // Accept and reject both end here, so Escape posts the level too instead of discarding it.
    if (PostPendingEdits(FDM, {&FDM.Table(QStringLiteral("RUNS"))}))
        QDialog::done(aResult);
}
