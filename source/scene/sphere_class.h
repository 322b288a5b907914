#pragma once
// A sphere: its transformation alone is its geometry (the centre is the
// translation row, the radii the lengths of the first three rows).

#include <cstdint>

#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"

class sphere_class : public shape_class {
public:
    explicit sphere_class(figure_class* figure) : shape_class(figure) {}
    // Takes the source's stored joint paths over.
    sphere_class(const sphere_class& source);

    shape_kind kind() const override { return shape_kind_sphere; }
    shape_class* clone() const override;
    bool is_object() const override { return true; }
    bool is_leaf_object() const override { return true; }
    void remove_joint_bindings(part_class* joint) override;
    void apply_transform(const mat4& m) override;

    uint8_t point_selected = 0;
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;  // skin rest-pose scopes that took the deformation off

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
