#pragma once
// The plug-in items of the toolkit's menus come from the plug-in registries,
// which live above the platform: the registry installs this at start-up.
// Until then the menus get no plug-in items.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class ktmenu_class;

// Menus that take plug-in items.
constexpr int32_t pen_menu_id = 1000;
constexpr int32_t modify_menu_id = 1006;
constexpr int32_t image_box_menu_id = 167;

// Registries whose entries become items.
enum plugin_item_kind : int32_t { plugin_creators, plugin_modifiers, plugin_image_boxes };

// Appends one item per registered entry of the kind (its command id and
// name, no separator, no indent).
inline installed_hook_template<void (*)(ktmenu_class* menu, plugin_item_kind kind)> append_plugin_menu_items;
