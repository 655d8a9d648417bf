#pragma once
// What the run wizards' windows share: the pages in a stacked widget without
// tabs, a progress bar shown while runs are made, and the buttons "Cancel",
// "< Back", "Next >" and "Finish" (the default). While Finish makes runs,
// Cancel, Escape and the close box do nothing.

#include <QDialog>

class QProgressBar;
class QPushButton;
class QStackedWidget;

class TRunsWizardFrame : public QDialog
{
    Q_OBJECT
public:
    bool IsFinishing() const { return FStateIsFinishing; }
    void reject() override;

    QStackedWidget *pgcWizard;
    QProgressBar *pbRuns;
    QPushButton *btnCancel;
    QPushButton *btnBack;
    QPushButton *btnNext;
    QPushButton *btnFinish;

protected:
    TRunsWizardFrame(const QString &aObjectName, const QString &aCaption, QWidget *aParent);

    void closeEvent(QCloseEvent *aEvent) override;
    // "< Back" and "Next >" go to the page before or after the current one.
    virtual void GoTo(int aPage) = 0;
    virtual void Finish() = 0;
    // Disables the four buttons while runs are made; true then.
    bool DisableButtonsWhileFinishing();

    bool FStateIsFinishing = false;
};
