#pragma once
// The soil-building-block editor: the blocks in a grid, the basic and van
// Genuchten parameters of the current block, "Copy" (an unlocked copy under
// "copy_" + code), and the block's retention and conductivity curves beside
// the edit group.
//
//   ShowSoilBuildingBlocks(dm, this); // on the block located in SOILBUILDINGBLOCKS

#include "ScenarioEditorDescription.h"

class QWidget;
class TdmVados;

TScenarioEditorDescription SoilBuildingBlocksEditor();

// Opens the editor modally on the data module's current soil building block.
void ShowSoilBuildingBlocks(TdmVados &aDM, QWidget *aParent);
