#pragma once
// A modal window showing one text file read-only in a fixed-pitch font, with
// a "&Close" button; Escape closes it too.

#include <QDialog>

class QPlainTextEdit;

class TfrmFileView : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char *ClassName = "TfrmFileView";

    explicit TfrmFileView(QWidget *aParent = nullptr);

    // Shows the file's lines without their trailing blanks. A file that
    // cannot be read raises "Cannot access file ..." naming this operation.
    void SetFileName(const QString &aFilePath);
    QString Text() const;

private:
    QPlainTextEdit *FMemo;
};

// Creates the viewer, shows aFilePath in it modally and frees it.
void ShowFileView(const QString &aFilePath, QWidget *aParent = nullptr);
