#pragma once
// A line object: an open or closed chain of cubic Bezier segments over its
// control points; also an area light when its intensity is above 0.

#include <cstdint>

#include "scene/control_point_list.h"
#include "scene/shadow_settings.h"
#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"

class line_class : public shape_class {
public:
    explicit line_class(figure_class* figure);
    line_class(const line_class& source);

    shape_kind kind() const override { return shape_kind_line; }
    shape_class* clone() const override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    bool is_line() const override { return true; }
    void remove_joint_bindings(part_class* joint) override;

    control_point_list control_points;
    uint8_t hole = 0;
    uint8_t line_selected = 0;
    int32_t selection_cursor = 0;
    int32_t skip_joint = 0;
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off
    float area_light_intensity = 0.0f;
    uint8_t lumen = 0;
    float area_light_specular = 0.0f;
    uint8_t area_light_visible = 0;
    shadow_settings shadows;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
