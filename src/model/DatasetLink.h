#pragma once
// A master-detail link by columns: the detail shows the rows whose detail
// columns equal the master's current row in the master columns, and a row
// inserted into the detail starts with those values.

#include <QStringList>

class TTableDataset;

struct TDatasetLink {
    TTableDataset *Master = nullptr;
    QStringList DetailColumns;
    QStringList MasterColumns;

    bool IsSet() const { return Master != nullptr; }
};
