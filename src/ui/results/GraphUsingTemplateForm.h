#pragma once
// "Use Template With Graph": the chooser of a graph template for the user-defined graphs dialog.
// "Graph..." has the dialog that opened it draw its graph with the current template; the chooser stays
// open for further graphs until "&Close".

#include "GraphTemplates.h"

#include <QDialog>

#include <functional>

class QTableView;
class TDatasetTableModel;

class TfrmGraphUsingTemplate : public QDialog
{
    Q_OBJECT
public:
    // aGraph draws with a template and returns the set file's path (empty when it failed).
    using TGraphWithTemplate = std::function<QString(const TXYGraphTemplate &)>;
    TfrmGraphUsingTemplate(TdmVados &aDM, TGraphWithTemplate aGraph, QWidget *aParent = nullptr);

    // Makes the template aCode current; false when there is none.
    bool SelectTemplate(const QString &aCode);
    QString Graph();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TGraphTemplateEditing FTemplates;
    TGraphWithTemplate FGraph;
    TDatasetTableModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
};
