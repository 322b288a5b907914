#pragma once
// The record an HMENU points to. Only the platform layer reads it.

#include <string>
#include <vector>

#include "compat/win_types.h"

struct menu_item {
    UINT flags = 0;  // MF_* state and kind bits
    UINT id = 0;     // command id; unused for a pop-up
    HMENU popup = nullptr;
    std::string text;
};

struct menu_object {
    bool is_popup = false;
    std::vector<menu_item> items;
};

// The menu and index of an item by position, or by command anywhere below
// the menu; false when there is none.
bool find_menu_item(HMENU menu, UINT position, UINT flags, HMENU& holder, int& index);
