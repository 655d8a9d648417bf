/*
 * Asks for the kind of report first and reads nothing about the run until the choice is accepted.
 * One lookup, ReportRunOf, then feeds both ways out: its page path the run report, its project the
 * summary window.
 */
#include "ReportsAction.h"

#include "Exceptions.h"
#include "ProjectSummaryForm.h"
#include "ReportBlocks.h"
#include "ReportChoice.h"
#include "ReportOptionsForm.h"
#include "ReportViewerForm.h"
#include "RunOverrideScope.h"
#include "UserInteraction.h"

void ShowReports(TdmVados &aDM, int aRunID, QWidget *aParent)
{
    TfrmReportOptions options(aParent);
    if (options.exec() != QDialog::Accepted)
        return;
    if (const QString notice = DecimalSeparatorNotice(QLocale::system()); !notice.isEmpty())
        UserInteraction().Information(notice);
    // An ETraxoError from the lookup, the report or the summary becomes one message here.
    try {
        const TReportRun run = ReportRunOf(aDM, aRunID);
        if (options.Choice() == TReportOption::roThisRun) {
            ShowReportPage(ShowReport(run.SumPath, RunOverrideTexts(aDM, aRunID)), aParent);
            return;
        }
        TfrmProjectSummary summary(aDM, aParent);
        summary.SetProjectID(run.ProjectID, run.ProjectName);
        summary.exec();
    } catch (const ETraxoError &error) {
        UserInteraction().Error(error.message());
    }
}
