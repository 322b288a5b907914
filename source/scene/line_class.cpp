/*
 * Copy construction, cloning and joint unbinding for the line object; the copy constructor copies
 * each listed member, except that the skin bindings go through copy_taking_stored_paths.
 */
#include "scene/line_class.h"

line_class::line_class(figure_class* figure) : shape_class(figure) {}

line_class::line_class(const line_class& source)
    : shape_class(source), control_points(source.control_points), hole(source.hole),
      line_selected(source.line_selected), selection_cursor(source.selection_cursor),
      skip_joint(source.skip_joint), skin_bindings(source.skin_bindings.copy_taking_stored_paths()),
      rest_pose_depth(source.rest_pose_depth), area_light_intensity(source.area_light_intensity),
      lumen(source.lumen), area_light_specular(source.area_light_specular),
      area_light_visible(source.area_light_visible), shadows(source.shadows)
{}

shape_class* line_class::clone() const
{
    // The copy is a new heap object built by the copy constructor above.
    return new line_class(*this);
}

void line_class::forget_joint_bindings(part_class* joint)
{
    // Keeping the deformed look comes with the skin blend transforms.
    skin_bindings.remove_joint(joint);
    // The joint is dropped from the line's own bindings and from those of every control point.
    for (control_point_class& point : control_points)
        point.skin_bindings.remove_joint(joint);
}

int32_t line_class::unimplemented_line(bool second_range) const
{
    return second_range ? 831 : 830;
}
