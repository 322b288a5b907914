// Removing the bindings to a joint part keeps the deformed look: each removal
// moves the bound geometry by B x A^-1 (the blend before and after it).

#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_class.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

namespace {

bool names_joint(const skin_binding_list& list, const part_class* joint)
{
    for (int32_t i = 0; i < list.count(); ++i)
        if (list.entry(i).joint() == joint)
            return true;
    return false;
}

// From the last binding to the first; fallback is the shape's world matrix.
template <class Apply>
void remove_keeping_look(skin_binding_list& list, const part_class* joint, const mat4& fallback, Apply&& apply)
{
    // Walking from the end lets remove_at(i) leave the entries still to be checked at their
    // indices. A joint named twice is removed twice, each time with its own correction.
    for (int32_t i = list.count() - 1; i >= 0; --i) {
        if (list.entry(i).joint() != joint)
            continue;
        // The blends before and after the removal use the same fallback; the geometry is then
        // moved by before times the inverse of the new blend.
        const mat4 before = list.blend_transform(fallback);
        list.remove_at(i);
        apply(before * list.blend_transform(fallback).inverse());
    }
}

void remove_from_whole_shape(shape_class* shape, skin_binding_list& list, part_class* joint)
{
    // The check avoids computing the world matrix when no binding names the joint.
    if (!names_joint(list, joint))
        return;
    remove_keeping_look(list, joint, shape_world_matrix(shape, true),
                        [shape](const mat4& m) { shape->apply_transform(m); });
}

}  // namespace

void shape_class::remove_joint_bindings(part_class* joint)
{
    // The base only calls forget_joint_bindings and moves no geometry itself.
    forget_joint_bindings(joint);
}

void part_class::remove_joint_bindings(part_class* joint_part)
{
    remove_from_whole_shape(this, skin_bindings, joint_part);
}

void sphere_class::remove_joint_bindings(part_class* joint)
{
    remove_from_whole_shape(this, skin_bindings, joint);
}

void disk_class::remove_joint_bindings(part_class* joint)
{
    remove_from_whole_shape(this, skin_bindings, joint);
}

void light_class::remove_joint_bindings(part_class*) {}

void line_class::remove_joint_bindings(part_class* joint)
{
    // A swept line is moved as a whole; otherwise each control point carries its own bindings.
    if (is_swept()) {
        remove_from_whole_shape(this, skin_bindings, joint);
        return;
    }
    bool have_world = false;
    mat4 world;
    for (control_point_class& point : control_points) {
        if (!names_joint(point.skin_bindings, joint))
            continue;
        // The world matrix is computed at most once, and only when some point names the joint.
        if (!have_world) {
            world = shape_world_matrix(this, true);
            have_world = true;
        }
        remove_keeping_look(point.skin_bindings, joint, world, [&point](const mat4& m) { point.transform(m); });
    }
}

void polygon_mesh_class::remove_joint_bindings(part_class* joint)
{
    bool have_world = false;
    mat4 world;
    // Vertices are handled as control points are, with each position moved by its correction.
    for (mesh_vertex& vertex : mesh.vertices) {
        if (!names_joint(vertex.skin_bindings, joint))
            continue;
        if (!have_world) {
            world = shape_world_matrix(this, true);
            have_world = true;
        }
        remove_keeping_look(vertex.skin_bindings, joint, world,
                            [&vertex](const mat4& m) { vertex.position = transform_point(vertex.position, m); });
    }
}
