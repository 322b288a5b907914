#pragma once
// The program's menus and accelerator tables, compiled from resources/menus.txt
// and resources/accelerators.txt.

#include <cstddef>
#include <cstdint>

// One line of a menu resource. The items of a menu follow each other in file
// order; an item's pop-up holds the items after it that are one level deeper.
struct menu_resource_item {
    enum kind_type : uint8_t { kind_command, kind_popup, kind_separator };
    enum flag_bits : uint8_t { grayed = 1, checked = 2, menubreak = 4 };

    uint16_t menu;  // resource id
    uint8_t depth;  // 0 for the items of the bar
    uint8_t kind;
    uint8_t flags;
    uint16_t command;
    const char* text;  // null for a separator
};

// Sorted by menu id, each menu's items in file order.
extern const menu_resource_item program_menu_resource_items[];
extern const std::size_t program_menu_resource_item_count;

// One key of an accelerator table. The flag values are the platform's:
// virtual key 1, Shift 4, Ctrl 8, Alt 16; without the virtual-key flag the key
// is a character code.
struct accelerator_resource_entry {
    uint16_t table;
    uint8_t flags;
    uint16_t key;
    uint16_t command;
};

// Sorted by table id, each table's keys in file order.
extern const accelerator_resource_entry program_accelerator_resource_entries[];
extern const std::size_t program_accelerator_resource_entry_count;
