#pragma once
// "Graph Templates": the editor of the graph templates (table XYGRAPHTEMPLATES): browse grid and
// navigator (deleting without confirmation), the code and name (plain ASCII only), the time and y axis
// settings and the free graph-program commands. The rules are TGraphTemplateEditing's.

#include "GraphTemplates.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class TDBFieldBinder;
class TDatasetTableModel;

class TfrmGraphTemplates : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGraphTemplates(TdmVados &aDM, QWidget *aParent = nullptr);

    TGraphTemplateEditing &Editing() { return FEditing; }
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QLineEdit *AddEdit(const QString &aColumn, const QString &aName);
    QCheckBox *AddUse(const QString &aColumn, const QString &aName);
    void ShowCurrent();
    void Edited(const QString &aColumn, QLineEdit *aEdit, bool aAsciiOnly);

    TGraphTemplateEditing FEditing;
    TDatasetTableModel *FModel = nullptr;
    QTableView *FGrid = nullptr;
    // The code and name; the axis values are bound fields.
    QList<std::pair<QString, QLineEdit *>> FEdits;
    TDBFieldBinder *FAxisBinder = nullptr;
    QList<std::pair<QString, QCheckBox *>> FUses;
    QPlainTextEdit *FFreeText = nullptr;
    bool FShowing = false;
};
