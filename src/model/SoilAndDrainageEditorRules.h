#pragma once
// When the controls of the location, soil-profile, depth-dependent substance
// properties and drainage editors may be used, as plain decisions the
// editors map onto their controls.

#include <QString>
#include <QVariant>

// "Drainage levels ..." of the location editor: only while "Calculate lateral drainage" (OPTDRA) is
// ticked, whether the location is saved or being edited.
bool DrainageLevelsEnabled(const QVariant &aCalculateLateralDrainage);

// "Edit..." of the soil-profile editor's depth effect: a saved profile with a current horizon
// (a horizon being inserted is posted before the window opens).
bool DepthEffectEditEnabled(bool aProfileEditing, bool aHorizonRows);

// The fields of an editor whose rows may be absent: editable while rows exist or one is being
// inserted, read-only otherwise.
bool RowFieldsEditable(bool aHasRows, bool aInserting);

// " Browse Depth dependent Substance Properties for SoilCode: <profile>, Horizon no.: <number>".
QString DepthDependentBrowseTitle(const QString &aSoilProfileCode, const QVariant &aHorizonNo);
