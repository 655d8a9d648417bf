#pragma once
// The project editor: a grid of the projects ("ID", "Description", "Last
// modified"), the description with its comments, a navigator and "OK". The
// current project when it closes is the one the main window shows next.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TDatasetGrid;
class TdmVados;
class TTableDataset;

class TfrmProjects : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProjects(TdmVados &aDM, QWidget *aParent = nullptr);
    ~TfrmProjects() override;

    TDatasetGrid *Grid() const { return FGrid; }

    void done(int aResult) override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // Runs a navigator action; a refusal of the data module becomes an error box.
    void Navigate(const std::function<void()> &aAction);
    void ShowCurrent();
    void UpdateButtons();

    TdmVados &FDM;
    TTableDataset &FProjects;
    TDatasetGrid *FGrid;
    QLineEdit *FDescription;
    QPushButton *FComments;
    QList<QMetaObject::Connection> FConnections;
};
