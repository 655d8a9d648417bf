#pragma once
// The about box: a picture strip at the left; the title with the version, the program's version with
// its build, the database version, the release date, the lists of who designed the user interface,
// the kernel and the QOLF kernel, a read-only line with the rights notice, and "&Close".

#include <QDialog>

class TDACDatabase;

// The rights notice shown by the splash window and the about box.
QString RightsNotice();

class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    // aDB (may be nullptr) gives the database version.
    explicit TfrmAbout(TDACDatabase *aDB, QWidget *aParent = nullptr);

    // The value shown beside the caption aCaption ("GUI Version:", "Database Version:", "Date:");
    // for a designer list ("GUI Designed by:", ...) its entries joined by "\n".
    QString ValueOf(const QString &aCaption) const;
};
