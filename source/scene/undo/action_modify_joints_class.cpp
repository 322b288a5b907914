#include "scene/undo/action_modify_joints_class.h"

#include <utility>

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"

action_modify_joints_class::action_modify_joints_class(figure_class* figure, const shape_list& parts, bool merge_flag)
    : merge(merge_flag), figure_(figure)
{
    for (int32_t i = 0; i < parts.count; ++i)
        if (const part_class* part = as_part(parts.unchecked(i)))
            joints_.append(joint_record{shape_specifier::from_shape(part), part->joint.value});
}

void action_modify_joints_class::trade()
{
    for (int32_t i = 0; i < joints_.count; ++i)
        if (part_class* part = as_part(resolve_shape_specifier(joints_.unchecked(i).path)))
            std::swap(part->joint.value, joints_.unchecked(i).value);
    if (figure_ != nullptr) {
        figure_->invalidate_pane_matrices();
        if (figure_->figure_window)
            figure_->figure_window->redraw();
    }
}
