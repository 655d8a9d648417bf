/*
 * Builds the options dialog in code and turns the state of its widgets into a TCalculateOptions.
 * Ask makes the whole round trip: it constructs the dialog, runs it modally and copies Options()
 * to the caller on acceptance. The widgets hold the only state, so Options() gives the choice as
 * it stands at the moment of the call.
 */
#include "MultipleRunOptionsForm.h"

#include "DialogButtons.h"
#include "SlurmSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmMultipleRunOptions::TfrmMultipleRunOptions(const QString &aApplicationTitle, const QStringList &aCoreChoices,
                                               QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmMultipleRunOptions"));
    setWindowTitle(QStringLiteral("%1 - Multiple run options").arg(aApplicationTitle));
    auto *layout = new QVBoxLayout(this);

    cbxStopOnError = new QCheckBox(
        QStringLiteral("Stop execution when an error occurs (any running VADOS runs must come to an end first)"), this);
    cbxStopOnError->setObjectName(QStringLiteral("cbxStopOnError"));
    cbxStopOnError->setChecked(true);
    layout->addWidget(cbxStopOnError);

    auto *windowBox = new QGroupBox(QStringLiteral(" Window type for model calculations "), this);
    windowBox->setObjectName(QStringLiteral("rgWindowType"));
    auto *windowLayout = new QVBoxLayout(windowBox);
    rgWindowType = new QButtonGroup(this);
    const QStringList windowTypes{QStringLiteral("Normal"), QStringLiteral("Minimized"), QStringLiteral("Hidden")};
    // The position in the list becomes the button's id, which Options() returns as WindowType: 0
    // for Normal, 1 for Minimized, 2 for Hidden. Another order of the texts would change what each
    // number means.
    for (int item = 0; item < windowTypes.size(); ++item) {
        auto *button = new QRadioButton(windowTypes[item], windowBox);
        rgWindowType->addButton(button, item);
        windowLayout->addWidget(button);
    }
    rgWindowType->button(1)->setChecked(true);
    layout->addWidget(windowBox);

    layout->addWidget(new QLabel(QStringLiteral("Maximum number of processor cores to use:"), this));
    cbxCoresToUse = new QComboBox(this);
    cbxCoresToUse->setObjectName(QStringLiteral("cbxCoresToUse"));
    cbxCoresToUse->addItems(aCoreChoices);
    // The popup shows the whole list without scrolling; the lower bound of 1 serves an empty list.
    cbxCoresToUse->setMaxVisibleItems(std::max(1, int(aCoreChoices.size())));
    // With four choices this selects index 3. An empty list gives -1, which leaves nothing
    // selected, so currentText() is empty and CoresToUse becomes 0.
    cbxCoresToUse->setCurrentIndex(int(aCoreChoices.size()) - 1);
    layout->addWidget(cbxCoresToUse);

    // Without Slurm the check box is not created and its pointer stays null, which Options() has
    // to test before it reads the state.
    if (SlurmAvailable()) {
        cbxRunOnSlurm = new QCheckBox(QStringLiteral("Run on the Slurm cluster"), this);
        cbxRunOnSlurm->setObjectName(QStringLiteral("cbxRunOnSlurm"));
        cbxRunOnSlurm->setToolTip(
            QStringLiteral("One job array, one task per run; the database's folder must be shared with the nodes"));
        layout->addWidget(cbxRunOnSlurm);
        // The cluster decides where runs go: the cores of this machine do not count then.
        connect(cbxRunOnSlurm, &QCheckBox::toggled, cbxCoresToUse, &QWidget::setDisabled);
    }

    layout->addWidget(new QLabel(
        QStringLiteral("Note : all input files to the model runs are created first before parallel processing is "
                       "started."),
        this));

    layout->addWidget(OKCancelButtons(*this));
}

TCalculateOptions TfrmMultipleRunOptions::Options() const
{
    TCalculateOptions options;
    options.StopOnError = cbxStopOnError->isChecked();
    options.WindowType = rgWindowType->checkedId();
    options.CoresToUse = cbxCoresToUse->currentText().toInt();
    options.OnSlurm = cbxRunOnSlurm && cbxRunOnSlurm->isChecked();
    return options;
}

bool TfrmMultipleRunOptions::Ask(const QString &aApplicationTitle, const QStringList &aCoreChoices,
                                 TCalculateOptions &aOptions, QWidget *aParent)
{
    TfrmMultipleRunOptions dialog(aApplicationTitle, aCoreChoices, aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached on acceptance only, so after a cancel the caller's options keep their former values.
    aOptions = dialog.Options();
    return true;
}
