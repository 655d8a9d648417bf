/*
 * Asks whether to report on the current run or on the whole project. It only records the choice:
 * the caller runs the dialog, checks that it was accepted and then reads Choice(). Choice() looks
 * at the radio buttons alone, so it returns a value after Cancel as well.
 */
#include "ReportOptionsForm.h"

#include "MainWindowState.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmReportOptions::TfrmReportOptions(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmReportOptions"));
    setWindowTitle(QStringLiteral("%1 - Report options").arg(ApplicationTitle));
    setModal(true);

    auto *group = new QGroupBox(QStringLiteral(" Choose a report option "));
    auto *groupLayout = new QVBoxLayout(group);
    FThisRun = new QRadioButton(QStringLiteral("Report of this run only"));
    FThisRun->setObjectName(QStringLiteral("rbThisRun"));
    // Preselected so that one option is set from the start and pressing Enter on OK gives the
    // report of this run.
    FThisRun->setChecked(true);
    FProjectSummary = new QRadioButton(
        QStringLiteral("Report of all runs in project (=Project summary); only for groundwater runs !"));
    FProjectSummary->setObjectName(QStringLiteral("rbProjectSummary"));
    // Placing both buttons in the same group box makes them siblings, and sibling radio buttons
    // exclude each other by default.
    groupLayout->addWidget(FThisRun);
    groupLayout->addWidget(FProjectSummary);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

TReportOption TfrmReportOptions::Choice() const
{
    // Testing one button is enough, as the two exclude each other; anything but the project
    // summary means this run.
    return FProjectSummary->isChecked() ? TReportOption::roProjectSummary : TReportOption::roThisRun;
}
