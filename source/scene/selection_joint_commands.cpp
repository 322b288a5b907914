/*
 * Runs freeze_transformation or align_frame_to_joint on each part in a figure's selection. Each
 * command marks the figure modified first and then loops over a copy of the selection list.
 */
#include "scene/selection_joint_commands.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/skin_rest_pose_scope.h"

void bake_part_transforms_of_selection(figure_class* figure, bool recursive)
{
    if (figure == nullptr)
        return;
    figure->set_modified(false);
    const shape_list selected = figure->selection;
    // The rest-pose scope covers every selected shape for the whole loop, so each part is frozen
    // with its skin at rest.
    skin_rest_pose_scope rest = skin_rest_pose_scope::from_list(selected, true, false);
    for (shape_class* shape : selected)
        if (part_class* part = as_part(shape))
            part->freeze_transformation(recursive);
}

void refresh_joints_of_selection(figure_class* figure)
{
    if (figure == nullptr)
        return;
    figure->set_modified(false);
    const shape_list selected = figure->selection;
    for (shape_class* shape : selected)
        if (part_class* part = as_part(shape))
            part->align_frame_to_joint();
}
