#include "shell/command_state.h"

#include <cstring>

#include "compat/CCmdUI.h"
#include "compat/clipboard/clipboard.h"
#include "compat/resource_module.h"
#include "interfaces/interface_commands.h"
#include "plugins/plugin_commands.h"
#include "platform/ktwindow_class.h"
#include "render/render_commands.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "foundation/preference_values.h"
#include "scene/tree_links.h"
#include "shell/command_queries.h"
#include "shell/edit_commands.h"
#include "shell/shell_commands.h"
#include "shell/tool_window_commands.h"
#include "platform/command_state_buffer.h"
#include "tools/tool_commands.h"
#include "tools/transform_selection.h"
#include "scene/inverse_kinematics.h"
#include "toolwindows/tool_window_commands.h"
#include "views/view_commands.h"

namespace {

void set_text(command_state_buffer* state, const char* text)
{
    std::strncpy(state->text, text, sizeof(state->text) - 1);
    state->text[sizeof(state->text) - 1] = 0;
}

bool is_movable(const shape_class* shape)
{
    return !shape->is_master_surface() && !is_master_surface_part(shape);
}

// The selection holds a shape that the Move and Copy tools can act on.
bool has_movable_selection(const figure_class* figure)
{
    for (int32_t i = 0; i < figure->selection.count; ++i)
        if (is_movable(figure->selection.unchecked(i)))
            return true;
    return false;
}

bool is_joint(const shape_class* shape)
{
    return shape->kind() == shape_kind_part && static_cast<const part_class*>(shape)->has_joint();
}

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
        if (with_descendants ? holds_joint(shape) : is_joint(shape))
            return true;
    }
    return false;
}

bool quick_rendering_available(const figure_class* figure)
{
    const quickrendering_scene_class* scene = figure ? quickrendering_scene_of(figure) : nullptr;
    return scene && scene->available;
}

// Of a View item: its window shows.
bool is_window_item(uint16_t id)
{
    switch (id) {
    case 32788:
    case 32796:
    case 32790:
    case 32791:
    case 32792:
    case 32822:
    case 32793:
    case 32794:
    case 32795:
    case 32797:
    case 32798:
    case 32915:
    case 33322:
    case 33376:
    case 33386:
    case 33475: return true;
    default: return false;
    }
}

// Cut, Copy, Paste, Clear and Select All act on a focused text window first.
bool edit_state(uint16_t id, const figure_class* figure, command_state_buffer* state)
{
    if (rich_edit_has_focus()) {
        state->enabled = 1;
        return true;
    }
    image_box_state box = active_image_box_state();
    bool picture_or_no_box = !box.active || box.has_picture;
    switch (id) {
    case 57632:
    case 57635: state->enabled = figure && !figure->is_rendering() && picture_or_no_box; break;
    case 57634: state->enabled = figure && picture_or_no_box; break;
    case 32948:
    case 57637:
        state->enabled = box.active ? IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP)
                                    : can_paste();
        break;
    case 57642:
        if (figure && !box.active && current_tool(figure))
            current_tool(figure)->select_all(state);
        break;
    default: break;
    }
    return true;
}

bool image_box_item_state(uint16_t id, const figure_class* figure, command_state_buffer* state)
{
    image_box_state box = active_image_box_state();
    bool idle_figure = figure && !figure->is_rendering();
    switch (id) {
    case 32817: state->enabled = idle_figure && box.active; break;
    case 32818: state->enabled = idle_figure && box.active && box.has_picture; break;
    case 33358: state->enabled = idle_figure && box.active && box.has_picture && !box.area_fixed; break;
    case 33340: state->enabled = idle_figure && box.active && box.has_movie_or_file; break;
    case 33341: state->enabled = box.active && box.has_movie_or_file; break;
    default: break;
    }
    return true;
}

// The Modify items and Tools > OK: the current tool tells.
void tool_item_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    click_handler_class* tool = current_tool(figure);
    if (!tool)
        return;
    switch (id) {
    case 40075: tool->modify_control_points(true, state); break;
    case 32924: tool->modify_control_points(false, state); break;
    case 40076: tool->iron(state); break;
    case 40077: tool->smooth(state, true, 0); break;
    case 40078: tool->smooth(state, false, 0); break;
    case 40079: tool->switch_surface(state); break;
    case 32807: tool->reverse(state); break;
    case 40080: tool->convert(state, false, nullptr); break;
    case 40081: tool->edge(state, true, false); break;
    case 40082: tool->edge(state, false, false); break;
    case 40083: tool->degenerate(state); break;
    case 32826: state->enabled = tool->takes_presses(); break;
    default: break;
    }
}

