/*
 * Builds the application object's second command map at run time. The ids come from the program's
 * menu and accelerator resources, together with a fixed list of ids that reach the executor. Ids
 * the framework or the application object already handles are removed. Each remaining id gets a
 * forwarding entry, followed by the About entry, a range entry, one update-UI entry per run, and a
 * terminating zero entry. The entries are made once, on the first map lookup, and live for the
 * process in a single static command target.
 */
#include "shell/application_commands.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "compat/CCmdTarget.h"
#include "platform/keys.h"
#include "resources/command_ids.h"
#include "resources/menu_resources.h"
#include "shell/command_state.h"
#include "shell/dispatch_command.h"

namespace {

// Commands of the framework's document and application handlers, and of the
// application object's own entries (New, Open, Print Setup, Help).
constexpr uint16_t framework_ids[] = {
    command_new,         command_open,  command_file_save,   command_save_as,
    command_print_setup, command_print, command_recent_file, 57664,
    command_exit,        57670};
// Reach the executor and are recognised by nobody there.
constexpr uint16_t unrecognised_ids[] = {command_run, command_script, command_radiosity, 32789, 32796, 32799,
                                         32879,       32894};
// Kept out of the forwarded ids even when a menu or accelerator names it.
constexpr uint16_t escape_id = 32768;

// The ids whose menu items have update handlers, as first and last of each run.
constexpr uint16_t update_runs[][2] = {
    {command_render_selected, command_render_all},
    {command_tool_box, command_browser},
    {command_correction, command_ruler},
    {command_image_window, command_render},
    {command_reverse, command_reverse},
    {command_load_image, command_save_image},
    {command_color_list, command_color_list},
    {command_ok, command_sweep},
    {command_figure_relative, command_global},
    {command_name, command_name},
    {command_import_shape, 32879},
    {command_show_wireframe, command_show_wireframe},
    {command_figure_popup_quick_rendering, command_figure_popup_quick_rendering},
    {command_ik_4, command_ik_9},
    {command_export_pose, command_backdrop},
    {command_previous_control_point, command_create_animation},
    {command_run, command_run},
    {command_script, command_edit_paste},
    {command_shortcut, command_shortcut},
    {command_show_template, command_delete_template},
    {command_special_smooth, command_special_smooth},
    {command_image_size, command_image_size},
    {command_single_sided, command_single_sided},
    {command_special_quick_rendering, command_export_text},
    {command_radiosity, command_radiosity},
    {command_figure_numeric, command_figure_numeric},
    {command_import_text, command_skin},
    {command_motion, command_ball_joint},
    {command_part_camera, command_part_camera},
    {command_figure_multi_handle, command_figure_multi_handle},
    {command_view, command_view},
    {command_offset, command_offset},
    {command_all_lights, command_all_lights},
    {command_figure_large_point, command_figure_large_point},
    {command_control_bar, command_control_bar},
    {command_clear_cache, command_clear_cache},
    {command_update_texture, command_clear_texture},
    {command_closed_line, command_rectangle},
    {command_disk, command_copy_special},
    {command_tools_repeat_1, command_degenerate},
    {command_millimeter, command_mile},
    {command_edit_clear, command_edit_clear},
    {command_edit_copy, command_cut},
    {command_browser_popup_paste, command_browser_popup_paste},
    {command_select_all, command_redo},
    {60000, 60999},
};

// The id is narrowed to 16 bits, and the modifier bits are read when the command arrives, not when
// the map was built.
void forward(CCmdTarget*, afx_call& call)
{
    dispatch_command(static_cast<uint16_t>(call.id), static_cast<int32_t>(modifier_bits()));
}

// Entered for id 57664, which is in framework_ids and so never forwarded; the executor gets
// command_about_zolve instead.
void about(CCmdTarget*, afx_call&)
{
    dispatch_command(command_about_zolve, static_cast<int32_t>(modifier_bits()));
}

// For update-UI entries the command's extra pointer is the item's CCmdUI, which the command state
// enables or checks.
void update(CCmdTarget*, afx_call& call)
{
    update_command_ui(static_cast<CCmdUI*>(call.extra));
}

// A command entry covering first through last; a single id uses the same value for both.
AFX_MSGMAP_ENTRY command_entry(uint16_t first, uint16_t last, afx_handler handler)
{
    return {WM_COMMAND, CN_COMMAND, first, last, handler};
}

// The forwarding entries are the commands of the main menu, the modelling
// window's pop-up and the main accelerator table, less the framework's.
std::vector<uint16_t> forwarded_ids()
{
    // The unrecognised ids are included so the executor still receives them, though no resource
    // names them.
    std::vector<uint16_t> ids(std::begin(unrecognised_ids), std::end(unrecognised_ids));
    for (std::size_t i = 0; i < program_menu_resource_item_count; ++i) {
        const menu_resource_item& item = program_menu_resource_items[i];
        // Only command items of menus 128 and 165 count; separators and submenus are skipped.
        if ((item.menu == 128 || item.menu == 165) && item.kind == menu_resource_item::kind_command)
            ids.push_back(item.command);
    }
    // An id that is both a menu item and an accelerator, say command_render, is pushed twice here
    // and left once after unique.
    for (std::size_t i = 0; i < program_accelerator_resource_entry_count; ++i)
        if (program_accelerator_resource_entries[i].table == 128)
            ids.push_back(program_accelerator_resource_entries[i].command);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Removed after deduplication; a framework id would otherwise be taken from the framework's
    // own handler.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [](uint16_t id) {
                                 return id == escape_id ||
                                        std::find(std::begin(framework_ids), std::end(framework_ids), id) !=
                                            std::end(framework_ids);
                             }),
              ids.end());
    return ids;
}

std::vector<AFX_MSGMAP_ENTRY> make_entries()
{
    std::vector<AFX_MSGMAP_ENTRY> entries;
    // Entries are searched in order, so these single-id entries come before the About and range
    // entries.
    for (uint16_t id : forwarded_ids())
        entries.push_back(command_entry(id, id, forward));
    entries.push_back(command_entry(57664, 57664, about));
    // Forwards a whole block without listing its ids; an id inside it that a menu also names is
    // already forwarded above.
    entries.push_back(command_entry(60000, 60999, forward));
    // Each run gives one update entry spanning its first to last id; a run like command_reverse to
    // command_reverse covers one id.
    for (const auto& run : update_runs)
        entries.push_back({WM_COMMAND, CN_UPDATE_COMMAND_UI, run[0], run[1], update});
    // The all-zero entry ends the map; lookup stops at it.
    entries.push_back({0, 0, 0, 0, nullptr});
    return entries;
}

class application_command_target : public CCmdTarget {
protected:
    const AFX_MSGMAP* GetMessageMap() const override
    {
        // Function-local statics: built on the first call and kept, so data() stays valid for the
        // map.
        static const std::vector<AFX_MSGMAP_ENTRY> entries = make_entries();
        // The base-map field is null, so a lookup that misses these entries goes no further.
        static const AFX_MSGMAP map = {nullptr, entries.data()};
        return &map;
    }
};

}  // namespace

CCmdTarget& application_commands()
{
    // One target for the process, created on first use; every caller shares its map.
    static application_command_target target;
    return target;
}
