#pragma once
// "Archive run": the user picks a folder in the platform's folder tree; "&Archive" copies the run's
// files into "<database>_Run<RunID>" there (RunArchive.h) and shows each step in the archive log.

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class TdmVados;

class TfrmArchiveDirectory : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmArchiveDirectory(TdmVados &aDM, QWidget *aParent = nullptr);

    void SetRunID(int aRunID);
    // Selects a folder as if the user had clicked it in the tree.
    void SetDirectory(const QString &aDir);
    QString ArchiveDirectory() const;
    QString Log() const;

    // What "&Archive" does; false when nothing was archived or files are missing or were refused.
    bool Archive();

private:
    TdmVados &FDM;
    int FRunID = 0;
    QFileSystemModel *FFolders = nullptr;
    QTreeView *FTree = nullptr;
    QLineEdit *FDirectory = nullptr;
    QPlainTextEdit *FLog = nullptr;
    QPushButton *FCancel = nullptr;
};

// What the main window's "Archive run" does for its current run: the dialog, modal, on aStartDir
// (the database's folder).
void ShowArchiveDirectory(TdmVados &aDM, int aRunID, const QString &aStartDir, QWidget *aParent = nullptr);
