#include "DBFieldBinder.h"

#include "DataModule.h"
#include "FloatText.h"
#include "ReportException.h"
#include "TableDataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <memory>
#include <optional>

namespace
{

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

enum class TFieldKind { fkText, fkNumber, fkDate };

TFieldKind KindOf(const TTableDataset &aDataset, const QString &aColumn)
{
    const TTableSchema &schema = aDataset.Schema();
    const QMetaType type = schema.Types.at(schema.Columns.indexOf(aColumn.toUpper()));
    if (type == QMetaType::fromType<double>() || type == QMetaType::fromType<int>())
        return TFieldKind::fkNumber;
    if (type == QMetaType::fromType<QDate>())
        return TFieldKind::fkDate;
    return TFieldKind::fkText;
}

QString DisplayText(const QVariant &aValue, TFieldKind aKind)
{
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

// The value a typed text stands for; nothing while it does not read yet ("-", "1e", "12/0").
std::optional<QVariant> TypedValue(const QString &aText, TFieldKind aKind)
{
    const QString text = aText.trimmed();
    if (aKind == TFieldKind::fkText)
        return QVariant(aText);
    if (text.isEmpty())
        return QVariant();
    if (aKind == TFieldKind::fkNumber) {
        bool number = false;
        const double value = text.toDouble(&number);
        return number ? std::optional<QVariant>(value) : std::nullopt;
    }
    const QDate date = QDate::fromString(text, DateFormat);
    return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
}

} // namespace

bool CheckedValue(const QVariant &aValue)
{
    return IsYes(aValue);
}

TDBFieldBinder::TDBFieldBinder(TTableDataset &aDataset, QObject *aParent)
    : QObject(aParent), FDataset(aDataset)
{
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
    FBindings.push_back({aColumn, std::move(aShow)});
    const TBinding &binding = FBindings.back();
    binding.Show(FDataset.Active() && !FDataset.IsEmpty() ? FDataset.Value(aColumn) : QVariant());
}

void TDBFieldBinder::ShowValues()
{
    const bool hasRow = FDataset.Active() && !FDataset.IsEmpty();
    for (const TBinding &binding : FBindings)
        binding.Show(hasRow ? FDataset.Value(binding.Column) : QVariant());
}

void TDBFieldBinder::Write(const QString &aColumn, const QVariant &aValue)
{
    if (!FDataset.Active())
        return;
    FWriting = true;
    try {
        if (!FDataset.IsEditing())
            FDataset.Edit();
        FDataset.SetValue(aColumn, aValue);
    } catch (const std::exception &error) {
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
    connect(aEdit, &QLineEdit::textEdited, this, [this, aColumn, kind](const QString &aText) {
        if (const std::optional<QVariant> value = TypedValue(aText, kind))
            Write(aColumn, *value);
    });
    Add(aColumn, [aEdit, kind](const QVariant &aValue) {
        const QString text = DisplayText(aValue, kind);
        if (aEdit->text() != text)
            aEdit->setText(text);
    });
}

void TDBFieldBinder::BindLookup(QComboBox *aBox, const QString &aColumn, TTableDataset &aLookup,
                                const QString &aShownColumn)
{
    const QString key = aLookup.Schema().KeyColumns.first();
    auto fill = [this, aBox, &aLookup, key, aShownColumn, aColumn] {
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
    fill();
    BindBoxValue(aBox, aColumn);
}

void TDBFieldBinder::BindChoices(QComboBox *aBox, const QString &aColumn,
                                 const QList<QPair<QString, QVariant>> &aChoices)
{
    {
        const QSignalBlocker blocker(aBox);
        aBox->clear();
        for (const auto &[text, value] : aChoices)
            aBox->addItem(text, value);
    }
    BindBoxValue(aBox, aColumn);
}

void TDBFieldBinder::BindBoxValue(QComboBox *aBox, const QString &aColumn)
{
    connect(aBox, &QComboBox::activated, this,
            [this, aBox, aColumn](int aIndex) { Write(aColumn, aBox->itemData(aIndex)); });
    Add(aColumn, [aBox](const QVariant &aValue) {
        const int index = aValue.isNull() ? -1 : aBox->findData(aValue);
        if (aBox->currentIndex() != index) {
            const QSignalBlocker blocker(aBox);
            aBox->setCurrentIndex(index);
        }
    });
}

void TDBFieldBinder::BindCheck(QCheckBox *aBox, const QString &aColumn)
{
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
        aMemo->setPlainText(text);
        *showing = false;
    });
}
