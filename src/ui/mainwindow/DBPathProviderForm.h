#pragma once
// The choice shown when the remembered database cannot be used: the reason in
// a read-only memo and two options, create a new database file or browse for
// an existing one. OK is enabled only while an option is chosen; Cancel,
// Escape and the close button all cancel.

#include "DBForms.h"

#include <QDialog>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

class TfrmDBPathProvider : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDBPathProvider(QWidget *aParent = nullptr);

    void SetMessage(const QString &aMessage);
    bool NewFileFromTemplate() const { return FNewFileFromTemplate; }
    void SetNewFileFromTemplate(bool aValue) { FNewFileFromTemplate = aValue; }
    // 0 create, 1 browse, -1 nothing chosen.
    int ItemIndex() const;
    void SetItemIndex(int aIndex);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void UpdateOKButton();

    bool FNewFileFromTemplate = false;
    QPlainTextEdit *FMemo;
    QGroupBox *FOptions;
    QRadioButton *FCreate;
    QRadioButton *FBrowse;
    QButtonGroup *FGroup;
    QDialogButtonBox *FButtons;
};

// The choice dialog as the database layer asks for it.
class TQtDBPathChoice : public IDBPathChoice
{
public:
    TDBPathOption Choose(const TDBPathChoiceRequest &aRequest) override;
};
