/*
 * Keeps controls and the current row of a dataset in step, in both directions. Each Bind method
 * connects a control's user signal to Write and registers through Add a function that displays a
 * column value. Dataset signals lead to ShowValues, which runs all those functions, while FWriting
 * mutes that path during the binder's own writes. Line edits take a longer way: TypedText converts
 * the text first, and TLeaveWatch holds the focus while the text cannot be converted.
 */
#include "DBFieldBinder.h"

#include "DataModule.h"
#include "Exceptions.h"
#include "FloatText.h"
#include "ReportException.h"
#include "TableDataset.h"
#include "UserInteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <functional>
#include <memory>

namespace
{

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

enum class TFieldKind { fkText, fkNumber, fkDate };

TFieldKind KindOf(const TTableDataset &aDataset, const QString &aColumn)
{
    const TTableSchema &schema = aDataset.Schema();
    // The column must exist in the schema: indexOf gives -1 for an unknown name, which is no valid
    // index for at(). The name is upper-cased for the lookup, so callers may use any case.
    const QMetaType type = schema.Types.at(schema.Columns.indexOf(aColumn.toUpper()));
    if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<int>())
        return TFieldKind::fkNumber;
    if (type == QMetaType::fromType<QDate>())
        return TFieldKind::fkDate;
    return TFieldKind::fkText;
}

QString DisplayText(const QVariant &aValue, TFieldKind aKind)
{
    // Tested before the conversions, because a null number would otherwise be shown as 0 instead
    // of an empty field.
    if (aValue.isNull())
        return {};
    switch (aKind) {
    case TFieldKind::fkNumber:
        return FloatText(aValue.toDouble());
    case TFieldKind::fkDate:
        return aValue.toDate().toString(DateFormat);
    case TFieldKind::fkText:
        break;
    }
    return aValue.toString();
}

// Refuses a focus change away from an edit whose text does not read. It runs before the edit sees the
// change, so the edit keeps its text and state, and a click that moved the focus finds it back there.
class TLeaveWatch : public QObject
{
public:
    TLeaveWatch(QLineEdit *aEdit, std::function<bool()> aRefuse) : QObject(aEdit), FRefuse(std::move(aRefuse))
    {
        // The filter is a child of the edit, so it needs no separate clean-up.
        aEdit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() != QEvent::FocusOut)
            return false;
        const auto *edit = static_cast<QLineEdit *>(aWatched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(aEvent)->reason();
        // Another window or a popup taking the focus (the refusal's own box among them), or a closing
        // window, is no leaving of the field.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !edit->isVisible())
            return false;
        return FRefuse();
    }

private:
    std::function<bool()> FRefuse;
};

} // namespace

bool CheckedValue(const QVariant &aValue)
{
    return IsYes(aValue);
}

TDBFieldBinder::TDBFieldBinder(TTableDataset &aDataset, QObject *aParent)
    : QObject(aParent), FDataset(aDataset)
{
    // FWriting holds back the signals that a write by this binder sets off. Showing the row at
    // that moment would replace the text being typed with its formatted value and reset the typing
    // state.
    for (auto signal : {&TTableDataset::currentChanged, &TTableDataset::rowChanged})
        connect(&FDataset, signal, this, [this] {
            if (!FWriting)
                ShowValues();
        });
    for (auto signal : {&TTableDataset::resetDone, &TTableDataset::stateChanged})
        connect(&FDataset, signal, this, [this] {
            if (!FWriting)
                ShowValues();
        });
}

void TDBFieldBinder::Add(const QString &aColumn, std::function<void(const QVariant &)> aShow)
{
    // The binding is stored first and then shown from the list, because aShow has been moved away.
    // Showing it at once means a control needs no dataset signal to get its first value.
    FBindings.push_back({aColumn, std::move(aShow)});
    const TBinding &binding = FBindings.back();
    binding.Show(FDataset.Active() && !FDataset.IsEmpty() ? FDataset.Value(aColumn) : QVariant());
}

