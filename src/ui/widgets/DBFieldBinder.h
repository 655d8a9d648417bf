#pragma once
// Binds controls to the columns of a table dataset's current row: one-line
// edits, lookup boxes (a column of a lookup dataset shown, its key stored),
// check boxes storing "Yes"/"No" and memos. Every bound control shows the
// current row and follows row changes, posts and refreshes; a user's change
// puts the dataset in edit state and writes the column. Posting is left to
// whoever owns the row.
//
//   TDBFieldBinder binder(runs, this);
//   binder.BindEdit(nameEdit, "NAME");
//   binder.BindLookup(locationBox, "LOCATIONCODE", dm.Table("LOCATIONS"), "NAME");
//   binder.BindCheck(detailedBox, "DETAILEDOUTPUT");
//   binder.BindMemo(errorsMemo, "MODELERRORTEXT");

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TTableDataset;

class TDBFieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit TDBFieldBinder(TTableDataset &aDataset, QObject *aParent = nullptr);

    TTableDataset &Dataset() const { return FDataset; }

    // A number column only takes text that reads as a number with "."; a date
    // column shows and takes dd/mm/yyyy.
    void BindEdit(QLineEdit *aEdit, const QString &aColumn);
    // The box lists aShownColumn of aLookup and stores aLookup's key (its first key column).
    void BindLookup(QComboBox *aBox, const QString &aColumn, TTableDataset &aLookup,
                    const QString &aShownColumn);
    // The box lists fixed entries (shown text, stored value), such as the substance library's.
    void BindChoices(QComboBox *aBox, const QString &aColumn,
                     const QList<QPair<QString, QVariant>> &aChoices);
    void BindCheck(QCheckBox *aBox, const QString &aColumn);
    void BindMemo(QPlainTextEdit *aMemo, const QString &aColumn);

    // Shows the current row in every bound control again.
    void ShowValues();

Q_SIGNALS:
    // A user's change has been written to aColumn.
    void valueWritten(const QString &aColumn);

private:
    struct TBinding {
        QString Column;
        std::function<void(const QVariant &)> Show;
    };

    void Add(const QString &aColumn, std::function<void(const QVariant &)> aShow);
    // The box shows the entry whose data is the column's value; picking one writes its data.
    void BindBoxValue(QComboBox *aBox, const QString &aColumn);
    // Edit state, then the value; a refusal is shown and the control shows the row again.
    void Write(const QString &aColumn, const QVariant &aValue);

    TTableDataset &FDataset;
    std::vector<TBinding> FBindings;
    bool FWriting = false;
};

// The check box text of a column value: "Yes" (any case) ticks it.
bool CheckedValue(const QVariant &aValue);
