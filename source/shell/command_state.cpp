/*
 * Answers, for one command id, whether its menu item is enabled, checked and what text it shows,
 * by filling a command_state_buffer. command_state first takes the plug-in block (60000 to 60999)
 * and the block from 61000 up, then New and Open, and hands the rest to switch_state. switch_state
 * tries fixed id ranges in order, then the grouped answerers for windows, rendering and editing,
 * Figure options, quick rendering and tools; each returns false so the next one is tried. The
 * active figure is fetched once and passed down as a pointer that may be null, and most answerers
 * disable their item when it is null. update_command_ui feeds the result to a CCmdUI.
 */
#include "shell/command_state.h"

#include <cstring>

#include "compat/CCmdUI.h"
#include "compat/clipboard/clipboard.h"
#include "compat/resource_module.h"
#include "foundation/preference_values.h"
#include "interfaces/interface_commands.h"
#include "platform/command_state_buffer.h"
#include "platform/ktwindow_class.h"
#include "plugins/plugin_commands.h"
#include "render/image_toolbar_window_class.h"
#include "render/image_window_class.h"
#include "render/render_commands.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/inverse_kinematics.h"
#include "scene/part_class.h"
#include "scene/tree_links.h"
#include "shell/command_queries.h"
#include "shell/edit_commands.h"
#include "shell/shell_commands.h"
#include "shell/tool_window_commands.h"
#include "tools/tool_commands.h"
#include "tools/transform_selection.h"
#include "toolwindows/tool_window_commands.h"
#include "views/view_commands.h"

namespace {

// Copies at most one byte less than the buffer into the item text and then writes a zero
// terminator, since strncpy leaves none when the source fills the count; a longer text is cut.
void set_text(command_state_buffer* state, const char* text)
{
    std::strncpy(state->text, text, sizeof(state->text) - 1);
    state->text[sizeof(state->text) - 1] = 0;
}

// A shape counts as movable unless it is a master surface or a part of one.
bool is_movable(const shape_class* shape)
{
    return !shape->is_master_surface() && !is_master_surface_part(shape);
}

// The selection holds a shape that the Move and Copy tools can act on.
bool has_movable_selection(const figure_class* figure)
{
    // Stops at the first movable shape; an empty selection gives false, so the Move, Copy and IK
    // items are disabled when nothing is selected.
    for (int32_t i = 0; i < figure->selection.count; ++i)
        if (is_movable(figure->selection.unchecked(i)))
            return true;
    return false;
}

// Only parts can hold a joint; any other kind answers false before the cast, so the static_cast
// only ever sees a part.
bool is_joint(const shape_class* shape)
{
    return shape->kind() == shape_kind_part && static_cast<const part_class*>(shape)->has_joint();
}

// Tests the shape itself, then searches its children depth first, and returns on the first joint
// found.
bool holds_joint(const shape_class* shape)
{
    if (is_joint(shape))
        return true;
    for (shape_class* child : children(shape))
        if (holds_joint(child))
            return true;
    return false;
}

bool selection_has_joint(const figure_class* figure, bool with_descendants)
{
    for (int32_t i = 0; i < figure->selection.count; ++i) {
        const shape_class* shape = figure->selection.unchecked(i);
        // Reset All Joints looks through each selected shape's descendants, while Reset This Joint
        // looks only at the selected shapes themselves.
        if (with_descendants ? holds_joint(shape) : is_joint(shape))
            return true;
    }
    return false;
}

bool quick_rendering_available(const figure_class* figure)
{
    // A null figure and a figure without a quick rendering scene both give false.
    const quickrendering_scene_class* scene = figure ? quickrendering_scene_of(figure) : nullptr;
    return scene && scene->available;
}

// Of a View item: its window shows.
bool is_window_item(uint16_t id)
{
    // These ids are answered first in switch_state: always enabled and checked by
    // tool_window_shown. An id listed here is taken before any later range that also covers it.
    switch (id) {
    case command_tool_box:
    case 32796:
    case command_view_camera:
    case command_distant_light:
    case command_color:
    case command_color_list:
    case command_background:
    case command_surface:
    case command_browser:
    case command_correction:
    case command_ruler:
    case command_backdrop:
    case command_shortcut:
    case command_skin:
    case command_motion:
    case command_control_bar: return true;
    default: return false;
    }
}

// Cut, Copy, Paste, Clear and Select All act on a focused text window first.
bool edit_state(uint16_t id, const figure_class* figure, command_state_buffer* state)
{
    // A focused rich edit control enables every one of these items, whatever the figure or image
    // box, so the text window gets them.
    if (rich_edit_has_focus()) {
        state->enabled = 1;
        return true;
    }
    image_box_state box = active_image_box_state();
    // True with no active image box; with an active one, only when it holds a picture. This gates
    // Clear, Cut and Copy.
    bool picture_or_no_box = !box.active || box.has_picture;
    switch (id) {
    case command_edit_clear:
    // Clear and Cut also need the figure to be idle, while Copy is allowed during rendering.
    case command_cut: state->enabled = figure && !figure->is_rendering() && picture_or_no_box; break;
    case command_edit_copy: state->enabled = figure && picture_or_no_box; break;
    case command_edit_paste:
    case command_browser_popup_paste:
        // With an active image box, Paste depends on a DIB or bitmap format on the clipboard;
        // otherwise can_paste decides.
        state->enabled = box.active ? IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP)
                                    : can_paste();
        break;
    case command_select_all:
        // Select All is left to the current tool, which fills the state. With an active image box
        // or no tool, the item stays as the caller cleared it.
        if (figure && !box.active && current_tool(figure))
            current_tool(figure)->select_all(state);
        break;
    default: break;
    }
    return true;
}

