/*
 * Decides which controls of the run editor are hidden, read-only or editable.
 * RunEditorControlRules gives the table from control name to rule, and RunEditorAccess turns such
 * a rule and the state of a run into the access. Two further tests decide from a column's text
 * alone. Nothing here touches a control or the database, so the caller has to apply the answers.
 */
#include "RunEditorRules.h"

TRunEditorAccess RunEditorAccess(TRunEditorRule aRule, const TRunEditorPredicates &p)
{
    using A = TRunEditorAccess;
    // Each rule looks at one predicate and ignores the others: a restricted run without
    // groundwater exposure still gets reEditable for rrTier3AEditable, and with detailed output
    // requested also for rrDetailedOutput.
    switch (aRule) {
    case TRunEditorRule::rrRestricted:
    case TRunEditorRule::rrRestrictedButton:
        return p.Restricted ? A::reReadOnly : A::reEditable;
    case TRunEditorRule::rrNotGroundWater:
        return p.GroundWater ? A::reReadOnly : A::reEditable;
    case TRunEditorRule::rrTier3AEditable:
        return p.GroundWater ? A::reHidden : A::reEditable;
    case TRunEditorRule::rrTier3AReadOnly:
        return p.GroundWater ? A::reHidden : A::reReadOnly;
    case TRunEditorRule::rrDetailedOutput:
        return p.DetailedOutputRequested ? A::reEditable : A::reReadOnly;
    }
    // Reached only with a value outside the enumerators; such a rule locks the control.
    return A::reReadOnly;
}

const QList<TRunEditorControlRule> &RunEditorControlRules()
{
    using R = TRunEditorRule;
    // Built at the first call and kept, so the returned reference stays valid for later callers.
    static const QList<TRunEditorControlRule> rules = {
        // Scenario
        {"dbcbxLocations", R::rrRestricted},
        {"dbcbxCultivationSequences", R::rrRestricted},
        {"dbcbxIrrigationSchemes", R::rrRestricted},
        {"dbcbxTillageSchemes", R::rrNotGroundWater},
        {"dbcbxOptDelTimEvt", R::rrRestricted},
        {"btnClimateChangeScenario", R::rrRestrictedButton},
        {"dbcbxDepositionSchemes", R::rrRestricted},
        {"btnInitialConditionsPest", R::rrRestrictedButton},
        {"btnInitialConditionsGroundWater", R::rrRestrictedButton},
        // Exposure Control
        {"dbedtTIMSTART", R::rrRestricted},
        {"dbedtTIMEND", R::rrRestricted},
        {"dbcbxOptSys", R::rrRestricted},
        {"dbcbxOptExposureTypes", R::rrRestricted},
        {"gbTier3A", R::rrTier3AEditable},
        {"dbedtCNTOMINP", R::rrTier3AReadOnly},
        {"dbedtPHINP", R::rrTier3AReadOnly},
        {"dbedtINTPOSTAPP", R::rrTier3AEditable},
        {"dbedtSUBSTANCEASS", R::rrTier3AReadOnly},
        // Output Control
        {"btnDetailedOutputOptions", R::rrDetailedOutput},
        // Qolf Hydrological Module
        {"dbedtDELTIMQOLMIN", R::rrRestricted},
        {"dbedtDELTIMQOLMAX", R::rrRestricted},
        {"dbedtTHETATOL", R::rrRestricted},
        {"dbedtGWLTOL", R::rrRestricted},
        {"dbedtMAXITQOL", R::rrRestricted},
        {"dbcbxOptHysteresisCode", R::rrRestricted},
        {"dbedtPREHEAWETDRYMIN", R::rrRestricted},
    };
    return rules;
}

bool PrintTimestepEnabled(const QString &aPrintMethod)
{
    // The comparison respects letter case: "other" leaves the timestep disabled.
    return aPrintMethod == QLatin1String("Other");
}

bool MinimumPressureHeadEnabled(const QString &aHysteresisCode)
{
    // Any text but the exact "No" enables the field, an empty code included.
    return aHysteresisCode != QLatin1String("No");
}
