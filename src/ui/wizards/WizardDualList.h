#pragma once
// One page's "Available" and "Selected" lists with the buttons ">", ">>", "<"
// and "<<" and double clicks that move entries between them. The available
// list is sorted by text, the selected list keeps the order of adding.

#include "GroundwaterWizardChoices.h"

#include <QObject>

#include <functional>

class QListWidget;
class QPushButton;

class TWizardDualList : public QObject
{
    Q_OBJECT
public:
    TWizardDualList(QListWidget *aAvailable, QListWidget *aSelected, QPushButton *aAdd, QPushButton *aAddAll,
                    QPushButton *aRemove, QPushButton *aRemoveAll, QObject *aParent);

    void SetEntries(const TWizardListEntries &aEntries);
    QStringList SelectedEntries() const;
    // The buttons follow the lists; a non-empty list without a selection gets its first entry selected.
    void UpdateControls();

    // Called after every move.
    std::function<void()> OnChanged;

private:
    void Move(QListWidget *aFrom, QListWidget *aTo, bool aAll);

    QListWidget *FAvailable;
    QListWidget *FSelected;
    QPushButton *FAdd;
    QPushButton *FAddAll;
    QPushButton *FRemove;
    QPushButton *FRemoveAll;
};

// The texts of a list widget in shown order.
QStringList ListTexts(const QListWidget &aList);