// Each image-box item needs an active box. All of them except Play also need an idle figure, so
// Play stays available during rendering.
bool image_box_item_state(uint16_t id, const figure_class* figure, command_state_buffer* state)
{
    image_box_state box = active_image_box_state();
    bool idle_figure = figure && !figure->is_rendering();
    switch (id) {
    case command_load_image: state->enabled = idle_figure && box.active; break;
    case command_save_image: state->enabled = idle_figure && box.active && box.has_picture; break;
    case command_set_area:
        state->enabled = idle_figure && box.active && box.has_picture && !box.area_fixed;
        break;
    case command_browse: state->enabled = idle_figure && box.active && box.has_movie_or_file; break;
    case command_play: state->enabled = box.active && box.has_movie_or_file; break;
    default: break;
    }
    return true;
}

// The Modify items and Tools > OK: the current tool tells.
void tool_item_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    // With no current tool the state stays as the caller cleared it, so every item here is
    // disabled.
    click_handler_class* tool = current_tool(figure);
    if (!tool)
        return;
    switch (id) {
    case command_modify_control_points: tool->modify_control_points(true, state); break;
    case command_previous_control_point: tool->modify_control_points(false, state); break;
    case command_iron: tool->iron(state); break;
    case command_modify_smooth: tool->smooth(state, true, 0); break;
    case command_unsmooth: tool->smooth(state, false, 0); break;
    case command_switch: tool->switch_surface(state); break;
    case command_reverse: tool->reverse(state); break;
    case command_convert: tool->convert(state, false, nullptr); break;
    case command_round_edge: tool->edge(state, true, false); break;
    case command_bevel_edge: tool->edge(state, false, false); break;
    case command_degenerate: tool->degenerate(state); break;
    // OK is enabled when the current tool takes presses.
    case command_ok: state->enabled = tool->takes_presses(); break;
    default: break;
    }
}

int32_t ik_number(uint16_t id)
{
    // An id at or above command_ik_1 counts from 1, so command_ik_1+2 gives 3. Any lower id counts
    // from command_ik_4 as 4, so command_ik_4+5 gives 9.
    return id >= command_ik_1 ? id - command_ik_1 + 1 : id - command_ik_4 + 4;
}