int32_t ik_number(uint16_t id)
{
    return id >= 40052 ? id - 40051 : id - 32891;
}

// The View items of windows and the program-wide switches. False for an id with no case here.
bool window_item_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case 32801:
        state->enabled = fig;
        state->checked = fig && image_window_shown(figure);
        return true;
    case 32925: {
        bool hidden = tool_windows_hidden();
        state->enabled = hidden || any_tool_window_shown(figure);
        char text[256];
        if (LoadStringA(nullptr, hidden ? 1987 : 1988, text, sizeof(text) - 16) == 0)
            text[0] = 0;
        std::strcat(text, "\tCtrl+Shift+TAB");
        set_text(state, text);
        return true;
    }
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
    case 183:
    case 184:
    case 32802: state->enabled = fig && !rendering && !rendering_options_dialog_open(); return true;
    case 32855: state->enabled = rendering; return true;
    case 32856:
        state->enabled = fig && !rendering && figure->tiles.count > 0 && !rendering_options_dialog_open();
        return true;
    case 32857:
    case 32858:
    // They act on the kept image; a finished rendering keeps no other.
    case 32916: state->enabled = fig && figure->kept_image; return true;
    case 57643: state->enabled = fig && figure->undo_manager.can_undo() && !rendering; return true;
    case 57644: state->enabled = fig && figure->undo_manager.can_redo() && !rendering; return true;
    case 57632:
    case 57635:
    case 57634:
    case 32948:
    case 57637:
    case 57642: return edit_state(id, figure, state);
    case 57603: state->enabled = fig && figure->is_modified(); return true;
    case 57664: {
        state->enabled = 1;
        char text[256];
        if (LoadStringA(nullptr, 1992, text, sizeof(text)) > 0)
            set_text(state, text);
        return true;
    }
    case 32817:
    case 32818:
    case 33358:
    case 33340:
    case 33341: return image_box_item_state(id, figure, state);
    default: return false;
    }
}

// The Figure menu's options. False for an id with no case here.
bool figure_option_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case 32833:
        state->enabled = fig;
        state->checked = fig && figure->cursor.relative;
        return true;
    case 32836:
    case 32834:
    case 32835:
    case 33405: {
        int32_t plane = id == 32836 ? 0 : id == 32834 ? 1 : id == 32835 ? 2 : 3;
        state->enabled = fig;
        state->checked = fig && figure->working_plane == plane;
        return true;
    }
    case 32844:
        state->enabled = fig;
        state->checked = fig && figure->cursor.large_cursor;
        return true;
    case 32845:
        state->enabled = fig;
        state->checked = fig && figure->settings.snap;
        return true;
    case 32846:
        state->enabled = fig;
        state->checked = fig && figure->settings.grid;
        return true;
    case 33399:
        state->enabled = fig;
        state->checked = fig && figure_view.is_multi_handle(figure);
        return true;
    case 33429:
        state->enabled = fig;
        state->checked = fig && figure_view.is_large_point(figure);
        return true;
    case 32847:
        state->enabled = fig;
        state->checked = fig && figure->settings.local_part != nullptr;
        return true;
    case 32848: state->enabled = fig && figure->settings.local_part != nullptr; return true;
    case 33346:
        state->enabled = fig && has_template(figure);
        state->checked = fig && figure->settings.show_template;
        return true;
    case 33347: state->enabled = fig && has_template(figure); return true;
    default: return false;
    }
}

// The quick rendering's items. False for an id with no case here.
bool quick_rendering_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    quickrendering_scene_class* quick = fig ? quickrendering_scene_of(figure) : nullptr;
    switch (id) {
    case 32884:
    case 33352:
    case 33357:
    case 33427:
        state->enabled = quick_rendering_available(figure);
        if (quick)
            state->checked = id == 32884   ? quick->show_wireframe
                             : id == 33352 ? quick->smooth
                             : id == 33357 ? quick->single_sided
                                           : quick->all_lights;
        return true;
    case 33360:
        state->enabled = quick_rendering_available(figure);
        state->checked = quick && quick->is_view_enabled(3);
        return true;
    case 32887: {
        state->enabled = quick_rendering_available(figure);
        int32_t pane = fig ? current_pane(figure) : -1;
        state->checked = quick && quick->is_view_enabled(pane < 0 ? 3 : pane);
        return true;
    }
    case 33509: state->enabled = quick_rendering_available(figure); return true;
    default: return false;
    }
}

