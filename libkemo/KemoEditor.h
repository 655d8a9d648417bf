// The library's own editing window: browse, create, copy, edit and delete
// substances and their metabolite relations. Changes are checked (code,
// ranges, relations) before anything is stored; locked standard substances
// are shown read-only and can be copied.
#pragma once

#include "KemoStore.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kemo
{

class TKemoAttributeForm;

class TKemoEditorDialog : public QDialog
{
    Q_OBJECT
public:
    TKemoEditorDialog(TKemoStore &aStore, const QString &aCurrentGuid, bool aCloseConfirmation,
                      QWidget *aParent = nullptr);

    void done(int aResult) override;

private:
    void fillList(const QString &aSelectGuid);
    void showSubstance(const TSubstance &aSubstance, const QList<TRelation> &aRelations);
    void onSelectionChanged();
    void onNew();
    void onCopy();
    void onDelete();
    bool save();
    bool readForm(TSubstance &aSubstance, QList<TRelation> &aRelations);
    void addRelationRow(const TRelation &aRelation);
    bool confirmLeavingChanges(); // false when the user cancels
    void setDirty(bool aDirty);
    void setStatus(const QString &aText, bool aError);
    QString selectedGuid() const;

    TKemoStore &FStore;
    bool FCloseConfirmation;
    TSubstance FCurrent; // as loaded or as started by New/Copy; empty guid = not stored yet
    bool FDirty = false;
    bool FLoading = false;

    QListWidget *lstSubstances;
    QLineEdit *edtCode;
    QLineEdit *edtName;
    TKemoAttributeForm *FForm;
    QTableWidget *tblMetabolites;
    QLabel *lblStatus;
    QPushButton *btnNew, *btnCopy, *btnDelete, *btnSave, *btnAddMetabolite, *btnRemoveMetabolite, *btnClose;
};

// Shows what keeps a substance from a kernel run.
void showSubstanceProblems(const TSubstance &aSubstance, const QStringList &aProblems);

} // namespace kemo
