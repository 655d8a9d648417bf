#pragma once
// The about box: the program's title and version, the database version and
// the rights notice, with an OK button.

#include <QDialog>

class TDACDatabase;

// The rights notice shown by the splash window and the about box.
QString RightsNotice();

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // aDB (may be nullptr) gives the database version line.
    explicit TfrmAbout(TDACDatabase *aDB, QWidget *aParent = nullptr);
    QString Text() const;

private:
    QString FText;
};
