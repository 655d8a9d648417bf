#pragma once
// Editors whose own table has no LOCKED column but whose rows belong to a
// predefined record (root densities of a predefined crop, stages of a
// predefined calendar entry): the data module refuses to change such rows, so
// the editor shows them read-only and its navigator disabled.
//
//   editor.AdjustAccess = ReadOnlyUnderLockedMaster({"dbedtLAI", "btnComments"});

#include <QStringList>

#include <functional>

class TEditorAccess;

std::function<void(TEditorAccess &)> ReadOnlyUnderLockedMaster(const QStringList &aControls);
