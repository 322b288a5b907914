/*
 * Runs the command of a menu item, key or pop-up by its id. dispatch_command, inside run_final,
 * first offers the id to the shortcut table. It then sends the run-time menu blocks, the plug-in
 * ids and the ids from 61000 up to their handlers, and hands every other id to run_command_switch.
 * run_command_switch chains seven handlers, each testing its own ids and returning false
 * otherwise, with the active figure fetched once and passed in. Most handlers do nothing for a
 * null figure but still report the id as handled.
 */
#include "shell/dispatch_command.h"

#include <cstdio>
#include <cstring>

#include "compat/file_attributes.h"
#include "compat/shell_execute.h"
#include "files/settings_dialogs.h"
#include "foundation/catch_ladder.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/preference_values.h"
#include "interfaces/interface_commands.h"
#include "platform/ktwindow_class.h"
#include "platform/offscreen_class.h"
#include "plugins/plugin_menu_entries.h"
#include "render/render_commands.h"
#include "resources/command_ids.h"
#include "scene/figure_class.h"
#include "scene/hiding_commands.h"
#include "scene/selection_joint_commands.h"
#include "scene/selection_navigation.h"
#include "scene/sweeps.h"
#include "scene/tool_mode_notice.h"
#include "script/script_interface.h"
#include "shell/command_queries.h"
#include "shell/edit_commands.h"
#include "shell/image_box_commands.h"
#include "shell/shell_commands.h"
#include "shell/tool_window_commands.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "toolwindows/tool_window_commands.h"
#include "views/quickrendering_scene_class.h"
#include "views/view_commands.h"

// The file name passed to the script interface's import, export and open calls.
const char empty_file_name[] = "";

