#pragma once
// What the run wizards' windows share: the pages in a stacked widget without
// tabs, a progress bar shown while runs are made, the buttons "Cancel",
// "< Back", "Next >" and "Finish" (the default), and the change of page
// (leave the page, show the next, enter it the first time, set the buttons).
// While Finish makes runs, Cancel, Escape and the close box do nothing.

#include <QDialog>
#include <QSet>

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
    // aPageGuid names the internal error of a page that does not come to the front.
    TRunsWizardFrame(const QString &aObjectName, const QString &aCaption, const QString &aPageGuid,
                     QWidget *aParent);

    void closeEvent(QCloseEvent *aEvent) override;
    // "< Back" and "Next >" go to the page before or after the current one; errors are reported.
    void GoTo(int aPage);
    // Whether the current page may be left (going forward or back); it keeps what was chosen.
    virtual bool LeavePage(int aPage, bool aForward);
    // Fills a page the first time it is shown.
    virtual void EnterPage(int aPage) = 0;
    void EnterPageOnce(int aPage);
    virtual void SetButtons() = 0;
    virtual void Finish() = 0;
    // Disables the four buttons while runs are made; true then.
    bool DisableButtonsWhileFinishing();

    bool FStateIsFinishing = false;

private:
    QString FPageGuid;
    QSet<int> FEntered;
};
