#pragma once
// What "Copy" of each kind of scenario data takes along: the editors' copy
// commands and the command line's "copy" use the same rules.

#include "MasterCopy.h"

#include <QList>

TMasterCopyRule LocationCopyRule();
TMasterCopyRule SoilProfileCopyRule();
TMasterCopyRule SoilBuildingBlockCopyRule();
TMasterCopyRule IrrigationSchemeCopyRule();
TMasterCopyRule TillageSchemeCopyRule();
TMasterCopyRule ApplicationSchemeCopyRule();
TMasterCopyRule CropCopyRule();

// The kinds by the word the command line uses for them ("location", "tillage-scheme", ...).
struct TScenarioCopyKind {
    QString Word;
    TMasterCopyRule Rule;
};
const QList<TScenarioCopyKind> &ScenarioCopyKinds();
