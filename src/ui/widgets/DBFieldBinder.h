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

    // A number column shows and takes numbers with ".", a date column dd/mm/yyyy. Text that reads
    // is written as it is typed; text that does not ("-", "0,", "12,5") writes nothing, and the field
    // keeps the value it had before the typing began. Leaving the field (or Enter) while its text does
    // not read is refused: the conversion's message names the text and the field, and the focus goes
    // back to it. The rule is the grid cell's (ColumnValueOfText).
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
    // One bound edit while the user types into it.
    struct TTyping {
        bool Started = false;
        QVariant Before;       // the column's value when the typing began
        QString Unreadable;    // the conversion's message while the text does not read
    };
    struct TBinding {
        QString Column;
        std::function<void(const QVariant &)> Show;
    };

    void Add(const QString &aColumn, std::function<void(const QVariant &)> aShow);
    // The box shows the entry whose data is the column's value; picking one writes its data.
    void BindBoxValue(QComboBox *aBox, const QString &aColumn);
    // Edit state, then the value; a refusal is shown and the control shows the row again.
    void Write(const QString &aColumn, const QVariant &aValue);
    void TypedText(const QString &aColumn, const QString &aText, TTyping &aTyping);
    // True when the edit's text does not read: the message is shown and the edit takes the focus back.
    bool RefuseUnreadable(QLineEdit *aEdit, const TTyping &aTyping);

    TTableDataset &FDataset;
    std::vector<TBinding> FBindings;
    bool FWriting = false;
};

// The check box text of a column value: "Yes" (any case) ticks it.
bool CheckedValue(const QVariant &aValue);