// The View items of windows and the program-wide switches. False for an id with no case here.
bool window_item_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case command_image_window:
        state->enabled = fig;
        state->checked = fig && image_window_shown(figure);
        return true;
    case command_show_hide: {
        // While the tool windows are hidden, the item is always enabled and reads Show; otherwise
        // it needs at least one shown tool window and reads Hide.
        bool hidden = tool_windows_hidden();
        state->enabled = hidden || any_tool_window_shown(figure);
        char text[256];
        // Loading into 16 bytes less than the buffer leaves room for the 15 characters of the
        // appended shortcut plus the zero. A failed load empties the text, so strcat starts from
        // nothing.
        if (LoadStringA(nullptr, hidden ? string_show_1987 : string_hide, text, sizeof(text) - 16) == 0)
            text[0] = 0;
        std::strcat(text, "\tCtrl+Shift+TAB");
        set_text(state, text);
        return true;
    }
    // These three ids are program-wide flags that need no figure; key_or_hidden_command flips the
    // same flags.
    case 127:
        state->enabled = 1;
        state->checked = show_time_flag;
        return true;
    case 195:
        state->enabled = 1;
        state->checked = show_hidden_features_flag;
        return true;
    case 200:
        state->enabled = 1;
        state->checked = repeat_rendering_flag;
        return true;
    case 180:
    case 181:
        state->enabled = fig;
        // Ids 180 and 181 give background layer 0 and 1 by subtracting 180.
        state->checked = fig && background_layer_flag(figure, id - 180);
        return true;
    default: return false;
    }
}

// Rendering, undo, the edit commands, the document and the image boxes. False for an id with no case here.
bool rendering_and_edit_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    const bool rendering = fig && figure->is_rendering();
    switch (id) {
    case command_render_selected:
    case command_render_all:
    // The three render items need an idle figure and are disabled while the rendering options
    // dialog is open.
    case command_render: state->enabled = fig && !rendering && !rendering_options_dialog_open(); return true;
    // With no figure, rendering is false, so Stop is disabled.
    case command_stop: state->enabled = rendering; return true;
    case command_resume:
        // Resume also needs at least one entry in the figure's tiles list.
        state->enabled = fig && !rendering && figure->tiles.count > 0 && !rendering_options_dialog_open();
        return true;
    case command_rendering_copy:
    case command_rendering_save:
    // They act on the picture on show: the kept image, or a document's picture.
    case command_merge: state->enabled = fig && image_action_enabled(image_action_copy, figure); return true;
    // Undo and Redo ask the figure's undo manager and are blocked during rendering.
    case command_undo: state->enabled = fig && figure->undo_manager.can_undo() && !rendering; return true;
    case command_redo: state->enabled = fig && figure->undo_manager.can_redo() && !rendering; return true;
    case command_edit_clear:
    case command_cut:
    case command_edit_copy:
    case command_edit_paste:
    case command_browser_popup_paste:
    // The whole group is delegated, and edit_state answers true for every one of these ids.
    case command_select_all: return edit_state(id, figure, state);
    // Save is enabled only for a modified document.
    case command_file_save: state->enabled = fig && figure->is_modified(); return true;
    case 57664: {
        state->enabled = 1;
        char text[256];
        // The text is set only when the string loads. Otherwise it stays empty and
        // update_command_ui leaves the item's own text.
        if (LoadStringA(nullptr, 1992, text, sizeof(text)) > 0)
            set_text(state, text);
        return true;
    }
    case command_load_image:
    case command_save_image:
    case command_set_area:
    case command_browse:
    case command_play: return image_box_item_state(id, figure, state);
    default: return false;
    }
}

// The Figure menu's options. False for an id with no case here.
bool figure_option_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case command_figure_relative:
        state->enabled = fig;
        state->checked = fig && figure->cursor.relative;
        return true;
    case command_yz:
    case command_xz:
    case command_xy:
    case command_view: {
        // Maps the four ids to plane numbers: yz 0, xz 1, xy 2, view 3. The item is checked when
        // the figure's working plane matches.
        int32_t plane = id == command_yz ? 0 : id == command_xz ? 1 : id == command_xy ? 2 : 3;
        state->enabled = fig;
        state->checked = fig && figure->working_plane == plane;
        return true;
    }
    case command_figure_large_cursor:
        state->enabled = fig;
        state->checked = fig && figure->cursor.large_cursor;
        return true;
    case command_figure_snap:
        state->enabled = fig;
        state->checked = fig && figure->settings.snap;
        return true;
    case command_figure_grid:
        state->enabled = fig;
        state->checked = fig && figure->settings.grid;
        return true;
    case command_figure_multi_handle:
        state->enabled = fig;
        state->checked = fig && figure_view.is_multi_handle(figure);
        return true;
    case command_figure_large_point:
        state->enabled = fig;
        state->checked = fig && figure_view.is_large_point(figure);
        return true;
    case command_local:
        state->enabled = fig;
        // Local is checked while a local part is set, and Global is enabled only then.
        state->checked = fig && figure->settings.local_part != nullptr;
        return true;
    case command_global: state->enabled = fig && figure->settings.local_part != nullptr; return true;
    case command_show_template:
        // Show Template and Delete Template are enabled only when the figure has a template.
        state->enabled = fig && has_template(figure);
        state->checked = fig && figure->settings.show_template;
        return true;
    case command_delete_template: state->enabled = fig && has_template(figure); return true;
    default: return false;
    }
}

