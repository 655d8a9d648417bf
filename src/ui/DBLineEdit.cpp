/*
 * Keeps a line edit and one dataset column in step. Dataset signals lead to ShowValue, typing
 * leads to WriteValue, and FWriting stops the second path from setting off the first.
 */
#include "DBLineEdit.h"

#include "FloatText.h"
#include "ReportException.h"
#include "TableDataset.h"

TDBLineEdit::TDBLineEdit(TTableDataset &aDataset, const QString &aColumn, QWidget *aParent)
    : QLineEdit(aParent), FDataset(aDataset), FColumn(aColumn)
{
    // The column must be in the dataset's schema: its position there picks the type.
    const QMetaType type = aDataset.Schema().Types.at(aDataset.Schema().Columns.indexOf(aColumn));
    FNumeric = type == QMetaType::fromType<double>() || type == QMetaType::fromType<int>();
    // textEdited is sent for typing but not for setText, so showing a value never writes it back.
    connect(this, &QLineEdit::textEdited, this, &TDBLineEdit::WriteValue);
    for (auto signal : {&TTableDataset::currentChanged, &TTableDataset::rowChanged})
        connect(&FDataset, signal, this, [this] {
            // Writing can signal a row change; setText would then move the cursor to the end in
            // mid-typing.
            if (!FWriting)
                ShowValue();
        });
    connect(&FDataset, &TTableDataset::resetDone, this, &TDBLineEdit::ShowValue);
    ShowValue();
}

void TDBLineEdit::ShowValue()
{
    if (!FDataset.Active() || FDataset.IsEmpty()) {
        clear();
        return;
    }
    const QVariant value = FDataset.Value(FColumn);
    setText(value.isNull() ? QString() : FNumeric ? FloatText(value.toDouble()) : value.toString());
}

void TDBLineEdit::WriteValue(const QString &aText)
{
    bool number = true;
    // Empty text passes for a number column too, so a value can be cleared. Typing "1e3" writes
    // "1", skips "1e" and then writes "1e3".
    if (FNumeric && !aText.trimmed().isEmpty())
        aText.trimmed().toDouble(&number);
    if (!number)
        return; // an unfinished number ("-", "1e") is written once it reads as one
    FWriting = true;
    try {
        if (!FDataset.IsEditing())
            FDataset.Edit();
        FDataset.SetValue(FColumn, aText);
    } catch (const std::exception &error) {
        ReportException(error);
        // Cleared on this path too, or the edit would ignore later row changes.
        FWriting = false;
        ShowValue();
        return;
    }
    FWriting = false;
}
