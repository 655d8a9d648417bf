/*
 * Offers the two run wizards as radio buttons and reports the checked one. The caller runs the
 * dialog, then reads WizardChoice together with the result, since the choice stays readable after
 * "Cancel" as well.
 */
#include "RunsWizardChoiceForm.h"

#include "DialogButtons.h"

#include <QEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmRunsWizardChoice::TfrmRunsWizardChoice(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmRunsWizardChoice"));
    setWindowTitle(QStringLiteral("Which wizard to start ..."));
    auto *layout = new QVBoxLayout(this);
    rbExpScenarioGroundwater =
        new QRadioButton(QStringLiteral("Select exposure scenario for groundwater"), this);
    rbExpScenarioGroundwater->setObjectName(QStringLiteral("rbExpScenarioGroundwater"));
    rbExpScenarioSoilExposure =
        new QRadioButton(QStringLiteral("Select exposure scenario for soil organisms"), this);
    rbExpScenarioSoilExposure->setObjectName(QStringLiteral("rbExpScenarioSoilExposure"));
    rbExpScenarioGroundwater->setChecked(true);
    // Both buttons have the dialog as parent, so Qt keeps them exclusive: checking one unchecks
    // the other.
    for (QRadioButton *choice : {rbExpScenarioGroundwater, rbExpScenarioSoilExposure}) {
        choice->installEventFilter(this);
        layout->addWidget(choice);
    }

    layout->addWidget(OKCancelButtons(*this));
}

int TfrmRunsWizardChoice::WizardChoice() const
{
    if (rbExpScenarioGroundwater->isChecked())
        return wcGroundwater;
    if (rbExpScenarioSoilExposure->isChecked())
        return wcSoilExposure;
    return wcNone;
}

// Radio buttons have no double-click signal, so the dialog filters their events. The clicked
// button is checked before accept, so that WizardChoice already returns it when exec ends;
// returning true keeps the event from the button itself.
bool TfrmRunsWizardChoice::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonDblClick) {
        if (auto *choice = qobject_cast<QRadioButton *>(aWatched)) {
            choice->setChecked(true);
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
