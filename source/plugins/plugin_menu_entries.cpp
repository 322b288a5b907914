/*
 * Adds the registered plug-ins to the main menu bar and to the figure and browser pop-ups, and
 * routes their command ids back to the runners. Menus are found by fixed positions of the menu
 * resource. A missing pop-up or a failed append throws error 414 with the given line number. The
 * main menu is filled once, guarded by a program_state flag, and run_plugin_command finds an entry
 * by its id with the low two bits cleared.
 */
#include "plugins/plugin_menu_entries.h"

#include "compat/CMenu.h"
#include "compat/CWnd.h"
#include "compat/menus.h"
#include "foundation/errors.h"
#include "platform/ktmenu_class.h"
#include "platform/plugin_menu_items.h"
#include "platform/program_state.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"

namespace {

// Bar positions of the menu resource.
constexpr int32_t file_menu = 0;
constexpr int32_t tools_menu = 3;
constexpr int32_t special_menu = 5;
constexpr int32_t scripts_menu = 6;
// Position 7 is removed before 6 in fill_main_menu, so the scripts index still holds when it goes.
constexpr int32_t plugins_menu = 7;

// Reported as the location of every 414 error thrown here.
const char resources_location[] = "ktresources";

using entry_filter = bool (*)(const plugin_entry& entry);

bool every_entry(const plugin_entry&)
{
    return true;
}

// Used only for the custom-info lists, whose entries can be kept out of menus.
bool menu_entry(const plugin_entry& entry)
{
    return entry.shown_in_menus();
}

// The pop-up at a position of a menu; 414 at missing_line when there is none.
CMenu* popup_at(CMenu* menu, int32_t position, int32_t missing_line)
{
    // A null menu and a missing sub-menu both throw, so callers may pass the unchecked result of
    // GetSubMenu.
    CMenu* popup = menu ? menu->GetSubMenu(position) : nullptr;
    if (!popup)
        throw zolve_error(414, resources_location, missing_line);
    return popup;
}

void append_entries(CMenu* popup, plugin_list_kind kind, entry_filter shown, int32_t insertion_line)
{
    for (const plugin_entry& entry : plugin_list(kind)) {
        if (!shown(entry))
            continue;
        // The id is cut to 16 bits first: 70000 becomes 4464.
        if (!popup->AppendMenu(MF_STRING, static_cast<UINT_PTR>(static_cast<uint16_t>(entry.command_id)),
                               entry.name.c_str()))
            throw zolve_error(414, resources_location, insertion_line);
    }
}

void fill_popup_at(CMenu* menu, int32_t position, plugin_list_kind kind, entry_filter shown, int32_t missing_line,
                   int32_t insertion_line)
{
    append_entries(popup_at(menu, position, missing_line), kind, shown, insertion_line);
}

void append_list(ktmenu_class* menu, plugin_list_kind kind)
{
    // Unlike the CMenu paths, a null toolkit menu is ignored rather than reported.
    if (!menu)
        return;
    for (const plugin_entry& entry : plugin_list(kind))
        menu->append_item(entry.command_id, entry.name.c_str(), false, 0);
}

void append_toolkit_items(ktmenu_class* menu, plugin_item_kind kind)
{
    switch (kind) {
    case plugin_creators: append_list(menu, plugin_list_kind::creators); break;
    case plugin_modifiers: append_list(menu, plugin_list_kind::modifiers); break;
    case plugin_image_boxes: append_image_box_entries(menu); break;
    }
}

}  // namespace

void add_plugin_menu_entries()
{
    if (program_state.plugin_menu_entries_added)
        return;
    // The flag is set before filling, so a fill that throws is not tried again.
    program_state.plugin_menu_entries_added = 1;
    fill_main_menu(AfxGetMainWnd());
}

