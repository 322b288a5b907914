#pragma once
// The Shortcut window: one control per key (A..Z, 1..9, 0, F1..F15, Tab)
// showing the key's action, each opening the shortcut menu whose choice binds
// that key; Load... and Save... of shortcut files. Made once at start-up;
// closing it hides it.

#include <cstdint>

#include "foundation/file_reference_class.h"
#include "foundation/list_template.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/window_class.h"

class ktmenu_class;

class shortcut_popup_menu_class : public popup_menu_class {
public:
    // The id is the key index.
    shortcut_popup_menu_class(window_class* window, int32_t key, int32_t x, int32_t y, const char* label,
                              ktmenu_class* menu);
    // The text of the key's action (value_text).
    const char* display_text() override;
    void menu_opening() override;
};

class shortcut_pushbutton_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    void clicked(uint32_t modifiers) override;
};

class shortcut_window_class : public window_class {
public:
    shortcut_window_class();
    ~shortcut_window_class() override;
    bool close() override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void build_controls();
    // Every key control painted again (after a load or a binding).
    void repaint_keys();

    // In key order: the control of key n is entry n.
    list_template<shortcut_popup_menu_class*> keys;
    ktmenu_class* menu = nullptr;
};

inline constexpr int32_t shortcut_save_id = 1000;
inline constexpr int32_t shortcut_load_id = 1001;
inline constexpr int32_t shortcut_menu_id = 251;

// The one shortcut window, null until make_shortcut_window made it.
inline shortcut_window_class* shortcut_window = nullptr;
// The key whose menu was opened last; menu choices bind this key.
inline int32_t current_shortcut_key = 0;

// Scripts offered in the Script sub-menu (owned entries); nothing adds to it.
struct script_menu_entry {
    file_reference_class file;
    int32_t command_id = 0;
};
inline list_template<script_menu_entry*> script_menu_list;

// Clears the key table to its start-up bindings (A, G and S) and makes the
// window in its entry of the tool-window table.
void make_shortcut_window();
// The shortcut menu built for the registered plug-ins: ids of plug-in
// entries + 1000 in a Plugin sub-menu (gone when no importer, exporter,
// creator, modifier or command plug-in is there), the Script sub-menu gone.
ktmenu_class* make_shortcut_menu();

// A shortcut-menu item binds its action to the current key: true for an item id.
bool shortcut_menu_command(int32_t id);
// A plug-in (or script) item, its id less 1000: binds 392 (393); true on a hit.
bool shortcut_dynamic_menu_command(int32_t id);
// Whether any key holds the action of the item; false for other ids.
bool shortcut_action_bound(int32_t id);
// Whether any key holds the plug-in or script of a dynamic item (id less 1000).
bool dynamic_shortcut_bound(int32_t id);

// The key press, menu and menu-state seams, and the window's repaint after a load.
void install_shortcut_hooks();
