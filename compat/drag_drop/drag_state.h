#pragma once
// Which windows are drop targets (inside the platform layer).

#include "compat/win_types.h"

class COleDropTarget;

struct registered_drop_target {
    HWND window = nullptr;
    COleDropTarget* target = nullptr;
};

void register_drop_target(HWND window, COleDropTarget* target);
void revoke_drop_target(COleDropTarget* target);
// The drop target of the window or its nearest ancestor that has one.
registered_drop_target find_drop_target(HWND window);
void forget_drop_targets();
// The window is being destroyed: its registration goes (its target stays the program's).
void forget_drop_target_of(HWND window);

// The MK_ bits of the keys and buttons held now, as drop targets get them.
DWORD drag_key_state();
