#pragma once
// The program's own menus (the pop-ups of the windows and controls): a
// platform menu with its states refreshed from the command state before it
// shows, and items appended at run time in columns. Every operation but
// remove_command works on the first pop-up, where a menu resource keeps its
// items.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/shared_object_class.h"

class CMenu;
struct command_state_buffer;

// The command state of an id (the shell installs it at start-up); true when
// the id is known. Not installed, every item keeps its state.
inline installed_hook_template<bool (*)(uint16_t id, command_state_buffer* state)> menu_command_state;

class ktmenu_class : public shared_object_class {
public:
    // No menu until load.
    ktmenu_class();
    // Wraps an existing menu, not owned.
    explicit ktmenu_class(CMenu* menu);
    ktmenu_class(const ktmenu_class&) = delete;
    ktmenu_class& operator=(const ktmenu_class&) = delete;
    ~ktmenu_class() override;

    // Refreshes every item of the first pop-up (and the pop-ups in it) from
    // the command state.
    virtual void update_states();

    // Loads a menu resource and owns it; zolve_error 414 when there is none.
    void load(int32_t resource_id);

    // The text of the item (at most 256 bytes with the terminator); empty
    // without a menu.
    void item_text(int32_t position, char* buffer) const;
    void set_checked(int32_t position, bool checked);
    void set_enabled(int32_t position, bool enabled);
    int32_t item_count() const;
    // The command at a position; -1 for a pop-up or a position past the end.
    int32_t command_at(int32_t position) const;
    int32_t find_command(int32_t id) const;
    // Deletes the command from every pop-up of the menu.
    void remove_command(int32_t id);
    // Starts appending: columns as high as the screen allows.
    void begin_append();
    // Appends an item, indented two spaces per level, after a separator when
    // asked; a full column starts a new one when the preferences allow
    // column breaks. zolve_error 414 when the menu refuses it.
    void append_item(int32_t id, const char* text, bool separator_before, int32_t indent_level);
    // Deletes the items from the position to the end.
    void truncate(int32_t position);

    // The live menus of the process.
    static int32_t live_count();

    CMenu* menu = nullptr;
    int32_t items_per_column = 0;
    int32_t column_count = 0;  // items in the current column
    int32_t resource_id = 0;   // 0 for a wrapped menu
    bool owned = false;

    // Where a menu resource keeps its items; none without a menu.
    CMenu* first_popup() const;
};

// The states of every command item of the menu and of the pop-ups in it.
void update_menu_states(CMenu* menu);
// Takes View > Script (command_script) out of every pop-up of the menu.
void remove_script_menu_item(CMenu* menu);
