#pragma once
// Which run wizard the main window's "Wizard" button starts: groundwater
// (selected when the dialog opens) or soil exposure. "OK" (the default) or a
// double click on either choice ends it with Accepted; "Cancel", Escape and
// the close box with Rejected.

#include "WizardChoice.h"

#include <QDialog>

class QRadioButton;

class TfrmRunsWizardChoice : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRunsWizardChoice(QWidget *aParent = nullptr);

    // 0 groundwater, 1 soil exposure, -1 neither chosen.
    int WizardChoice() const;

    QRadioButton *rbExpScenarioGroundwater;
    QRadioButton *rbExpScenarioSoilExposure;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
};
