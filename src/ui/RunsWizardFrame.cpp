/*
 * Builds the common window of the run wizards and guards it while runs are made. The buttons lead
 * to GoTo and Finish, which the derived wizard supplies; FStateIsFinishing, also set there, blocks
 * every way of closing.
 */
#include "RunsWizardFrame.h"

#include "NamedWidgets.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

TRunsWizardFrame::TRunsWizardFrame(const QString &aObjectName, const QString &aCaption, QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(aObjectName);
    setWindowTitle(aCaption);
    auto *layout = new QVBoxLayout(this);
    pgcWizard = Named(new QStackedWidget(this), QStringLiteral("pgcWizard"));
    layout->addWidget(pgcWizard);
    pbRuns = Named(new QProgressBar(this), QStringLiteral("pbRuns"));
    pbRuns->setVisible(false);
    layout->addWidget(pbRuns);

    auto *buttons = new QHBoxLayout;
    btnCancel = NamedButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this);
    btnBack = NamedButton(QStringLiteral("< Back"), QStringLiteral("btnBack"), this);
    btnNext = NamedButton(QStringLiteral("Next >"), QStringLiteral("btnNext"), this);
    btnFinish = NamedButton(QStringLiteral("Finish"), QStringLiteral("btnFinish"), this);
    buttons->addStretch();
    for (QPushButton *button : {btnCancel, btnBack, btnNext, btnFinish}) {
        // Otherwise a focused button would take over as default, and Enter would press it instead
        // of Finish.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    btnFinish->setDefault(true);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &TRunsWizardFrame::reject);
    // No range check: from page 0 this asks for page -1, and "Next >" on the last page asks for
    // one past the end, so GoTo or the button states must deal with it.
    connect(btnBack, &QPushButton::clicked, this, [this] { GoTo(pgcWizard->currentIndex() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { GoTo(pgcWizard->currentIndex() + 1); });
    connect(btnFinish, &QPushButton::clicked, this, [this] { Finish(); });
}

void TRunsWizardFrame::closeEvent(QCloseEvent *aEvent)
{
    if (FStateIsFinishing) {
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TRunsWizardFrame::reject()
{
    // Cancel and Escape both arrive here.
    if (!FStateIsFinishing)
        QDialog::reject();
}

bool TRunsWizardFrame::DisableButtonsWhileFinishing()
{
    // Nothing is changed when idle, so the caller sets the button states itself after a false.
    if (!FStateIsFinishing)
        return false;
    for (QPushButton *button : {btnCancel, btnBack, btnNext, btnFinish})
        button->setEnabled(false);
    return true;
}
