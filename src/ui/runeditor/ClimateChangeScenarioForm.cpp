/*
 * Shows three columns of the current RUNS row in bound edits and closes with the accepted result,
 * whether by the button or by Escape. The values are read again each time the dialog is shown.
 * ShowForCurrentRun is the modal entry point and checks first that the table is open.
 */
#include "ClimateChangeScenarioForm.h"

#include "DBLineEdit.h"
#include "DataModule.h"
#include "Exceptions.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmClimageChangeScenario::TfrmClimageChangeScenario(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM)
{
    setObjectName(QStringLiteral("frmClimageChangeScenario"));
    setWindowTitle(QStringLiteral("Climate change scenario"));
    TTableDataset &runs = aDM.Table(QStringLiteral("RUNS"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Scenario for climate change"), this));
    auto *fields = new QFormLayout;
    // The object name is the prefix and the column, so DIFTEM gives dbedtDIFTEM, like the member
    // that holds the edit.
    const auto addEdit = [&](const QString &aLabel, const QString &aColumn) {
        auto *edit = new TDBLineEdit(runs, aColumn, this);
        edit->setObjectName(QStringLiteral("dbedt") + aColumn);
        fields->addRow(aLabel, edit);
        return edit;
    };
    dbedtDIFTEM = addEdit(QString::fromUtf8("Temperature shift (\u00b0C):"), QStringLiteral("DIFTEM"));
    dbedtFACPRC = addEdit(QStringLiteral("Rainfall scaling factor (-):"), QStringLiteral("FACPRC"));
    dbedtFACEVP = addEdit(QStringLiteral("Evaporation scaling factor (-):"), QStringLiteral("FACEVP"));
    layout->addLayout(fields);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmClimageChangeScenario::ShowForCurrentRun(TdmVados &aDM, QWidget *aParent)
{
    // Checked before the dialog exists, because its constructor binds the edits to this table.
    TRAXO_ASSERT(aDM.Table(QStringLiteral("RUNS")).Active(),
                 QStringLiteral("TfrmClimageChangeScenario.FormActivate : the Runs table is not open"));
    TfrmClimageChangeScenario dialog(aDM, aParent);
    dialog.exec();
}

void TfrmClimageChangeScenario::showEvent(QShowEvent *aEvent)
{
    // The row may have changed since the edits were made, so each takes its value from the row
    // before the dialog appears.
    for (TDBLineEdit *edit : {dbedtDIFTEM, dbedtFACPRC, dbedtFACEVP})
        edit->ShowValue();
    QDialog::showEvent(aEvent);
}

void TfrmClimageChangeScenario::keyPressEvent(QKeyEvent *aEvent)
{
    // Escape closes as "Close" does: the row keeps its edits for the next post.
    if (aEvent->key() == Qt::Key_Escape) {
        aEvent->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}
