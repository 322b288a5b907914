/*
 * Each maker tool turns one press in the figure window into a creation drag.
 * shape_maker_class::mouse_down asks the subclass's make_drag for a tracker, copies the figure's
 * selection into the undo manager and hands the tracker to the active tracker holder. Unless keep
 * is set, it then creates a normal click handler in its own place. Each constructor installs the
 * tool and lights a tool-box group, and the shared destructor marks the tool box for refresh. The
 * joint maker can refuse a press by returning no drag, and then the press has no effect.
 */
#include "tools/shape_makers.h"

#include "platform/mouse_tracker_class.h"
#include "scene/figure_class.h"
#include "tools/normal_click_handler_class.h"
#include "compat/beep.h"
#include "tools/light_joint_drags.h"
#include "tools/shape_creation_drags.h"
#include "tools/tool_box_window.h"
#include "views/figure_window_class.h"

// keep is stored as 0 or 1, so the field reads as a plain flag.
shape_maker_class::shape_maker_class(figure_class* owner, bool keep_tool)
    : click_handler_class(owner), keep(keep_tool ? 1 : 0)
{
}

shape_maker_class::~shape_maker_class()
{
    // The tool box is refreshed once this maker is gone, so its lit group and button states follow
    // the tool change.
    mark_tool_box_for_refresh();
}

void shape_maker_class::mouse_down(int32_t, vec3 at, int32_t pane, int32_t x, int32_t y, int32_t, int32_t time,
                                   vec3*)
{
    // Without a figure window there is nothing to attach a drag to, so the press is ignored and
    // the tool stays.
    if (!figure_window_of(figure))
        return;
    mouse_tracker_class* drag = make_drag(point{x, y}, static_cast<uint32_t>(time), pane, at);
    // A null drag leaves the selection, the active tracker and the current tool exactly as they
    // were.
    if (!drag)
        return;
    // The selection is copied before the drag starts, so it holds what was selected at the moment
    // of the press.
    figure->undo_manager.saved_selection = figure->selection;
    active_tracker_holder::set(drag);
    // The drag holds what it needs: this tool may go now.
    if (!keep)
        new normal_click_handler_class(figure);
}

rectangle_maker_class::rectangle_maker_class(figure_class* owner, bool keep_tool) : shape_maker_class(owner, keep_tool)
{
    // Every maker installs itself and lights its group in its constructor: rectangle, disk, sphere
    // and both light makers use the pen group, while the camera and joint makers use the part
    // group.
    install();
    light_group(tool_box_pen);
}

mouse_tracker_class* rectangle_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    // Each make_drag passes the figure's window and a null origin; mouse_down has already checked
    // that the window exists.
    return new rectangle_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

disk_maker_class::disk_maker_class(figure_class* owner, bool keep_tool) : shape_maker_class(owner, keep_tool)
{
    install();
    light_group(tool_box_pen);
}

mouse_tracker_class* disk_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    return new disk_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

sphere_maker_class::sphere_maker_class(figure_class* owner, bool keep_tool) : shape_maker_class(owner, keep_tool)
{
    install();
    light_group(tool_box_pen);
}

mouse_tracker_class* sphere_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    return new sphere_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

point_light_maker_class::point_light_maker_class(figure_class* owner, bool keep_tool)
    : shape_maker_class(owner, keep_tool)
{
    install();
    light_group(tool_box_pen);
}

spotlight_maker_class::spotlight_maker_class(figure_class* owner, bool keep_tool)
    : shape_maker_class(owner, keep_tool)
{
    install();
    light_group(tool_box_pen);
}

camera_maker_class::camera_maker_class(figure_class* owner, bool keep_tool) : shape_maker_class(owner, keep_tool)
{
    install();
    light_group(tool_box_part);
}

joint_maker_class::joint_maker_class(figure_class* owner, int32_t kind, bool keep_tool)
    : shape_maker_class(owner, keep_tool), joint_kind(kind)
{
    install();
    light_group(tool_box_part);
}

mouse_tracker_class* point_light_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    return new point_light_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

mouse_tracker_class* spotlight_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    return new spotlight_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

mouse_tracker_class* camera_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    return new camera_dragging_class(figure_window_of(figure), press, time, pane, at, nullptr);
}

mouse_tracker_class* joint_maker_class::make_drag(point press, uint32_t time, int32_t pane, const vec3& at)
{
    // A joint needs the plane of a main axis: the View cursor plane has none.
    if (!joint_drag_possible(*figure, pane)) {
        // The beep is the only feedback, and the null return makes mouse_down skip the selection
        // copy and the tool change.
        Beep(750, 300);
        return nullptr;
    }
    // The joint_kind given at construction goes to the drag unchanged.
    return new joint_dragging_class(figure_window_of(figure), joint_kind, press, time, pane, at, nullptr);
}