// The quick rendering's items. False for an id with no case here.
bool quick_rendering_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    quickrendering_scene_class* quick = fig ? quickrendering_scene_of(figure) : nullptr;
    switch (id) {
    case command_show_wireframe:
    case command_special_smooth:
    case command_single_sided:
    case command_all_lights:
        // Enabled needs an available scene, but the check mark is set whenever a scene exists;
        // with no scene it stays as cleared.
        state->enabled = quick_rendering_available(figure);
        if (quick)
            state->checked = id == command_show_wireframe   ? quick->show_wireframe
                             : id == command_special_smooth ? quick->smooth
                             : id == command_single_sided   ? quick->single_sided
                                                            : quick->all_lights;
        return true;
    case command_special_quick_rendering:
        state->enabled = quick_rendering_available(figure);
        // The Special menu's item always looks at view 3.
        state->checked = quick && quick->is_view_enabled(3);
        return true;
    case command_figure_popup_quick_rendering: {
        state->enabled = quick_rendering_available(figure);
        int32_t pane = fig ? current_pane(figure) : -1;
        // The pop-up's item looks at the current pane; a negative pane falls back to view 3, the
        // same view the Special item uses.
        state->checked = quick && quick->is_view_enabled(pane < 0 ? 3 : pane);
        return true;
    }
    case command_clear_cache: state->enabled = quick_rendering_available(figure); return true;
    default: return false;
    }
}

// The items whose tools or windows tell. False for an id with no case here.
bool tool_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case command_object_info: {
        const shape_class* active = fig ? figure->first_selected() : nullptr;
        // Enabled with an empty selection, or when the first selected shape is movable.
        state->enabled = fig && (!active || is_movable(active));
        return true;
    }
    // Answered as known without touching the state, so the item shows as the caller cleared it.
    case command_create_animation: return true;
    case command_move_clear:
        if (fig)
            clear_transformation(state, figure);
        return true;
    case command_cancel_transformation:
        if (fig)
            cancel_transformation(state, figure);
        return true;
    case command_extrude:
    case command_revolve:
    case command_solid_clear:
        if (fig)
            solid_command_state(figure, id, state);
        return true;
    case command_memory:
    case command_apply:
    case command_append:
    case command_sweep:
        if (fig) {
            // The four queries share one signature, so one reference selects the query for the id,
            // and that query fills the state.
            auto& query = id == command_memory   ? memory_store
                          : id == command_apply  ? memory_apply
                          : id == command_append ? memory_append
                                                 : memory_sweep;
            query(figure, state);
        }
        return true;
    case command_memory_smooth:
        state->enabled = 1;
        state->checked = memory_smooth_flag;
        return true;
    case command_reset_this_joint:
    case command_reset_all_joints:
        // Both reset items are also disabled in motion sequence mode.
        state->enabled = fig && !motion_sequence_mode(figure) &&
                         selection_has_joint(figure, id == command_reset_all_joints);
        return true;
    default: return false;
    }
}