void fill_main_menu(CWnd* main_window)
{
    CMenu* bar = main_window ? main_window->GetMenu() : nullptr;
    CMenu* file = bar ? bar->GetSubMenu(file_menu) : nullptr;
    CMenu* tools = bar ? bar->GetSubMenu(tools_menu) : nullptr;
    CMenu* special = bar ? bar->GetSubMenu(special_menu) : nullptr;

    fill_popup_at(file, 5, plugin_list_kind::importers, every_entry, 794, 796);
    fill_popup_at(file, 6, plugin_list_kind::exporters, every_entry, 800, 802);
    CMenu* custom_info = popup_at(special, 7, 806);
    append_entries(custom_info, plugin_list_kind::custom_infos, menu_entry, 809);
    // Entries go to the end, so deleting position 0 afterwards removes only the pop-up's own first
    // item.
    custom_info->DeleteMenu(0, MF_BYPOSITION);
    fill_popup_at(tools, 0, plugin_list_kind::creators, every_entry, 813, 815);
    fill_popup_at(tools, 6, plugin_list_kind::modifiers, every_entry, 817, 819);

    // This throws on a null bar, so bar is non-null for the deletions below.
    CMenu* plugins = popup_at(bar, plugins_menu, 828);
    // Here the first item goes before the commands are appended.
    plugins->DeleteMenu(0, MF_BYPOSITION);
    append_entries(plugins, plugin_list_kind::plugin_commands, every_entry, 831);
    // With no plug-in commands the whole plug-ins menu is removed and the bar redrawn.
    if (plugin_list(plugin_list_kind::plugin_commands).empty()) {
        bar->DeleteMenu(plugins_menu, MF_BYPOSITION);
        main_window->DrawMenuBar();
    }
    bar->DeleteMenu(scripts_menu, MF_BYPOSITION);
    main_window->DrawMenuBar();

    // The separator after "Image Size...", Create Animation, View > Motion
    // and View > Radiosity.
    special->DeleteMenu(5, MF_BYPOSITION);
    // DeleteMenu by command also searches the pop-ups and succeeds while an item with the id
    // remains, so each loop removes every such item.
    while (bar->DeleteMenu(32926, MF_BYCOMMAND)) {
    }
    while (bar->DeleteMenu(33386, MF_BYCOMMAND)) {
    }
    while (bar->DeleteMenu(33368, MF_BYCOMMAND)) {
    }
}

void add_figure_popup_plugin_entries(ktmenu_class* menu)
{
    CMenu* popup = menu ? menu->first_popup() : nullptr;
    // __LINE__ serves as both the missing and the insertion line.
    fill_popup_at(popup, 0, plugin_list_kind::creators, every_entry, __LINE__, __LINE__);
    fill_popup_at(popup, 6, plugin_list_kind::modifiers, every_entry, __LINE__, __LINE__);
    CMenu* custom_info = popup_at(popup, 11, __LINE__);
    append_entries(custom_info, plugin_list_kind::custom_infos, menu_entry, __LINE__);
    custom_info->DeleteMenu(0, MF_BYPOSITION);
}

void add_browser_popup_plugin_entries(ktmenu_class* menu)
{
    CMenu* popup = menu ? menu->first_popup() : nullptr;
    CMenu* custom_info = popup_at(popup, 8, __LINE__);
    append_entries(custom_info, plugin_list_kind::custom_infos, menu_entry, __LINE__);
    custom_info->DeleteMenu(0, MF_BYPOSITION);
}

void append_image_box_entries(ktmenu_class* menu)
{
    append_list(menu, plugin_list_kind::image_boxes);
}

void append_figure_popup_entries(ktmenu_class* menu)
{
    append_list(menu, plugin_list_kind::figure_popups);
}

void append_browser_entries(ktmenu_class* menu)
{
    append_list(menu, plugin_list_kind::browsers);
}

void append_image_window_entries(ktmenu_class* menu)
{
    append_list(menu, plugin_list_kind::image_windows);
}

void run_plugin_command(uint16_t id, int32_t modifier_bits)
{
    // For example, id 1027 gives base 1024 and sub 3; an entry matches when its command_id equals
    // the base.
    const int32_t base = id & ~3;
    const int32_t sub = id & 3;
    // Lists are searched in kind order, and the first matching entry runs; no match does nothing.
    for (int32_t k = 0; k < plugin_list_count; ++k) {
        const auto kind = static_cast<plugin_list_kind>(k);
        const list_template<plugin_entry>& list = plugin_list(kind);
        for (int32_t index = 0; index < list.count; ++index) {
            if (list.unchecked(index).command_id != base)
                continue;
            switch (kind) {
            case plugin_list_kind::exporters: run_exporter_entry(index); break;
            case plugin_list_kind::importers: run_importer_entry(index); break;
            case plugin_list_kind::creators: run_creator_entry(index, modifier_bits); break;
            case plugin_list_kind::modifiers: run_modifier_entry(index, modifier_bits); break;
            case plugin_list_kind::custom_infos: run_custom_info_entry(index, modifier_bits, sub); break;
            case plugin_list_kind::plugin_commands: run_plugin_command_entry(index, modifier_bits); break;
            case plugin_list_kind::image_boxes: run_image_box_entry(index, modifier_bits); break;
            case plugin_list_kind::figure_popups: run_figure_popup_entry(index, modifier_bits); break;
            case plugin_list_kind::browsers: run_browser_entry(index, modifier_bits); break;
            case plugin_list_kind::image_windows: run_image_window_entry(index, modifier_bits); break;
            // The renderer runs these; their ids are on no menu.
            case plugin_list_kind::effectors:
            // A match here still ends the search without running anything.
            case plugin_list_kind::renderers: break;
            }
            return;
        }
    }
}

void install_plugin_menu_seams()
{
    // Only creator, modifier and image-box kinds add items.
    append_plugin_menu_items.install(append_toolkit_items);
}
