#include "shell/dispatch_command.h"

#include <cstdio>
#include <cstring>

#include "compat/file_attributes.h"
#include "compat/shell_execute.h"
#include "files/settings_dialogs.h"
#include "foundation/catch_ladder.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/ktfile_class.h"
#include "interfaces/interface_commands.h"
#include "platform/offscreen_class.h"
#include "platform/ktwindow_class.h"
#include "render/render_commands.h"
#include "plugins/plugin_menu_entries.h"
#include "scene/figure_class.h"
#include "scene/hiding_commands.h"
#include "foundation/preference_values.h"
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

const char empty_file_name[] = "";

namespace {

// The reserved blocks of run-time menu entries (5000 to 29999). Their ids
// have no case in the switch, so the executor answers false for them.
void run_time_menu_command(uint16_t id)
{
    figure_class* figure = active_figure();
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
    script_mode_scope scope(script_mode_execute);
    script_interface& script = global_script_interface();
    switch (id) {
    case 32876: script.import_shapes(empty_file_name); break;
    case 32877: script.import_dxf(empty_file_name); break;
    case 32914: script.import_pose(empty_file_name); break;
    case 33375: script.import_text(empty_file_name); break;
    case 32878: script.export_shapes(empty_file_name); break;
    case 32913: script.export_pose(empty_file_name); break;
    case 33362: script.export_text(empty_file_name); break;
    default: break;
    }
}

void document_command(uint16_t id)
{
    script_mode_scope scope(script_mode_execute | script_mode_record);
    script_interface& script = global_script_interface();
    switch (id) {
    case 185: script.new_document(); break;
    case 186: script.open_document(empty_file_name); break;
    case 187: script.save_document(); break;
    case 188: script.save_document_as(empty_file_name); break;
    default: break;
    }
}

void load_template(figure_class* figure, uint16_t id)
{
    image_file_request request(false);
    if (!request.file)
        return;
    shared_pointer_template<offscreen_class> picture(read_image(*request.file));
    if (!picture)
        return;
    if (picture->bits_per_pixel() != 32) {
        shared_pointer_template<offscreen_class> full(new offscreen_class(picture->width, picture->height, 32));
        full->copy_from(*picture);
        picture = full;
    }
    figure->set_view_picture(id, picture.get());
    script_mode_scope scope(script_mode_record);
    global_script_interface().record("load_template", nullptr, nullptr, id - 32889, request.file->path.c_str());
}

// Help > Contents: the help file found at start-up, opened by the desktop.
void open_help_file()
{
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
    return id == 33428 ? 14 : id - 33410;
}

// Ids of a surface window menu whose items are not numbered in menu order.
int32_t menu_order_index(const uint16_t* ids, int32_t count, uint16_t id)
{
    for (int32_t i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

constexpr uint16_t repeat_x_ids[] = {32772, 32777, 32778, 32779, 32780, 32868, 32869, 32870, 32871, 32872};
constexpr uint16_t repeat_y_ids[] = {32781, 32782, 32783, 32784, 32785, 32864, 32865, 32866, 32867, 32863};
constexpr uint16_t distant_light_ids[] = {40129, 40150, 40151, 40152, 40153, 40154, 40155, 40156, 40157, 40158};
constexpr uint16_t layer_number_ids[] = {40091, 40141, 40142, 40143, 40144};

// One empty part at the insertion place, as one undo step: the hidden item
// that tries the scene interface's creation session. Its own silent ladder.
void create_empty_part(figure_class* figure)
{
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
    if ((id >= 40027 && id <= 40029) || (id >= 40031 && id <= 40060) || (id >= 40062 && id <= 40083) ||
        id == 32807 || (id >= 32895 && id <= 32900) || id == 32924 || id == 33361 || id == 33387 ||
        id == 33393 || id == 33424) {
        select_tool(id, modifier_bits);
        return true;
    }
    if (id >= 40121 && id <= 40128) {
        if (figure)
            figure_view.set_unit(figure, id - 40121);
        return true;
    }
    if (id >= 32837 && id <= 32841) {
        if (figure)
            figure_view.set_view_layout(figure, id - 32837);
        return true;
    }
    if (id >= 32889 && id <= 32893) {
        if (figure)
            load_template(figure, id);
        return true;
    }
    if (int32_t k = menu_order_index(repeat_x_ids, 10, id); k >= 0) {
        set_mapping_repeat_x(k + 1);
        return true;
    }
    if (int32_t k = menu_order_index(repeat_y_ids, 10, id); k >= 0) {
        set_mapping_repeat_y(k + 1);
        return true;
    }
    if ((id >= 33487 && id <= 33493) || (id >= 33496 && id <= 33498) || id == 33500) {
        set_mapping_pattern(pattern_kind_of_command(id));
        return true;
    }
    if (id == 40101 || id == 0 || (id >= 33501 && id <= 33505) || id == 33499 || id == 33508 || id == 33507) {
        set_mapping_layer_kind(layer_kind_of_command(id));
        return true;
    }
    if (int32_t k = menu_order_index(distant_light_ids, 10, id); k >= 0) {
        select_distant_light(k);
        return true;
    }
    if (int32_t k = menu_order_index(layer_number_ids, 5, id); k >= 0) {
        select_background_layer(k);
        return true;
    }
    if (id >= 40093 && id <= 40100) {
        set_background_texture(id - 40093);
        return true;
    }
    if (id >= 32927 && id <= 32936) {
        set_motion_repeat(id - 32926);
        return true;
    }
    if ((id >= 33410 && id <= 33423) || id == 33428) {
        uint8_t& shown = preference_values.control_bar_items[control_bar_item_index(id)];
        shown = !shown;
        apply_control_bar_layout();
        return true;
    }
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
    case 57643:
        if (figure)
            undo(figure);
        return true;
    case 57644:
        if (figure)
            redo(figure);
        return true;
    case 57635: edit_cut(); return true;
    case 57634: edit_copy(); return true;
    case 32948:
    case 57637: edit_paste(); return true;
    case 57632:
        if (edit_clear_image_box(figure))
            return true;
        if (figure && current_tool(figure))
            current_tool(figure)->clear(modifier_bits, nullptr);
        return true;
    case 57642:
        if (!rich_edit_select_all() && figure && current_tool(figure))
            current_tool(figure)->select_all(nullptr);
        return true;

    // Tools
    case 32826:
        if (figure)
            finish_tool(figure);
        return true;
    case 32827:
        if (figure)
            memory_store(figure, nullptr);
        return true;
    case 32828:
        if (figure)
            memory_apply(figure, nullptr);
        return true;
    case 32830:
        if (figure)
            memory_append(figure, nullptr);
        return true;
    case 32831:
        if (figure)
            memory_sweep(figure, nullptr);
        return true;
    case 32829: set_memory_smooth_flag(!memory_smooth_flag); return true;
    default: return false;
    }
}

// The Figure menu. False for an id it has no case for.
bool figure_command(uint16_t id, figure_class* figure)
{
    switch (id) {
    case 32833:
        if (figure)
            figure_view.set_relative(figure, !figure->cursor.relative);
        return true;
    case 32836:
    case 32834:
    case 32835:
    case 33405:
        if (figure)
            set_cursor_plane(id == 32836 ? 0 : id == 32834 ? 1 : id == 32835 ? 2 : 3);
        return true;
    case 32842:
        if (figure)
            figure_view.shrink(figure, nullptr);
        return true;
    case 32843:
        if (figure)
            figure_view.magnify(figure, nullptr);
        return true;
    case 32844:
        if (figure)
            figure_view.set_large_cursor(figure, !figure->cursor.large_cursor);
        return true;
    case 32845:
        if (figure)
            figure_view.set_snap(figure, !figure->settings.snap);
        return true;
    case 32846:
        if (figure)
            figure_view.set_grid(figure, !figure->settings.grid);
        return true;
    case 33429:
        if (figure)
            figure_view.toggle_large_point(figure);
        return true;
    case 33399:
        if (figure)
            figure_view.set_multi_handle(figure, !figure_view.is_multi_handle(figure));
        return true;
    case 32847:
        if (figure)
            figure_view.enter_local(figure);
        return true;
    case 32848:
        if (figure)
            figure_view.leave_local(figure);
        return true;
    case 33372:
        if (figure)
            open_numeric_input_dialog();
        return true;
    case 33346:
        if (figure)
            figure_view.set_show_template(figure, !figure->settings.show_template);
        return true;
    case 33347:
        if (figure && has_template(figure))
            figure_view.delete_templates(figure);
        return true;
    default: return false;
    }
}

// The Special menu. False for an id it has no case for.
bool special_command(uint16_t id, figure_class* figure)
{
    auto quick = [figure]() { return figure ? quickrendering_scene_of(figure) : nullptr; };
    switch (id) {
    case 32802:
        if (figure) {
            bool all_frames = false;
            if (run_rendering_options_dialog(figure, &all_frames)) {
                figure->open_image_window();
                start_figure_rendering(figure, all_frames);
            }
        }
        return true;
    case 183:
    case 184:
        if (figure) {
            figure->open_image_window();
            start_figure_rendering(figure, id == 184);
        }
        return true;
    case 32926: return true;
    case 33354: run_image_size_dialog(); return true;
    case 32803: show_object_info(); return true;
    case 32874: rename_active_shape(); return true;
    case 32808:
        if (figure)
            hide_selection(figure);
        return true;
    case 32809:
        if (figure)
            hide_unselected(figure);
        return true;
    case 32810:
        if (figure)
            show_selection(figure);
        return true;
    case 32811:
        if (figure)
            show_all(figure);
        return true;
    case 32815:
        if (figure)
            fit_to_window(figure, false);
        return true;
    case 33360:
        if (figure && quick())
            quickrendering.toggle_view(quick(), 3);
        return true;
    case 32887:
        if (figure && quick()) {
            int32_t pane = current_pane(figure);
            quickrendering.toggle_view(quick(), pane < 0 ? 3 : pane);
        }
        return true;
    case 32884:
        if (figure && quick())
            quickrendering.set_show_wireframe(quick(), !quick()->show_wireframe);
        return true;
    case 33352:
        if (figure && quick())
            quickrendering.set_smooth(quick(), !quick()->smooth);
        return true;
    case 33357:
        if (figure && quick())
            quickrendering.set_single_sided(quick(), !quick()->single_sided);
        return true;
    case 33427:
        if (figure && quick())
            quickrendering.set_all_lights(quick(), !quick()->all_lights);
        return true;
    case 33509:
        if (figure && quick())
            quickrendering.clear_cache(quick());
        return true;
    case 33525:
        if (figure && quick())
            quickrendering.update_textures(quick());
        return true;
    case 33526:
        if (figure && quick())
            quickrendering.clear_textures(quick());
        return true;
    case 32888: run_preferences_dialog(); return true;
    case 33546: run_opengl_settings_dialog(); return true;
    default: return false;
    }
}

// The File menu's and the pop-ups' file, image, rendering and joint items; Help > Contents. False for an id it has no case for.
bool file_command_of_menus(uint16_t id, figure_class* figure)
{
    switch (id) {
    // File
    case 32876:
    case 32877:
    case 32914:
    case 33375: file_command(id); return true;
    case 32878:
    case 32913:
    case 33362:
        if (figure)
            file_command(id);
        return true;
    case 32817: load_image_box_picture(); return true;
    case 32818: save_image_box_picture(); return true;
    case 33358: set_image_box_area(); return true;
    case 33340: browse_image_box_movie(); return true;
    case 33341: play_image_box_movie(); return true;

    // Rendering pop-up
    case 32855:
        if (figure)
            abort_rendering_command(figure);
        return true;
    case 32856:
        if (figure)
            render_image_command(figure);
        return true;
    case 32858:
        if (figure)
            save_rendered_image(figure);
        return true;
    case 32857:
        if (figure)
            copy_rendered_image(figure);
        return true;
    case 32916:
        if (figure)
            merge_rendered_image(figure);
        return true;

    // Browser pop-up
    case 32939: reset_joint_motion(); return true;
    case 32940: reset_all_joint_motions(); return true;

    // Help
    case 32886: open_help_file(); return true;
    default: return false;
    }
}

// The tool windows' pop-up menus. False for an id it has no case for.
bool tool_window_menu_command(uint16_t id, figure_class* figure)
{
    switch (id) {
    // Camera window
    case 32812:
    case 32813:
    case 32814: set_camera_speed(id - 32812); return true;
    case 33394:
    case 33395:
    case 33396:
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
    case 40140: select_background_hemisphere(id - 40139); return true;
    case 33543:
    case 33544:
    case 33545: set_light_shadow_type(id - 33543); return true;

    // Motion window
    case 32937:
    case 32938: set_motion_start(id - 32937); return true;
    case 33391: set_motion_row_flag_off(); return true;
    case 33392: set_motion_row_flag_on(); return true;
    case 33398: add_motion_group(figure, nullptr); return true;
    case 33484: remove_motion_group(); return true;
    case 33485: select_all_motion_rows(); return true;
    case 33486: toggle_stray_key_points(); return true;
    case 33407:
    case 33408: set_view_anchor(id - 33407); return true;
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
        for (int32_t i = 0; i < open_figure_list.count; ++i)
            abort_rendering_command(open_figure_list.unchecked(i));
        return true;

    // Internal document commands
    case 185:
    case 186:
    case 187:
    case 188: document_command(id); return true;

    // Hidden items
    case 127: show_time_flag = !show_time_flag; return true;
    case 195: show_hidden_features_flag = !show_hidden_features_flag; return true;
    case 200: repeat_rendering_flag = !repeat_rendering_flag; return true;
    case 180:
    case 181:
        if (figure)
            toggle_background_layer_flag(figure, id - 180);
        return true;
    case 128:
    case 129:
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
bool command_switch(uint16_t id, int32_t modifier_bits)
{
    figure_class* figure = active_figure();
    return ranged_command(id, modifier_bits, figure) || edit_or_tool_command(id, modifier_bits, figure) ||
           figure_command(id, figure) || special_command(id, figure) || file_command_of_menus(id, figure) ||
           tool_window_menu_command(id, figure) || key_or_hidden_command(id, figure);
}

}  // namespace

bool dispatch_command(uint16_t id, int32_t modifier_bits)
{
    bool handled = true;
    run_final([&] {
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
            shortcut_window_command(id - 1000);
            return;
        }
        handled = command_switch(id, modifier_bits);
    });
    return handled;
}