// The state of ids that no range covers. False for an unknown id.
bool switch_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;

    // The checks run in a fixed order and the first match answers: window items, items needing
    // only a figure, units, view layouts, Move, IK, Copy, repeats, tool items, control bar, then
    // the grouped answerers, and last the shortcut assignment menu.
    if (is_window_item(id)) {
        state->enabled = 1;
        state->checked = tool_window_shown(id);
        return true;
    }
    if ((id >= command_import_shape && id <= command_export_shape) || id == command_import_pose ||
        id == command_import_text || id == command_export_pose || id == command_export_text ||
        (id >= command_load_template_side && id <= command_load_template_all) ||
        (id >= command_hide_active && id <= command_show_all) || id == command_fit_to_window ||
        id == command_name || (id >= command_closed_line && id <= command_rectangle) ||
        (id >= command_disk && id <= command_morph) || id == command_ball_joint || id == 57602 ||
        id == command_save_as) {
        // These items only need an open figure.
        state->enabled = fig;
        return true;
    }
    if (id >= command_millimeter && id <= command_mile) {
        state->enabled = fig;
        // Units count from command_millimeter: the item command_millimeter+2 is checked when the
        // first unit entry holds 2.
        state->checked = fig && figure->settings.units[0].unit == id - command_millimeter;
        return true;
    }
    if (id >= command_view_side && id <= command_shared) {
        state->enabled = fig;
        // Layouts count from command_view_side in the same way, compared with the figure's current
        // view layout.
        state->checked = fig && figure_view.view_layout(figure) == id - command_view_side;
        return true;
    }
    if (id >= command_move_translate && id <= command_move_special) {
        state->enabled = fig && has_movable_selection(figure);
        return true;
    }
    if ((id >= command_ik_1 && id <= command_ik_3) || (id >= command_ik_4 && id <= command_ik_9)) {
        // ik_menu_text fills the state, text included; without a movable selection the item stays
        // cleared.
        if (fig && has_movable_selection(figure))
            ik_menu_text(state, figure, ik_number(id));
        return true;
    }
    if (id >= command_copy_translate && id <= command_copy_special) {
        // Copy items are also disabled while the figure has a current tool query.
        state->enabled = fig && !figure->current_tool_query() && has_movable_selection(figure);
        return true;
    }
    if (id >= command_tools_repeat_1 && id <= command_tools_repeat_10) {
        if (fig)
            repeat_transformation(&figure->repeat, state, id - 40061);
        return true;
    }
    if ((id >= command_modify_control_points && id <= command_degenerate) || id == command_reverse ||
        id == command_previous_control_point || id == command_ok) {
        // Any id in this range without a case in tool_item_state keeps the state as cleared.
        if (fig)
            tool_item_state(id, figure, state);
        return true;
    }
    if ((id >= command_coordinates && id <= command_control_bar_multi_handle) ||
        id == command_control_bar_large_point) {
        state->enabled = 1;
        // Each item's preference byte is its check mark: command_coordinates+3 reads byte 3, and
        // the large point item reads byte 14. dispatch_command toggles the same bytes through
        // control_bar_item_index.
        state->checked =
            preference_values
                .control_bar_items[id == command_control_bar_large_point ? 14 : id - command_coordinates];
        return true;
    }

    // Stops at the first answerer that knows the id.
    if (window_item_state(id, figure, state) || rendering_and_edit_state(id, figure, state) ||
        figure_option_state(id, figure, state) || quick_rendering_state(id, figure, state) ||
        tool_state(id, figure, state))
        return true;

    // The shortcut window's assignment menu.
    if (shortcut_assignment_state.installed()) {
        // A negative answer means the assignment menu does not know the id; 1 means checked, and
        // any other non-negative value means unchecked.
        if (int32_t checked = shortcut_assignment_state(id); checked >= 0) {
            state->enabled = 1;
            state->checked = checked == 1;
            return true;
        }
    }
    return false;
}

}  // namespace

bool command_state(uint16_t id, command_state_buffer* state)
{
    figure_class* figure = active_figure();
    // Plug-in ids only get an enabled answer from the plug-in.
    if (id >= 60000 && id <= 60999) {
        state->enabled = plugin_command_enabled(id);
        return true;
    }
    if (id >= 61000) {
        state->enabled = 1;
        // Ids from 61000 up are shifted down by 1000, so 61005 asks about 60005.
        state->checked = shortcut_assignment_state(id - 1000) == 1;
        return true;
    }
    // New and Open are always enabled, even with no figure.
    if (id == command_new || id == command_open) {
        state->enabled = 1;
        return true;
    }
    if (switch_state(id, figure, state))
        return true;
    // An id nobody answers for ends up enabled, so the item stays usable, and the call returns
    // false.
    state->enabled = 1;
    return false;
}

// The CCmdUI id is narrowed to 16 bits before the lookup. The text is set only when an answerer
// filled it, so other items keep their menu text.
void update_command_ui(CCmdUI* ui)
{
    command_state_buffer state;
    command_state(static_cast<uint16_t>(ui->m_nID), &state);
    ui->Enable(state.enabled);
    ui->SetCheck(state.checked);
    if (state.text[0])
        ui->SetText(state.text);
}
