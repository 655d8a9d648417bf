/*
 * Answers, from plain values, when editor controls may be used, and builds one window title.
 */
#include "SoilAndDrainageEditorRules.h"

#include "DataModule.h"

bool DrainageLevelsEnabled(const QVariant &aCalculateLateralDrainage)
{
    return IsYes(aCalculateLateralDrainage);
}

bool DepthEffectEditEnabled(bool aProfileEditing, bool aHorizonRows)
{
    return !aProfileEditing && aHorizonRows;
}

bool RowFieldsEditable(bool aHasRows, bool aInserting)
{
    // The second condition lets the first row be typed into an empty table: no rows yet, but one
    // being inserted.
    return aHasRows || aInserting;
}

QString DepthDependentBrowseTitle(const QString &aSoilProfileCode, const QVariant &aHorizonNo)
{
    // A null horizon number becomes empty text, so the title then ends after "Horizon no.: ".
    return QStringLiteral(" Browse Depth dependent Substance Properties for SoilCode: ") + aSoilProfileCode +
           QStringLiteral(", Horizon no.: ") + aHorizonNo.toString();
}
