/*
 * Binds world points to skeleton joints. Each bone runs from a joint part's centre to its nearest
 * bone-kind joint ancestor, which owns it. nearest_bone walks a part subtree and keeps the closest
 * bone through measure. skin_bind_point weights that owner with blend_weight and may add one lower
 * joint. skin_bind_selected applies this to the selected points of leaf objects.
 */
#include "scene/skin_bind_point.h"

#include "foundation/geometry.h"
#include "foundation/list_template.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "scene/child_range.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/world_matrices.h"

#include <cmath>

namespace {

// Blend factors at or below this mean no blend, and second weights at or below it are dropped.
constexpr float blend_threshold = 0.0002f;

// Rotator, slider, scale, uni-scale, handed rotator and ball joints make bones.
bool is_bone_kind(int32_t kind)
{
    switch (kind) {
    case joint_rotator:
    case joint_slider:
    case joint_scale:
    case joint_uni_scale:
    case joint_handed_rotator:
    case joint_ball: return true;
    default: return false;
    }
}

vec3 joint_centre_in_world(const part_class* part)
{
    return transform_point(part->joint.center(), shape_world_matrix(part, true));
}

// Starts at the parent and skips shapes that are not parts and parts without a joint.
const part_class* nearest_joint_ancestor(const shape_class* shape)
{
    for (const shape_class* s = shape->parent(); s; s = s->parent()) {
        const part_class* part = as_part(s);
        if (part && part->has_joint())
            return part;
    }
    return nullptr;
}

struct bone {
    const part_class* joint = nullptr;  // the ancestor end, which the bone belongs to
    vec3 start, end;                    // start: the child joint's centre
    float distance = 0;
    float outside = 0;
};

// The bone that part s starts, when it has one; the excluded joint owns none.
bool bone_of(const part_class* s, const part_class* excluded, bone& out)
{
    if (!is_bone_kind(s->joint.type))
        return false;
    const part_class* a = nearest_joint_ancestor(s);
    if (!a || a == excluded || !is_bone_kind(a->joint.type) || !a->effective_switch4())
        return false;
    out.joint = a;
    out.start = joint_centre_in_world(s);
    out.end = joint_centre_in_world(a);
    return true;
}

// The smaller squared distance wins, and exact ties go to the smaller outside value; the first
// bone measured always wins, since nearest has no joint yet.
void measure(bone& b, const vec3& point, bone& nearest)
{
    b.distance = point_segment_distance_squared(b.start, b.end, point, &b.outside);
    if (!nearest.joint || b.distance < nearest.distance ||
        (b.distance == nearest.distance && b.outside < nearest.outside))
        nearest = b;
}

// The nearest bone below top (top itself not a candidate). With one_per_branch
// the walk does not go below a part once its bone was measured.
bone nearest_bone(const part_class* top, const part_class* excluded, bool one_per_branch, const vec3& point)
{
    bone nearest;
    // Returning true lets the walk continue below this shape.
    walk_subtree(top, [&](const shape_class* s) {
        const part_class* part = as_part(s);
        if (!part || part == top)
            return true;
        bone b;
        if (!bone_of(part, excluded, b))
            return true;
        measure(b, point, nearest);
        return !one_per_branch;
    });
    return nearest;
}

// Scales the point about centre along the unit direction by 1/blend_factor and returns sin(pi/2 x
// the cosine of its angle to direction): 1 along direction, 0 across it, -1 against it.
float blend_weight(const vec3& point, const vec3& centre, const vec3& direction, float blend_factor)
{
    const vec3 scaled = transform_point(point, directional_scaling_matrix(centre, direction, 1.0f / blend_factor));
    return std::sin(0.5f * pi_float * vec3_dot((scaled - centre).normalized(), direction));
}

}  // namespace

void skin_bind_point(const part_class* root, const vec3& point, skin_binding_list& out)
{
    out.clear();
    const bone first = nearest_bone(root, nullptr, false, point);
    if (!first.joint)
        return;
    const part_class* j = first.joint;
    const vec3 c0 = first.end;
    float w1 = 1.0f;
    if (j->joint.blend_factor > blend_threshold) {
        vec3 d = (first.start - c0).normalized();
        const part_class* above = nearest_joint_ancestor(j);
        if (above && is_bone_kind(above->joint.type))
            d = (d + (c0 - joint_centre_in_world(above)).normalized()).normalized();
        // Maps [-1, 1] to [0, 1]: a point along d gives 1, across it 0.5, against it 0; without a
        // blend factor w1 stays 1.
        w1 = (1.0f + blend_weight(point, c0, d, j->joint.blend_factor)) / 2.0f;
        if (w1 < 0.0f)
            w1 = 0.0f;
    }
    out.append(const_cast<part_class*>(j), w1);

    // Bones owned by j are passed through, and each branch then stops at its first bone, which is
    // owned by a joint further down.
    const bone second = nearest_bone(j, j, true, point);
    if (!second.joint || second.joint->joint.blend_factor <= blend_threshold)
        return;
    const vec3 c0b = second.end;
    const vec3 d2 = ((c0b - second.start).normalized() + (c0 - c0b).normalized()).normalized();
    // d2 points back up towards j, so the mapping is reversed: a point towards j gives 0, across
    // 0.5, away 1.
    const float w2 = 0.5f - blend_weight(point, c0b, d2, second.joint->joint.blend_factor) / 2.0f;
    if (w2 <= blend_threshold)
        return;
    // From 0.99 up, the first entry is dropped and only the lower joint remains.
    if (w1 < 0.99f) {
        out.append(const_cast<part_class*>(second.joint), w2);
    } else {
        out.clear();
        out.append(const_cast<part_class*>(second.joint), w2);
    }
}

void skin_bind_selected(shape_class* shape, const part_class* root)
{
    if (!shape)
        return;
    if (!shape->is_leaf_object()) {
        for (shape_class* child : children(shape))
            skin_bind_selected(child, root);
        return;
    }
    // The scope is held across the whole loop, so every point and the world matrix are read under
    // it.
    skin_rest_pose_scope scope(shape, true, false);
    list_template<uint8_t> selection;
    shape->get_point_selection(selection);
    const mat4 world = shape_world_matrix(shape, true);
    skin_binding_list found;
    for (int32_t i = 0; i < selection.count; ++i) {
        if (!selection[i])
            continue;
        skin_bind_point(root, transform_point(shape->point_position(i), world), found);
        // A point without a bone keeps its bindings; found is cleared by the next call anyway.
        if (found.count() == 0)
            continue;
        if (skin_binding_list* bindings = shape->point_skin_bindings(i))
            *bindings = std::move(found);
    }
}
