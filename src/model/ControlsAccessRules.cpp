/*
 * Decides the state of the main window's controls from a set of predicates. MainControlRules is
 * plain data that pairs a control and an aspect with a rule, and RuleHolds evaluates such a rule.
 * Neither touches a control or keeps state that changes, so whoever applies the table must
 * evaluate it again when the predicates change. A new rule needs an enum value and a case here,
 * and a new control needs only a row.
 */
#include "ControlsAccessRules.h"

bool RuleHolds(TAccessRule aRule, const TMainPredicates &p)
{
    // With 3 runs, a connection and no calculation running this is true; once a calculation runs
    // it turns false, while runsExist stays true.
    const bool usable = !p.Running && p.Connected && p.RunCount > 0;
    const bool runsExist = p.RunCount > 0;
    switch (aRule) {
    case TAccessRule::arNotRunning:
        return !p.Running;
    case TAccessRule::arConnected:
        return !p.Running && p.Connected;
    case TAccessRule::arUsable:
        return usable;
    case TAccessRule::arUsableSummary:
        return usable && p.SummaryResultsAvailable;
    case TAccessRule::arUsableDetailed:
        return usable && p.DetailedResultsAvailable;
    case TAccessRule::arUsableLog:
        return usable && p.LogFileExists;
    case TAccessRule::arUsableError:
        return usable && p.ErrorFileExists;
    // Unlike arConnected, this still holds during a calculation.
    case TAccessRule::arConnectedOnly:
        return p.Connected;
    // This rule and the three below look at neither the connection nor a running calculation, so
    // they must not stand in for the arUsable family.
    case TAccessRule::arRunsExist:
        return runsExist;
    case TAccessRule::arRunsAndReport:
        return runsExist && p.ReportAvailable;
    case TAccessRule::arRunsAndDetailed:
        return runsExist && p.DetailedResultsAvailable;
    case TAccessRule::arRunsAndSummary:
        return runsExist && p.SummaryResultsAvailable;
    }
    // Reached only by a value outside the enum, which then holds for nothing. As the switch has no
    // default, a compiler can warn about a new rule without a case.
    return false;
}

const QList<TControlRule> &MainControlRules()
{
    using A = TAccessAspect;
    using R = TAccessRule;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A control may have several rows when the aspects differ: "gbEditRun" is enabled by
    // one rule and made visible by another. Names are matched as text, so renaming a control in
    // the window means changing its row here.
    static const QList<TControlRule> rules = {
        // File and help menus
        {"mnuFileNew", A::aaEnabled, R::arNotRunning},
        {"mnuFileOpen", A::aaEnabled, R::arNotRunning},
        {"mnuFileExit", A::aaEnabled, R::arNotRunning},
        {"mnuHelp", A::aaEnabled, R::arNotRunning},
        {"mnuFileSaveAs", A::aaEnabled, R::arConnected},
        {"mnuFileClose", A::aaEnabled, R::arConnected},
        {"mnuProjects", A::aaEnabled, R::arConnected},
        {"mnuGraphsTemplates", A::aaEnabled, R::arConnected},
        // Commands on scenario data and runs
        {"mnuEditLocations", A::aaEnabled, R::arUsable},
        {"mnuEditCropCalendars", A::aaEnabled, R::arUsable},
        {"mnuEditIrrigationSchemes", A::aaEnabled, R::arUsable},
        {"mnuEditSubstances", A::aaEnabled, R::arUsable},
        {"mnuEditApplicationSchemes", A::aaEnabled, R::arUsable},
        {"mnuEditDepositionSchemes", A::aaEnabled, R::arUsable},
        {"mnuViewInputFile", A::aaEnabled, R::arUsable},
        {"mnuRunsCalculate", A::aaEnabled, R::arUsable},
        {"mnuRunsDeleteSelectedOutput", A::aaEnabled, R::arUsable},
        {"mnuRunsSelectAllRuns", A::aaEnabled, R::arUsable},
        {"mnuRunsDeselectAllRuns", A::aaEnabled, R::arUsable},
        {"mnuRunsArchiveSelectedRun", A::aaEnabled, R::arUsable},
        {"mnuRunsMoveSelectedRunToOtherProject", A::aaEnabled, R::arUsable},
        // Results
        {"mnuViewSummaryOutputFile", A::aaEnabled, R::arUsableSummary},
        {"mnuGraphsPredefined", A::aaEnabled, R::arUsableSummary},
        {"mnuViewDetailedOutputFile", A::aaEnabled, R::arUsableDetailed},
        {"mnuGraphsUserDefined", A::aaEnabled, R::arUsableDetailed},
        {"mnuViewLogFile", A::aaEnabled, R::arUsableLog},
        {"mnuViewErrorFile", A::aaEnabled, R::arUsableError},
        // Tool panel, groups and buttons
        {"btnProjects", A::aaLevel, R::arConnectedOnly},
        {"btnRunsWizard", A::aaLevel, R::arConnectedOnly},
        {"pnlMain", A::aaEnabled, R::arNotRunning},
        {"gbBrowseRuns", A::aaEnabled, R::arNotRunning},
        {"gbEditRun", A::aaEnabled, R::arNotRunning},
        {"btnCopy", A::aaEnabled, R::arRunsExist},
        {"btnCalculate", A::aaEnabled, R::arRunsExist},
        {"cbCreateOnlyInputFiles", A::aaEnabled, R::arUsable},
        {"btnReports", A::aaEnabled, R::arRunsAndReport},
        {"btnUserDefinedGraphs", A::aaEnabled, R::arRunsAndDetailed},
        {"btnPredefinedGraphs", A::aaEnabled, R::arRunsAndSummary},
        {"gbEditRun", A::aaVisible, R::arRunsExist},
    };
    return rules;
}
