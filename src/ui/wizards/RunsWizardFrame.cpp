/*
 * Carries a wizard from page to page and blocks its closing while runs are made. GoTo is the path
 * of both "< Back" and "Next >", with LeavePage, EnterPage and SetButtons as the steps a derived
 * wizard fills in. The derived class adds its pages to pgcWizard and owns the setting of
 * FStateIsFinishing, which reject, closeEvent and DisableButtonsWhileFinishing read.
 */
#include "RunsWizardFrame.h"

#include "Exceptions.h"
#include "NamedWidgets.h"
#include "ReportException.h"
#include "UserInteraction.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

TRunsWizardFrame::TRunsWizardFrame(const QString &aObjectName, const QString &aCaption,
                                   const QString &aPageGuid, QWidget *aParent)
    : QDialog(aParent), FPageGuid(aPageGuid)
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
        // Otherwise a focused button would take over as the default, and Enter would press it
        // instead of "Finish".
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    btnFinish->setDefault(true);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &TRunsWizardFrame::reject);
    connect(btnBack, &QPushButton::clicked, this, [this] { GoTo(pgcWizard->currentIndex() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { GoTo(pgcWizard->currentIndex() + 1); });
    connect(btnFinish, &QPushButton::clicked, this, [this] { Finish(); });
}

void TRunsWizardFrame::closeEvent(QCloseEvent *aEvent)
{
    // Covers the close box; "Cancel" and Escape come through reject.
    if (FStateIsFinishing) {
        aEvent->ignore();
        return;
    }
    QDialog::closeEvent(aEvent);
}

void TRunsWizardFrame::reject()
{
    if (!FStateIsFinishing)
        QDialog::reject();
}

// A derived SetButtons calls this first and returns on true, or it would enable buttons again in
// the middle of a run.
bool TRunsWizardFrame::DisableButtonsWhileFinishing()
{
    if (!FStateIsFinishing)
        return false;
    for (QPushButton *button : {btnCancel, btnBack, btnNext, btnFinish})
        button->setEnabled(false);
    return true;
}

void TRunsWizardFrame::GoTo(int aPage)
{
    try {
        const int current = pgcWizard->currentIndex();
        // A refusal stops here, before the page changes, and LeavePage has told the user why. It
        // runs before the busy cursor is set, so its message appears under the normal one.
        if (!LeavePage(current, aPage > current))
            return;
        TBusyCursor busy;
        pgcWizard->setCurrentIndex(aPage);
        // The stacked widget ignores an index it does not have: with four pages, 0 to 3, GoTo(4)
        // leaves it at 3 and ends in the internal error.
        if (pgcWizard->currentIndex() != aPage)
            RaiseInternalError(FPageGuid);
        EnterPageOnce(aPage);
        SetButtons();
    } catch (const std::exception &error) {
        ReportException(error);
    }
}

bool TRunsWizardFrame::LeavePage(int, bool)
{
    return true;
}

void TRunsWizardFrame::EnterPageOnce(int aPage)
{
    if (FEntered.contains(aPage))
        return;
    // Marked before it is filled, so EnterPage runs at most once for a page, and going back and
    // forth keeps what the user chose there.
    FEntered.insert(aPage);
    EnterPage(aPage);
}