void TDBFieldBinder::ShowValues()
{
    const bool hasRow = FDataset.Active() && !FDataset.IsEmpty();
    // Without a current row each control receives a null value and clears itself.
    for (const TBinding &binding : FBindings)
        binding.Show(hasRow ? FDataset.Value(binding.Column) : QVariant());
}

void TDBFieldBinder::Write(const QString &aColumn, const QVariant &aValue)
{
    if (!FDataset.Active())
        return;
    // Set before Edit(), since entering edit state can itself raise a dataset signal.
    FWriting = true;
    try {
        if (!FDataset.IsEditing())
            FDataset.Edit();
        FDataset.SetValue(aColumn, aValue);
    } catch (const std::exception &error) {
        // Cleared before the error is reported, so that dataset signals arriving meanwhile are
        // shown again. ShowValues then replaces the refused input with the row's value, and
        // valueWritten is not emitted.
        FWriting = false;
        ReportException(error);
        ShowValues();
        return;
    }
    FWriting = false;
    Q_EMIT valueWritten(aColumn);
}

void TDBFieldBinder::BindEdit(QLineEdit *aEdit, const QString &aColumn)
{
    const TFieldKind kind = KindOf(FDataset, aColumn);
    // Shared by the typing handler, the Enter handler, the focus watch and the show function, so
    // that all four see the same state. It lives as long as one of them does.
    auto typing = std::make_shared<TTyping>();
    // textEdited reports user input only, so the setText in the show function below is not taken
    // for typing.
    connect(aEdit, &QLineEdit::textEdited, this,
            [this, aColumn, typing](const QString &aText) { TypedText(aColumn, aText, *typing); });
    connect(aEdit, &QLineEdit::returnPressed, this, [this, aEdit, typing] { RefuseUnreadable(aEdit, *typing); });
    new TLeaveWatch(aEdit, [this, aEdit, typing] { return RefuseUnreadable(aEdit, *typing); });
    Add(aColumn, [aEdit, kind, typing](const QVariant &aValue) {
        // The row shown again (moved, posted, cancelled): typing starts afresh from its value.
        *typing = TTyping();
        const QString text = DisplayText(aValue, kind);
        if (aEdit->text() != text)
            aEdit->setText(text);
    });
}

void TDBFieldBinder::TypedText(const QString &aColumn, const QString &aText, TTyping &aTyping)
{
    if (!FDataset.Active())
        return;
    // Remembers the value once per typing session, before the first write. Later keystrokes must
    // not replace it with a half-typed number.
    if (!aTyping.Started) {
        aTyping.Started = true;
        aTyping.Before = FDataset.IsEmpty() ? QVariant() : FDataset.Value(aColumn);
    }
    const TTableSchema &schema = FDataset.Schema();
    QVariant value;
    try {
        // With 7 in the column, typing "12,5" writes 1 and then 12. At "12," the conversion throws
        // and 7 is written back, while the edit keeps its text. At "12,5" it throws again, but the
        // column already holds 7 and nothing is written.
        value = ColumnValueOfText(schema, schema.IndexOf(aColumn), aText);
    } catch (const EConvertError &error) {
        aTyping.Unreadable = error.message();
        // What was written on the way ("12" of "12,5") must not stay for a post.
        if (FDataset.IsEditing() && !SameValue(FDataset.Value(aColumn), aTyping.Before))
            Write(aColumn, aTyping.Before);
        return;
    }
    // An empty message marks the text as readable, which lets the focus leave the field again.
    aTyping.Unreadable.clear();
    Write(aColumn, value);
}

bool TDBFieldBinder::RefuseUnreadable(QLineEdit *aEdit, const TTyping &aTyping)
{
    if (aTyping.Unreadable.isEmpty())
        return false;
    UserInteraction().Error(aTyping.Unreadable);
    // Needed for the Enter key and after the message box, when the focus may be elsewhere.
    aEdit->setFocus(Qt::OtherFocusReason);
    return true;
}

