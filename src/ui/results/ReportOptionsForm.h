#pragma once
// "Report options": the run report of the current run, or the project summary of its project.

#include "ReportChoice.h"

#include <QDialog>

class QRadioButton;

class TfrmReportOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReportOptions(QWidget *aParent = nullptr);
    TReportOption Choice() const;

private:
    QRadioButton *FThisRun = nullptr;
    QRadioButton *FProjectSummary = nullptr;
};
