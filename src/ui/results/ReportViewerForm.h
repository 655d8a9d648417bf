#pragma once
// The program's own report viewer: a report page (the run report, the project summary) shown in a
// QTextBrowser when the desktop has no program for web pages, with "Save as..." (the page to a file of
// the user's choice), "Open in browser" (the desktop's open action tried again) and "Close".

#include "GridwayReport.h"

#include <QDialog>

class QTextBrowser;

class TfrmReportViewer : public QDialog
{
    Q_OBJECT
public:
    // Shows the saved page aPath; raises EInOutError when it cannot be read.
    explicit TfrmReportViewer(const QString &aPath, QWidget *aParent = nullptr);

    QString PagePath() const { return FPath; }
    // The page as text, without its markup.
    QString PlainText() const;

    // The buttons. Each says so itself when it fails; false then, or when cancelled.
    bool SaveAs();
    bool OpenInBrowser();

private:
    QString FPath;
    QByteArray FPage;
    QTextBrowser *FBrowser = nullptr;
};

// Shows aPage in the viewer, modally, when the desktop did not open it; nothing otherwise.
void ShowReportPage(const TReportPage &aPage, QWidget *aParent = nullptr);
