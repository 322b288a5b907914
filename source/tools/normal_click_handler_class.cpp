#include "tools/normal_click_handler_class.h"

#include <cstdio>

#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/shape_specifier.h"
#include "scene/tree_links.h"
#include "tools/modifier_class.h"
#include "views/figure_window_class.h"
#include "views/selection_tracker_class.h"

normal_click_handler_class::normal_click_handler_class(figure_class* owner) : click_handler_class(owner)
{
    install();
}

part_class* normal_click_handler_class::active_surface_part() const
{
    part_class* part = as_part(figure ? figure->first_selected() : nullptr);
    return part && part->part_type == 1 ? part : nullptr;
}

line_class* normal_click_handler_class::active_line() const
{
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    return shape && shape->kind() == shape_kind_line ? static_cast<line_class*>(shape) : nullptr;
}

void normal_click_handler_class::mouse_down(int32_t, vec3, int32_t pane, int32_t x, int32_t y,
                                            int32_t modifier_bits, int32_t time, vec3*)
{
    if (!figure)
        return;
    auto* window = dynamic_cast<figure_window_class*>(figure->figure_window.get());
    if (!window)
        return;
    if (mapping_mode && figure->pick_gizmo_handle(pane, x, y, 5).count > 0) {
        // A mapping handle is hit: its drag comes with the texture-mapping drags.
        return;
    }
    start_selection_tracker(window, x, y, modifier_bits, static_cast<uint32_t>(time));
}

void normal_click_handler_class::modify_control_points(bool forward, command_state_buffer* state)
{
    if (state) {
        if (!forward)
            return;
        state->enabled = 1;
        std::snprintf(state->text, sizeof state->text, "&%s\tCtrl+M", resource_text(433));
        return;
    }
    if (figure)
        new modifier_class(figure);
}

void normal_click_handler_class::select_all(command_state_buffer* state)
{
    if (state) {
        state->enabled = 1;
        return;
    }
    if (!figure)
        return;
    part_class* root = figure->root_part.get();
    if (!root || figure->first_selected() == root)
        return;
    set_selection(figure, shape_list::from_shape(root), false);
    record_command("select_root");
}

void normal_click_handler_class::set_mapping_mode(bool on)
{
    mapping_mode = on;
    if (figure && figure->figure_window)
        figure->figure_window->redraw();
}

void install_default_tool()
{
    default_tool_maker.install([](figure_class* figure) { new normal_click_handler_class(figure); });
}
