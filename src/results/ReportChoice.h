#pragma once
// What the main window's "Reports" button decides before a window opens: the note on the decimal
// separator, and the run's summary file and project for the two report choices.

#include <QLocale>
#include <QString>

class TdmVados;

enum class TReportOption { roThisRun, roProjectSummary };

// The information shown when the locale's decimal separator is not "."; empty when it is.
QString DecimalSeparatorNotice(const QLocale &aLocale);

// The run's summary file and its project with the project's DESCRIPTION.
struct TReportRun {
    int RunID = 0;
    QString SumPath;
    int ProjectID = 0;
    QString ProjectName;
};
// Raises ETraxoError when the run does not exist.
TReportRun ReportRunOf(TdmVados &aDM, int aRunID);
