#pragma once
// The rule table of the main window: for each control (by object name) the
// aspect a rule decides (enabled, visible, or the access level) and the rule
// over the predicates. The window applies the table; tests read it as data.

#include "MainWindowState.h"

#include <QList>
#include <QString>

enum class TAccessRule {
    arNotRunning,      // not running
    arConnected,       // not running and connected
    arUsable,          // not running, connected, runs exist
    arUsableSummary,   // usable and the summary results are available
    arUsableDetailed,  // usable and the detailed results are available
    arUsableLog,       // usable and the log file exists
    arUsableError,     // usable and the error file exists
    arConnectedOnly,   // connected (running or not)
    arRunsExist,       // runs exist
    arRunsAndReport,   // runs exist and the report is available
    arRunsAndDetailed, // runs exist and the detailed results are available
    arRunsAndSummary,  // runs exist and the summary results are available
};

// What a rule sets: the enabled state, the visibility, or the access level
// (editable when the rule holds, read-only otherwise).
enum class TAccessAspect { aaEnabled, aaVisible, aaLevel };

struct TControlRule {
    QString ControlName;
    TAccessAspect Aspect;
    TAccessRule Rule;
};

bool RuleHolds(TAccessRule aRule, const TMainPredicates &aPredicates);

// Every row of the table, in the order the window applies them.
const QList<TControlRule> &MainControlRules();
