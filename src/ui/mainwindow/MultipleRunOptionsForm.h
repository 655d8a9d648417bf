#pragma once
// The options of a Calculate with more than one run: stop on error, the
// kernel's window type and the number of processor cores to use, or, when
// sbatch is on the PATH, the Slurm cluster instead of this machine.

#include "CalculateCommand.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;

class TfrmMultipleRunOptions : public QDialog
{
    Q_OBJECT
public:
    // aCoreChoices fill the cores list, the last one selected.
    TfrmMultipleRunOptions(const QString &aApplicationTitle, const QStringList &aCoreChoices,
                           QWidget *aParent = nullptr);

    // The dialog's choice; CoresToUse is 0 when the list is empty.
    TCalculateOptions Options() const;

    // Shows the dialog modally; false when cancelled, otherwise aOptions holds the choice.
    static bool Ask(const QString &aApplicationTitle, const QStringList &aCoreChoices, TCalculateOptions &aOptions,
                    QWidget *aParent = nullptr);

    QCheckBox *cbxStopOnError;
    QButtonGroup *rgWindowType;
    QComboBox *cbxCoresToUse;
    // Null when no Slurm cluster can be reached from here.
    QCheckBox *cbxRunOnSlurm = nullptr;
};