namespace {

// The reserved blocks of run-time menu entries (5000 to 29999). Their ids
// have no case in the switch, so the executor answers false for them.
void run_time_menu_command(uint16_t id)
{
    figure_class* figure = active_figure();
    // Each run-time block is 5000 ids wide, and its handler gets the offset within the block:
    // 10003 gives skin_window_command(3), and 25001 gives plug-in interface 1. Only the camera and
    // motion-group blocks need a figure.
    if (id < 10000) {
        if (figure)
            select_camera(figure, id - 5000);
    } else if (id < 15000) {
        skin_window_command(id - 10000);
    } else if (id < 20000) {
        master_surface_command(id - 15000);
        flag_surface_window();
    } else if (id < 25000) {
        if (figure)
            select_motion_group(figure, id - 20000);
    } else {
        set_surface_plugin_interface(id - 25000);
    }
}

// Import and export go through the script interface, which asks for the file.
void file_command(uint16_t id)
{
    // Import and export run in execute mode without the record flag, unlike the document commands.
    script_mode_scope scope(script_mode_execute);
    script_interface& script = global_script_interface();
    switch (id) {
    case command_import_shape: script.import_shapes(empty_file_name); break;
    case command_dxf: script.import_dxf(empty_file_name); break;
    case command_import_pose: script.import_pose(empty_file_name); break;
    case command_import_text: script.import_text(empty_file_name); break;
    case command_export_shape: script.export_shapes(empty_file_name); break;
    case command_export_pose: script.export_pose(empty_file_name); break;
    case command_export_text: script.export_text(empty_file_name); break;
    default: break;
    }
}

void document_command(uint16_t id)
{
    // Document commands are both executed and recorded; ids 185 to 188 are New, Open, Save and
    // Save As of the script interface.
    script_mode_scope scope(script_mode_execute | script_mode_record);
    script_interface& script = global_script_interface();
    switch (id) {
    case 185: script.new_document(); break;
    case 186: script.open_document(empty_file_name); break;
    case 187: script.file_save(); break;
    case 188: script.file_save_as(); break;
    default: break;
    }
}

void load_template(figure_class* figure, uint16_t id)
{
    image_file_request request(false);
    // If the request holds no file, the function returns before anything changes.
    if (!request.file)
        return;
    shared_pointer_template<offscreen_class> picture(read_image_or_say_none(*request.file));
    if (!picture)
        return;
    // A picture of any depth other than 32 bits is copied into a new 32-bit offscreen of the same
    // size, which replaces it, so the view is given a 32-bit picture.
    if (picture->bits_per_pixel() != 32) {
        shared_pointer_template<offscreen_class> full(new offscreen_class(picture->width, picture->height, 32));
        full->copy_from(*picture);
        picture = full;
    }
    // The step is recorded only after the picture is set, with the template index counted from the
    // side template, so command_load_template_side records 0.
    figure->set_view_picture(id, picture.get());
    script_mode_scope scope(script_mode_record);
    global_script_interface().record("load_template", nullptr, nullptr, id - command_load_template_side,
                                     request.file->path.c_str());
}

// Help > Contents: the help file found at start-up, opened by the desktop.
void open_help_file()
{
    // Waits for the start-up help file search before testing its result. A missing help file
    // throws code 28, and a failed ShellExecuteExA throws code 27.
    finish_help_file_search();
    if (!help_file_found || GetFileAttributesA(help_file_path.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw zolve_error(28, "dispatch_command", __LINE__);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.lpVerb = "open";
    info.lpFile = help_file_path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info))
        throw zolve_error(27, "dispatch_command", __LINE__);
}

// The ids of the control bar's items (33410 to 33423, then 33428) in the
// order of their preference bytes.
int32_t control_bar_item_index(uint16_t id)
{
    // Must match the index command_state reads: ids from command_coordinates count from 0, and the
    // large point item takes byte 14.
    return id == command_control_bar_large_point ? 14 : id - command_coordinates;
}

// Ids of a surface window menu whose items are not numbered in menu order.
int32_t menu_order_index(const uint16_t* ids, int32_t count, uint16_t id)
{
    // A linear search that returns the id's position in the table, or -1 when the id is absent.
    for (int32_t i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

constexpr uint16_t repeat_x_ids[] = {command_h_rep_1, command_h_rep_2, command_h_rep_3, command_h_rep_4,
                                     command_h_rep_5, command_h_rep_6, command_h_rep_7, command_h_rep_8,
                                     command_h_rep_9, command_h_rep_10};
constexpr uint16_t repeat_y_ids[] = {command_v_rep_1, command_v_rep_2, command_v_rep_3, command_v_rep_4,
                                     command_v_rep_5, command_v_rep_6, command_v_rep_7, command_v_rep_8,
                                     command_v_rep_9, command_v_rep_10};
constexpr uint16_t distant_light_ids[] = {command_distant_light_number_1, command_distant_light_number_2,
                                          command_distant_light_number_3, command_distant_light_number_4,
                                          command_distant_light_number_5, command_distant_light_number_6,
                                          command_distant_light_number_7, command_distant_light_number_8,
                                          command_distant_light_number_9, command_distant_light_number_10};
constexpr uint16_t layer_number_ids[] = {command_background_layer_number_1, command_background_layer_number_2,
                                         command_background_layer_number_3, command_background_layer_number_4,
                                         command_background_layer_number_5};

// One empty part at the insertion place, as one undo step: the hidden item
// that tries the scene interface's creation session. Its own silent ladder.
void create_empty_part(figure_class* figure)
{
    // Any exception from the creation session is discarded, so this item never reports a failure.
    try {
        scene_creation.begin_creating(figure);
        scene_creation.begin_part(figure, nullptr);
        scene_creation.end_part(figure);
        scene_creation.end_creating(figure);
    } catch (...) {
    }
}

// The families of ids that run together. False for an id of none of them.
bool ranged_command(uint16_t id, int32_t modifier_bits, figure_class* figure)
{
    // Tool items go to select_tool with the modifier bits. These ranges are tested before any
    // switch, so an id inside them never reaches the later handlers.
    if ((id >= command_closed_line && id <= command_rectangle) ||
        (id >= command_disk && id <= command_copy_special) ||
        (id >= command_tools_repeat_1 && id <= command_degenerate) || id == command_reverse ||
        (id >= command_ik_4 && id <= command_ik_9) || id == command_previous_control_point ||
        id == command_cancel_transformation || id == command_ball_joint || id == command_part_camera ||
        id == command_offset) {
        select_tool(id, modifier_bits);
        return true;
    }
    if (id >= command_millimeter && id <= command_mile) {
        // Units and view layouts are numbered from their first id, as command_state checks them;
        // without a figure the id is still reported as handled.
        if (figure)
            figure_view.set_unit(figure, id - command_millimeter);
        return true;
    }
    if (id >= command_view_side && id <= command_shared) {
        if (figure)
            figure_view.set_view_layout(figure, id - command_view_side);
        return true;
    }
    if (id >= command_load_template_side && id <= command_load_template_all) {
        if (figure)
            load_template(figure, id);
        return true;
    }
    // The repeat tables turn menu position into a count: command_h_rep_3 is at index 2 and sets
    // repeat 3.
    if (int32_t k = menu_order_index(repeat_x_ids, 10, id); k >= 0) {
        set_mapping_repeat_x(k + 1);
        return true;
    }
    if (int32_t k = menu_order_index(repeat_y_ids, 10, id); k >= 0) {
        set_mapping_repeat_y(k + 1);
        return true;
    }
    // The pattern kind is looked up from the id, and the layer kind below it in the same way.
    if ((id >= 33487 && id <= 33493) || (id >= 33496 && id <= 33498) || id == 33500) {
        set_mapping_pattern(pattern_kind_of_command(id));
        return true;
    }
    if (id == 40101 || id == 0 || (id >= 33501 && id <= 33505) || id == 33499 || id == 33508 || id == 33507) {
        set_mapping_layer_kind(layer_kind_of_command(id));
        return true;
    }
    // Distant lights and background layers are selected by their zero-based position in the table.
    if (int32_t k = menu_order_index(distant_light_ids, 10, id); k >= 0) {
        select_distant_light(k);
        return true;
    }
    if (int32_t k = menu_order_index(layer_number_ids, 5, id); k >= 0) {
        select_background_layer(k);
        return true;
    }
    // The texture index counts from the none item, which is 0.
    if (id >= command_background_texture_none && id <= command_picture) {
        set_background_texture(id - command_background_texture_none);
        return true;
    }
    if (id >= command_repeat_1 && id <= command_repeat_10) {
        // Motion repeat counts start at 1: command_repeat_1 sets 1.
        set_motion_repeat(id - command_repeat_1 + 1);
        return true;
    }
    if ((id >= command_coordinates && id <= command_control_bar_multi_handle) ||
        id == command_control_bar_large_point) {
        // The preference byte is flipped, then the bar's layout is applied so the change shows at
        // once.
        uint8_t& shown = preference_values.control_bar_items[control_bar_item_index(id)];
        shown = !shown;
        apply_control_bar_layout();
        return true;
    }
    // Tool-window ids are tried last, after every range.
    if (is_tool_window_command(id)) {
        tool_window_command(id);
        return true;
    }
    return false;
}

// Edit, Tools > OK and Memory. False for an id it has no case for.
bool edit_or_tool_command(uint16_t id, int32_t modifier_bits, figure_class* figure)
{
    switch (id) {
    // Edit
    case command_undo:
        if (figure)
            undo(figure);
        return true;
    case command_redo:
        if (figure)
            redo(figure);
        return true;
    case command_cut: edit_cut(); return true;
    case command_edit_copy: edit_copy(); return true;
    case command_edit_paste:
    case command_browser_popup_paste: edit_paste(); return true;
    case command_edit_clear:
        // Clear goes to the image box first; only when the box does not take it does the current
        // tool clear, with the modifier bits.
        if (edit_clear_image_box(figure))
            return true;
        if (figure && current_tool(figure))
            current_tool(figure)->clear(modifier_bits, nullptr);
        return true;
    case command_select_all:
        // Select All goes to a focused rich edit first, then to the current tool.
        if (!rich_edit_select_all() && figure && current_tool(figure))
            current_tool(figure)->select_all(nullptr);
        return true;

    // Tools
    case command_ok:
        if (figure)
            finish_tool(figure);
        return true;
    case command_memory:
        if (figure)
            memory_store(figure, nullptr);
        return true;
    case command_apply:
        if (figure)
            memory_apply(figure, nullptr);
        return true;
    case command_append:
        if (figure)
            memory_append(figure, nullptr);
        return true;
    case command_sweep:
        if (figure)
            memory_sweep(figure, nullptr);
        return true;
    // Memory Smooth flips a program-wide flag and needs no figure.
    case command_memory_smooth: set_memory_smooth_flag(!memory_smooth_flag); return true;
    default: return false;
    }
}

// The Figure menu. False for an id it has no case for.
bool figure_command(uint16_t id, figure_class* figure)
{
    switch (id) {
    case command_figure_relative:
        // Each toggle here passes the opposite of the value command_state shows as the check mark.
        if (figure)
            figure_view.set_relative(figure, !figure->cursor.relative);
        return true;
    case command_yz:
    case command_xz:
    case command_xy:
    case command_view:
        if (figure)
            set_cursor_plane(id == command_yz ? 0 : id == command_xz ? 1 : id == command_xy ? 2 : 3);
        return true;
    case command_shrink:
        if (figure)
            figure_view.shrink(figure, nullptr);
        return true;
    case command_magnify:
        if (figure)
            figure_view.magnify(figure, nullptr);
        return true;
    case command_figure_large_cursor:
        if (figure)
            figure_view.set_large_cursor(figure, !figure->cursor.large_cursor);
        return true;
    case command_figure_snap:
        if (figure)
            figure_view.set_snap(figure, !figure->settings.snap);
        return true;
    case command_figure_grid:
        if (figure)
            figure_view.set_grid(figure, !figure->settings.grid);
        return true;
    case command_figure_large_point:
        if (figure)
            figure_view.toggle_large_point(figure);
        return true;
    case command_figure_multi_handle:
        if (figure)
            figure_view.set_multi_handle(figure, !figure_view.is_multi_handle(figure));
        return true;
    case command_local:
        if (figure)
            figure_view.enter_local(figure);
        return true;
    case command_global:
        if (figure)
            figure_view.leave_local(figure);
        return true;
    case command_figure_numeric:
        if (figure)
            open_numeric_input_dialog();
        return true;
    case command_show_template:
        if (figure)
            figure_view.set_show_template(figure, !figure->settings.show_template);
        return true;
    case command_delete_template:
        // Templates are deleted only when the figure has one.
        if (figure && has_template(figure))
            figure_view.delete_templates(figure);
        return true;
    default: return false;
    }
}

// The Special menu. False for an id it has no case for.
bool special_command(uint16_t id, figure_class* figure)
{
    // The lambda fetches the quick rendering scene again on each use and gives null without a
    // figure; each quick rendering item below acts only when a scene exists.
    auto quick = [figure]() { return figure ? quickrendering_scene_of(figure) : nullptr; };
    switch (id) {
    case command_render:
        if (figure) {
            bool all_frames = false;
            // Rendering starts only when the options dialog returns true, and the dialog also sets
            // whether to render all frames. The image window is opened before the rendering
            // starts.
            if (run_rendering_options_dialog(figure, &all_frames)) {
                figure->open_image_window();
                start_figure_rendering(figure, all_frames);
            }
        }
        return true;
    case command_render_selected:
    case command_render_all:
        if (figure) {
            figure->open_image_window();
            // No dialog here: Render All renders all frames, and Render Selected does not.
            start_figure_rendering(figure, id == command_render_all);
        }
        return true;
    // Reported as handled with no action.
    case command_create_animation: return true;
    case command_image_size: run_image_size_dialog(); return true;
    case command_object_info: show_object_info(); return true;
    case command_name: rename_active_shape(); return true;
    case command_hide_active:
        if (figure)
            hide_selection(figure);
        return true;
    case command_hide_inactive:
        if (figure)
            hide_unselected(figure);
        return true;
    case command_show_active:
        if (figure)
            show_selection(figure);
        return true;
    case command_show_all:
        if (figure)
            show_all(figure);
        return true;
    case command_fit_to_window:
        if (figure)
            fit_to_window(figure, false);
        return true;
    case command_special_quick_rendering:
        if (figure && quick())
            quickrendering.toggle_view(quick(), 3);
        return true;
    case command_figure_popup_quick_rendering:
        if (figure && quick()) {
            int32_t pane = current_pane(figure);
            // A negative pane falls back to view 3, matching command_state's check.
            quickrendering.toggle_view(quick(), pane < 0 ? 3 : pane);
        }
        return true;
    case command_show_wireframe:
        if (figure && quick())
            quickrendering.set_show_wireframe(quick(), !quick()->show_wireframe);
        return true;
    case command_special_smooth:
        if (figure && quick())
            quickrendering.set_smooth(quick(), !quick()->smooth);
        return true;
    case command_single_sided:
        if (figure && quick())
            quickrendering.set_single_sided(quick(), !quick()->single_sided);
        return true;
    case command_all_lights:
        if (figure && quick())
            quickrendering.set_all_lights(quick(), !quick()->all_lights);
        return true;
    case command_clear_cache:
        if (figure && quick())
            quickrendering.clear_cache(quick());
        return true;
    case command_update_texture:
        if (figure && quick())
            quickrendering.update_textures(quick());
        return true;
    case command_clear_texture:
        if (figure && quick())
            quickrendering.clear_textures(quick());
        return true;
    case command_preference: run_preferences_dialog(); return true;
    case command_opengl_settings: run_opengl_settings_dialog(); return true;
    default: return false;
    }
}

// The File menu's and the pop-ups' file, image, rendering and joint items; Help > Contents. False for an id it has no case for.
bool file_command_of_menus(uint16_t id, figure_class* figure)
{
    switch (id) {
    // File
    case command_import_shape:
    case command_dxf:
    case command_import_pose:
    // Imports run without a figure, while exports need one.
    case command_import_text: file_command(id); return true;
    case command_export_shape:
    case command_export_pose:
    case command_export_text:
        if (figure)
            file_command(id);
        return true;
    case command_load_image: load_image_box_picture(); return true;
    case command_save_image: save_image_box_picture(); return true;
    case command_set_area: set_image_box_area(); return true;
    case command_browse: browse_image_box_movie(); return true;
    case command_play: play_image_box_movie(); return true;

    // Rendering pop-up
    case command_stop:
        if (figure)
            abort_rendering_command(figure);
        return true;
    case command_resume:
        if (figure)
            render_image_command(figure);
        return true;
    case command_rendering_save:
        if (figure)
            save_rendered_image(figure);
        return true;
    case command_rendering_copy:
        if (figure)
            copy_rendered_image(figure);
        return true;
    case command_merge:
        if (figure)
            merge_rendered_image(figure);
        return true;

    // Browser pop-up
    case command_reset_this_joint: reset_joint_motion(); return true;
    // The joint resets are called without a figure, though command_state enables them only for a
    // figure whose selection holds a joint.
    case command_reset_all_joints: reset_all_joint_motions(); return true;

    // Help
    case command_contents: open_help_file(); return true;
    default: return false;
    }
}

// The tool windows' pop-up menus. False for an id it has no case for.
bool tool_window_menu_command(uint16_t id, figure_class* figure)
{
    switch (id) {
    // Camera window
    case command_slow:
    case command_fast:
    // Speed counts from command_slow: slow 0, fast 1, faster 2.
    case command_faster: set_camera_speed(id - command_slow); return true;
    case 33394:
    case 33395:
    case 33396:
        // The camera handlers get the raw id and work out the item themselves.
        if (figure)
            camera_mode_command(id);
        return true;
    case 33402:
    case 33403:
    case 33404:
        if (figure)
            master_camera_command(id);
        return true;
    case 33518:
    case 33519:
        if (figure)
            camera_restore_command(id);
        return true;
    case 33327:
    case 33328:
    case 33401:
        if (figure)
            camera_object_menu_command(id);
        return true;
    case 199:
        if (figure)
            remove_camera_record(figure);
        return true;

    // Background and distant-light windows
    case 40139:
    // 40139 and 40140 select hemisphere 0 and 1.
    case 40140: select_background_hemisphere(id - 40139); return true;
    case command_inherit:
    case command_ray_tracing:
    // Shadow types count from command_inherit as 0.
    case command_shadow_map: set_light_shadow_type(id - command_inherit); return true;

    // Motion window
    case command_first_frame:
    // Motion start and view anchor count from the first id of their pair as 0.
    case command_first_point: set_motion_start(id - command_first_frame); return true;
    case command_bezier: set_motion_row_flag_off(); return true;
    case command_parbolic: set_motion_row_flag_on(); return true;
    case command_add: add_motion_group(figure, nullptr); return true;
    case command_remove: remove_motion_group(); return true;
    case command_motion_group_all: select_all_motion_rows(); return true;
    case command_stray_key_points: toggle_stray_key_points(); return true;
    case command_view_anchor_eye:
    case command_view_anchor_target: set_view_anchor(id - command_view_anchor_eye); return true;
    default: return false;
    }
}

// The keys, the internal document commands and the hidden items. False for an id it has no case for.
bool key_or_hidden_command(uint16_t id, figure_class* figure)
{
    switch (id) {
    // Keys
    case 33479: select_previous_sibling(); return true;
    case 33480: select_next_sibling(); return true;
    case 33481: select_parent(); return true;
    case 33482: select_first_child(); return true;
    case 33483:
        if (figure)
            select_children(figure);
        return true;
    case 189:
        // Aborts the rendering of every open figure, not only the active one.
        for (int32_t i = 0; i < open_figure_list.count; ++i)
            abort_rendering_command(open_figure_list.unchecked(i));
        return true;

    // Internal document commands
    case 185:
    case 186:
    case 187:
    // These ids go to document_command, which runs and records them through the script interface.
    case 188: document_command(id); return true;

    // Hidden items
    case 127: show_time_flag = !show_time_flag; return true;
    case 195: show_hidden_features_flag = !show_hidden_features_flag; return true;
    case 200: repeat_rendering_flag = !repeat_rendering_flag; return true;
    case 180:
    case 181:
        // 180 and 181 toggle background layer flag 0 and 1.
        if (figure)
            toggle_background_layer_flag(figure, id - 180);
        return true;
    case 128:
    case 129:
        // 129 passes true to the bake and 128 passes false.
        if (figure)
            bake_part_transforms_of_selection(figure, id == 129);
        return true;
    case 190:
        if (figure)
            refresh_joints_of_selection(figure);
        return true;
    case 196:
        if (figure)
            write_opengl_info(figure);
        return true;
    case 132:
        if (figure)
            create_empty_part(figure);
        return true;
    default: return false;
    }
}
// The switch. False for an id it has no case for.
bool run_command_switch(uint16_t id, int32_t modifier_bits)
{
    figure_class* figure = active_figure();
    // The handlers are tried in this order and the first true ends the chain, so an id in two
    // families runs only in the earlier one; false from all seven means the id is unknown.
    return ranged_command(id, modifier_bits, figure) || edit_or_tool_command(id, modifier_bits, figure) ||
           figure_command(id, figure) || special_command(id, figure) || file_command_of_menus(id, figure) ||
           tool_window_menu_command(id, figure) || key_or_hidden_command(id, figure);
}

}  // namespace

bool dispatch_command(uint16_t id, int32_t modifier_bits)
{
    // Starts true, so an id taken by the shortcut table, a plug-in or the shortcut window counts
    // as handled.
    bool handled = true;
    run_final([&] {
        // The shortcut table is asked before any id range.
        if (shortcut_table_command(id))
            return;
        if (id >= 5000 && id <= 29999) {
            run_time_menu_command(id);
            handled = false;
            return;
        }
        if (id >= 60000 && id <= 60999) {
            run_plugin_command(id, modifier_bits);
            return;
        }
        if (id >= 61000) {
            // The shortcut window gets the id shifted down by 1000, the same shift command_state
            // uses.
            shortcut_window_command(id - 1000);
            return;
        }
        handled = run_command_switch(id, modifier_bits);
    });
    return handled;
}

