#pragma once
// The browse grid of the graph templates: the dataset's rows, the grid's current row kept as the
// dataset's current row in both directions.

class QString;
class QTableView;
class TDatasetTableModel;

QTableView *NewTemplateGrid(TDatasetTableModel *aModel, const QString &aObjectName);
