#pragma once
// The access states of controls, one rule per control kind:
//   caHidden     hidden (radio buttons and navigators also disabled);
//   caReadOnly   shown, not editable or disabled, light grey background and dark grey text;
//   caEditable   shown, editable or enabled, white background and black text;
//   caRequired   labels and group boxes: as editable with "*" appended to the caption once;
//   caLink       labels: blue with a hand cursor, calling the given click and hover handlers;
//   caAttention  edits: editable on light red; buttons, radio buttons, navigators: enabled.
// A state a control kind does not support raises "Internal error GUID=" with the kind's own GUID.
// Every call first removes an earlier link's handlers and cursor, and a trailing "*".

#include <functional>

class QWidget;

enum class TControlAccess { caHidden, caReadOnly, caEditable, caRequired, caLink, caAttention };

// What a label in caLink does; all three must be given.
struct TLinkHandlers {
    std::function<void()> Click;
    std::function<void()> Enter;
    std::function<void()> Leave;
};

void SetControlAccess(QWidget *aControl, TControlAccess aAccess, const TLinkHandlers &aLink = {});