void TDBFieldBinder::BindLookup(QComboBox *aBox, const QString &aColumn, TTableDataset &aLookup,
                                const QString &aShownColumn)
{
    // Only the first key column is stored, so the lookup must have at least one, and that column
    // should identify the row.
    const QString key = aLookup.Schema().KeyColumns.first();
    auto fill = [this, aBox, &aLookup, key, aShownColumn, aColumn] {
        // Clearing and refilling moves the current index. Blocking keeps the box's listeners from
        // taking that for a choice, and the selection is restored from the dataset at the end.
        const QSignalBlocker blocker(aBox);
        aBox->clear();
        if (aLookup.Active())
            for (int row = 0; row < aLookup.RecordCount(); ++row)
                aBox->addItem(aLookup.ValueAt(row, aShownColumn).toString(), aLookup.ValueAt(row, key));
        aBox->setCurrentIndex(
            FDataset.Active() && !FDataset.IsEmpty() ? aBox->findData(FDataset.Value(aColumn)) : -1);
    };
    for (auto signal : {&TTableDataset::rowInserted, &TTableDataset::rowRemoved, &TTableDataset::rowChanged})
        connect(&aLookup, signal, aBox, fill);
    connect(&aLookup, &TTableDataset::resetDone, aBox, fill);
    // The entries must be there before BindBoxValue, whose first display searches them for the
    // column's value.
    fill();
    BindBoxValue(aBox, aColumn);
}

void TDBFieldBinder::BindChoices(QComboBox *aBox, const QString &aColumn,
                                 const QList<QPair<QString, QVariant>> &aChoices)
{
    {
        // The inner block ends the signal blocking before the box is bound.
        const QSignalBlocker blocker(aBox);
        aBox->clear();
        for (const auto &[text, value] : aChoices)
            aBox->addItem(text, value);
    }
    BindBoxValue(aBox, aColumn);
}

void TDBFieldBinder::BindBoxValue(QComboBox *aBox, const QString &aColumn)
{
    // activated comes from a user's choice only, so setting the index in the show function writes
    // nothing.
    connect(aBox, &QComboBox::activated, this,
            [this, aBox, aColumn](int aIndex) { Write(aColumn, aBox->itemData(aIndex)); });
    Add(aColumn, [aBox](const QVariant &aValue) {
        // A null value, or one that no entry carries, leaves the box without a selection; the
        // column is not changed by that.
        const int index = aValue.isNull() ? -1 : aBox->findData(aValue);
        if (aBox->currentIndex() != index) {
            const QSignalBlocker blocker(aBox);
            aBox->setCurrentIndex(index);
        }
    });
}

void TDBFieldBinder::BindCheck(QCheckBox *aBox, const QString &aColumn)
{
    // clicked is not emitted by setChecked, so showing a row does not write "Yes" or "No" back to
    // it.
    connect(aBox, &QCheckBox::clicked, this, [this, aColumn](bool aChecked) {
        Write(aColumn, aChecked ? QStringLiteral("Yes") : QStringLiteral("No"));
    });
    Add(aColumn, [aBox](const QVariant &aValue) {
        const QSignalBlocker blocker(aBox);
        aBox->setChecked(CheckedValue(aValue));
    });
}

void TDBFieldBinder::BindMemo(QPlainTextEdit *aMemo, const QString &aColumn)
{
    // QPlainTextEdit has no signal for user edits alone; textChanged also fires for setPlainText.
    // Without this flag, moving to another row would write its own text back and put the dataset
    // in edit state.
    auto showing = std::make_shared<bool>(false);
    connect(aMemo, &QPlainTextEdit::textChanged, this, [this, aMemo, aColumn, showing] {
        if (!*showing)
            Write(aColumn, aMemo->toPlainText());
    });
    Add(aColumn, [aMemo, showing](const QVariant &aValue) {
        const QString text = aValue.isNull() ? QString() : aValue.toString();
        if (aMemo->toPlainText() == text)
            return;
        *showing = true;
        // Reached only when the text differs, because setPlainText resets the caret and the undo
        // history.
        aMemo->setPlainText(text);
        *showing = false;
    });
}
