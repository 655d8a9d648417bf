#pragma once
// The log of a schema update: a read-only memo that shows itself with its
// first line, and the button "Continue opening this database", enabled only
// at the end. Until then neither Escape nor the close button closes it.

#include "DBForms.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmDBUpdateLog : public QDialog, public IDBUpdateLog
{
    Q_OBJECT
public:
    explicit TfrmDBUpdateLog(QWidget *aParent = nullptr);

    void SetApplicationTitle(const QString &aApplicationTitle) override;
    void AddText(const QString &aLine) override;
    void ShowModalAtEnd() override;

    QString Text() const;
    bool CanClose() const;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    QPlainTextEdit *FMemo;
    QPushButton *FContinue;
    int FLineCount = 0;
};
