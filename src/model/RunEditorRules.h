#pragma once
// The access rules of the run editor's pages, by control name: what a
// restricted run (made by a wizard) may not change, what groundwater exposure
// hides or freezes, and the button that needs detailed output. The main
// window applies them after its own rule table; tests read them as data.

#include <QList>
#include <QString>

enum class TRunEditorRule {
    rrRestricted,       // read-only for a restricted run
    rrRestrictedButton, // disabled for a restricted run
    rrNotGroundWater,   // read-only for groundwater exposure
    rrTier3AEditable,   // hidden for groundwater exposure, else editable
    rrTier3AReadOnly,   // hidden for groundwater exposure, else read-only
    rrDetailedOutput,   // enabled only when detailed output is requested
};

enum class TRunEditorAccess { reHidden, reReadOnly, reEditable };

struct TRunEditorPredicates {
    bool Restricted = false;
    bool GroundWater = false;
    bool DetailedOutputRequested = false;
};

struct TRunEditorControlRule {
    QString ControlName;
    TRunEditorRule Rule;
};

TRunEditorAccess RunEditorAccess(TRunEditorRule aRule, const TRunEditorPredicates &aPredicates);

// Every rule of the five pages.
const QList<TRunEditorControlRule> &RunEditorControlRules();

// The print timestep is editable exactly while the print method is "Other".
bool PrintTimestepEnabled(const QString &aPrintMethod);
// The minimum pressure head is editable exactly while hysteresis is on (its code is not "No").
bool MinimumPressureHeadEnabled(const QString &aHysteresisCode);
