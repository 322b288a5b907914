/*
 * Records the joint values of a set of parts. The constructor keeps each part's path and joint
 * value, and trade swaps each kept value with the part's current one, so calling trade twice gives
 * back the values it started from.
 */
#include "scene/undo/action_modify_joints_class.h"

#include <utility>

#include "platform/window_hooks.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

action_modify_joints_class::action_modify_joints_class(figure_class* figure, const shape_list& parts, bool merge_flag)
    : merge(merge_flag), figure_(figure)
{
    // Shapes that are not parts are skipped, so the record can hold fewer entries than the list.
    for (int32_t i = 0; i < parts.count; ++i)
        if (const part_class* part = as_part(parts.unchecked(i)))
            joints_.append(joint_record{shape_specifier::from_shape(part), part->joint.value});
}

bool action_modify_joints_class::holds_only(const shape_class* part) const
{
    // True only for a record of exactly one part whose kept path matches the part's current path,
    // index by index.
    if (joints_.count != 1)
        return false;
    const shape_specifier path = shape_specifier::from_shape(part);
    const shape_specifier& kept = joints_.unchecked(0).path;
    if (path.count != kept.count)
        return false;
    for (int32_t i = 0; i < path.count; ++i)
        if (path.unchecked(i) != kept.unchecked(i))
            return false;
    return true;
}

void action_modify_joints_class::trade()
{
    shape_list parts;
    for (int32_t i = 0; i < joints_.count; ++i)
        if (part_class* part = as_part(resolve_shape_specifier(joints_.unchecked(i).path))) {
            // The swap leaves the replaced value in the record, ready for the opposite direction.
            std::swap(part->joint.value, joints_.unchecked(i).value);
            refresh_motion_rows(nullptr, part);
            parts.append(part);
        }
    // Without a figure, the values are still swapped, but the pane matrices and window redraw are
    // skipped.
    if (figure_ != nullptr) {
        figure_->invalidate_pane_matrices();
        if (figure_->figure_window)
            figure_->figure_window->redraw();
    }
    mark_browser_for_refresh();
    notify_plugins_shapes_changed(parts);
}
