#pragma once
// The frame the relative-diffusion and lower-boundary views share: a
// read-only line naming the record's selected option, one page per option,
// "OK" and the disabled "&Help". The tables are opened or refreshed when the
// view is made; leaving a page posts that page's tables first (a refusal
// keeps the page); closing posts every table, and a refusal keeps the view open.

#include <QDialog>
#include <QStringList>

#include <functional>

class QTabWidget;
class TdmVados;
class TTableDataset;

struct TPagedDataViewFrame {
    QString ObjectName;
    QString Caption; // after the application title and " - "
    int HelpContext = 0;
    QString SelectedLabel;
    QString SelectedName; // of the read-only line
    QString SelectedText;
    QStringList Tables; // every table the pages edit, in the order closing posts them
};

class TfrmPagedDataView : public QDialog
{
    Q_OBJECT
public:
    QTabWidget *Pages() const { return FPages; }

    void done(int aResult) override;

protected:
    TfrmPagedDataView(TdmVados &aDM, const TPagedDataViewFrame &aFrame, QWidget *aParent);

    // Once the pages are added: aFront in front (the first page for -1) and leaving a page posting
    // aPageTables(page).
    void ShowPages(int aFront, const std::function<QStringList(int aPage)> &aPageTables);

    TdmVados &FDM;

private:
    QList<TTableDataset *> Datasets(const QStringList &aTables) const;

    QTabWidget *FPages;
    QStringList FTables;
};
