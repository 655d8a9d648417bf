/*
 * Presents a TTableDataset to Qt views by turning its signals into the begin, end and dataChanged
 * calls that QAbstractTableModel requires. Reads go straight to the dataset by row number and
 * field name, so no cell values are cached here; FFields maps a column number to its field and is
 * rebuilt inside each reset. Edits take the opposite path: setData moves the dataset to the row
 * and writes there, and leaves repainting to the dataset's signals. FLastCurrent remembers which
 * row last carried the current mark, so that it can be repainted when the mark moves.
 */
#include "DatasetTableModel.h"

#include "DateTexts.h"
#include "Exceptions.h"

TDatasetTableModel::TDatasetTableModel(TTableDataset &aDataset, QObject *aParent)
    : QAbstractTableModel(aParent), FDataset(&aDataset)
{
    UpdateFields();
    FLastCurrent = aDataset.RecNo();
    connect(&aDataset, &TTableDataset::resetAboutToBegin, this, [this] { beginResetModel(); });
    // The fields are read again before endResetModel, because views ask for the new column count
    // as soon as the reset ends.
    connect(&aDataset, &TTableDataset::resetDone, this, [this] {
        UpdateFields();
        endResetModel();
    });
    // Qt wants the begin call before the row count changes and the end call after it, hence the
    // paired signals.
    connect(&aDataset, &TTableDataset::rowAboutToBeInserted, this,
            [this](int aRow) { beginInsertRows(QModelIndex(), aRow, aRow); });
    connect(&aDataset, &TTableDataset::rowInserted, this, [this] { endInsertRows(); });
    connect(&aDataset, &TTableDataset::rowAboutToBeRemoved, this,
            [this](int aRow) { beginRemoveRows(QModelIndex(), aRow, aRow); });
    connect(&aDataset, &TTableDataset::rowRemoved, this, [this] { endRemoveRows(); });
    connect(&aDataset, &TTableDataset::rowChanged, this, &TDatasetTableModel::RowDataChanged);
    connect(&aDataset, &TTableDataset::currentChanged, this, &TDatasetTableModel::OnCurrentChanged);
    connect(&aDataset, &TTableDataset::stateChanged, this, [this] { RowDataChanged(FDataset->RecNo()); });
}

void TDatasetTableModel::SetColumns(const QStringList &aFields, const QStringList &aCaptions)
{
    // The number of columns may change, so the whole model is reset. An empty aFields brings back
    // all fields of the dataset.
    beginResetModel();
    FChosenFields = aFields;
    FCaptions = aCaptions;
    UpdateFields();
    endResetModel();
}

void TDatasetTableModel::UpdateFields()
{
    if (!FChosenFields.isEmpty())
        FFields = FChosenFields;
    else if (FDataset && FDataset->Database().isOpen())
        FFields = FDataset->FieldNames();
    else
        FFields.clear();
}

int TDatasetTableModel::rowCount(const QModelIndex &aParent) const
{
    // A flat table has no child rows, so a valid parent must give 0.
    return aParent.isValid() || !FDataset ? 0 : FDataset->RecordCount();
}

int TDatasetTableModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : FFields.size();
}

QVariant TDatasetTableModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid) || !FDataset)
        return {};
    if (aRole == IsCurrentRole)
        return aIndex.row() == FDataset->RecNo();
    if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
        return {};
    const QVariant value = FDataset->ValueAt(aIndex.row(), FFields.at(aIndex.column()));
    // The edit role keeps the typed value, so an editor receives a QDate or a double and not its
    // formatted text.
    return aRole == Qt::DisplayRole ? QVariant(DisplayText(value)) : value;
}

QVariant TDatasetTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aRole != Qt::DisplayRole)
        return {};
    if (aOrientation == Qt::Vertical)
        return aSection + 1;
    if (aSection < 0 || aSection >= FFields.size())
        return {};
    // Captions may be fewer than fields: with one caption for two columns, section 1 falls back to
    // its field name.
    return FCaptions.value(aSection, FFields.at(aSection));
}

Qt::ItemFlags TDatasetTableModel::flags(const QModelIndex &aIndex) const
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid) || !FDataset)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A shown field that is not a column of the table's schema stays read-only.
    if (FDataset->Schema().HasColumn(FFields.at(aIndex.column())))
        result |= Qt::ItemIsEditable;
    return result;
}

bool TDatasetTableModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    // The flags also rule out an invalid index and a destroyed dataset, so FDataset can be
    // dereferenced below.
    if (aRole != Qt::EditRole || !(flags(aIndex) & Qt::ItemIsEditable))
        return false;
    FLastError.clear();
    try {
        TTableDataset &dataset = *FDataset;
        const QString &field = FFields.at(aIndex.column());
        // A typed text reads by the rule of a form's bound edit, before the row is touched.
        const QVariant value =
            aValue.metaType() == QMetaType::fromType<QString>()
                ? ColumnValueOfText(dataset.Schema(), dataset.Schema().IndexOf(field), aValue.toString())
                : aValue;
        if (dataset.RecNo() != aIndex.row())
            dataset.MoveTo(aIndex.row());
        dataset.Edit();
        dataset.SetValue(field, value);
        return true;
    } catch (const EAbort &) {
        // An abort is a refusal without a message, so LastError() stays empty.
        return false;
    } catch (const ETraxoError &error) {
        FLastError = error.message();
        return false;
    }
}

void TDatasetTableModel::RowDataChanged(int aRow)
{
    // Without fields the last column would be -1 and give an invalid index.
    if (aRow < 0 || aRow >= rowCount() || FFields.isEmpty())
        return;
    Q_EMIT dataChanged(index(aRow, 0), index(aRow, FFields.size() - 1));
}

void TDatasetTableModel::OnCurrentChanged(int aRow)
{
    // Moving from row 2 to row 5 repaints both: row 2 loses the mark and row 5 gains it.
    const int previous = FLastCurrent;
    FLastCurrent = aRow;
    RowDataChanged(previous);
    RowDataChanged(aRow);
    Q_EMIT currentRowChanged(aRow);
}

QString DisplayText(const QVariant &aValue)
{
    if (aValue.isNull())
        return {};
    if (aValue.metaType() == QMetaType::fromType<QDate>())
        return ShortDateText(aValue.toDate());
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (aValue.metaType() == QMetaType::fromType<double>())
        return QString::number(aValue.toDouble(), 'g', 15);
    return aValue.toString();
}