// The items whose tools or windows tell. False for an id with no case here.
bool tool_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;
    switch (id) {
    case 32803: {
        const shape_class* active = fig ? figure->first_selected() : nullptr;
        state->enabled = fig && (!active || is_movable(active));
        return true;
    }
    case 32926: return true;
    case 40051:
        if (fig)
            clear_transformation(state, figure);
        return true;
    case 33361:
        if (fig)
            cancel_transformation(state, figure);
        return true;
    case 40072:
    case 40073:
    case 40074:
        if (fig)
            solid_command_state(figure, id, state);
        return true;
    case 32827:
    case 32828:
    case 32830:
    case 32831:
        if (fig) {
            auto& query = id == 32827   ? memory_store
                          : id == 32828 ? memory_apply
                          : id == 32830 ? memory_append
                                        : memory_sweep;
            query(figure, state);
        }
        return true;
    case 32829:
        state->enabled = 1;
        state->checked = memory_smooth_flag;
        return true;
    case 32939:
    case 32940:
        state->enabled = fig && !motion_sequence_mode(figure) && selection_has_joint(figure, id == 32940);
        return true;
    default: return false;
    }
}

// The state of ids that no range covers. False for an unknown id.
bool switch_state(uint16_t id, figure_class* figure, command_state_buffer* state)
{
    const bool fig = figure != nullptr;

    if (is_window_item(id)) {
        state->enabled = 1;
        state->checked = tool_window_shown(id);
        return true;
    }
    if ((id >= 32876 && id <= 32878) || id == 32914 || id == 33375 || id == 32913 || id == 33362 ||
        (id >= 32889 && id <= 32893) || (id >= 32808 && id <= 32811) || id == 32815 || id == 32874 ||
        (id >= 40027 && id <= 40029) || (id >= 40031 && id <= 40044) || id == 33387 || id == 57602 ||
        id == 57604) {
        state->enabled = fig;
        return true;
    }
    if (id >= 40121 && id <= 40128) {
        state->enabled = fig;
        state->checked = fig && figure->settings.units[0].unit == id - 40121;
        return true;
    }
    if (id >= 32837 && id <= 32841) {
        state->enabled = fig;
        state->checked = fig && figure_view.view_layout(figure) == id - 32837;
        return true;
    }
    if (id >= 40045 && id <= 40050) {
        state->enabled = fig && has_movable_selection(figure);
        return true;
    }
    if ((id >= 40052 && id <= 40054) || (id >= 32895 && id <= 32900)) {
        if (fig && has_movable_selection(figure))
            ik_menu_text(state, figure, ik_number(id));
        return true;
    }
    if (id >= 40055 && id <= 40060) {
        state->enabled = fig && !figure->current_tool_query() && has_movable_selection(figure);
        return true;
    }
    if (id >= 40062 && id <= 40071) {
        if (fig)
            repeat_transformation(&figure->repeat, state, id - 40061);
        return true;
    }
    if ((id >= 40075 && id <= 40083) || id == 32807 || id == 32924 || id == 32826) {
        if (fig)
            tool_item_state(id, figure, state);
        return true;
    }
    if ((id >= 33410 && id <= 33423) || id == 33428) {
        state->enabled = 1;
        state->checked = preference_values.control_bar_items[id == 33428 ? 14 : id - 33410];
        return true;
    }

    if (window_item_state(id, figure, state) || rendering_and_edit_state(id, figure, state) ||
        figure_option_state(id, figure, state) || quick_rendering_state(id, figure, state) ||
        tool_state(id, figure, state))
        return true;

    // The shortcut window's assignment menu.
    if (shortcut_assignment_state.installed()) {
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
    if (id >= 60000 && id <= 60999) {
        state->enabled = plugin_command_enabled(id);
        return true;
    }
    if (id >= 61000) {
        state->enabled = 1;
        state->checked = shortcut_assignment_state(id - 1000) == 1;
        return true;
    }
    if (id == 57600 || id == 57601) {
        state->enabled = 1;
        return true;
    }
    if (switch_state(id, figure, state))
        return true;
    state->enabled = 1;
    return false;
}

void update_command_ui(CCmdUI* ui)
{
    command_state_buffer state;
    command_state(static_cast<uint16_t>(ui->m_nID), &state);
    ui->Enable(state.enabled);
    ui->SetCheck(state.checked);
    if (state.text[0])
        ui->SetText(state.text);
}
