/*
 * Computes world matrices of shapes by walking each parent chain upward. At each level it combines
 * the flat-joint matrices of earlier sibling parts, the parent's transformation, its joint matrix
 * and its rigid skin matrix, and can add a drag preview for selected shapes. Joint values come
 * from render_value on a rendering thread and from value elsewhere. shape_world_matrices does the
 * same for a list while caching, per parent, whether any child is a flat joint. A thread-local
 * chain of marks stops skin-matrix recursion from cycling.
 */
#include "scene/world_matrices.h"

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "geometry/line_flattening.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_class.h"
#include "scene/shape_list.h"
#include "scene/skin_binding_list.h"
#include "scene/view_matrices.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The joint transform of a camera joint: the joint value drives a copy of the
// part's camera record, seen from the part's world frame.
mat4 camera_joint_transform(const part_class* part, const joint_value& value)
{
    // Only master modes 1 and 2 drive a transform: 1 anchors at the eye point, 2 at the target
    // point.
    int32_t master_mode = part->camera.master_mode;
    if (master_mode != 1 && master_mode != 2)
        return mat4_identity;
    camera_class camera;
    // A copy is used so the joint value never changes part->camera itself.
    camera.assign(part->camera);
    camera.set_from_joint_value(value);
    mat4 world = shape_world_matrix(part, true);
    camera.transform(world);
    // The inverse of the z-flipped view is passed through a quaternion to get the camera's
    // orientation as a rotation matrix.
    mat4 view = camera.projection_matrix() * scaling_matrix({1, 1, -1});
    quaternion turn;
    turn.set_from_matrix(view.inverse());
    mat4 rotation = turn.to_matrix();
    mat4 place = translation_matrix(master_mode == 1 ? camera.eye_point() : camera.target_point());
    mat4 size = uniform_scaling_matrix(*camera.zoom * *camera.distance);
    // The sandwich between world and its inverse makes a placement built in world coordinates act
    // in the part's own frame.
    return world * (size * rotation * place) * world.inverse();
}

// A point of the line at parameter t in 0..1, uniform over its segments.
vec3 path_point(const shape_class* shape, float t)
{
    const line_class* line = static_cast<const line_class*>(shape);
    return point_along_line(t, line->control_points, line->control_points.closed());
}

}  // namespace

namespace {

// The whole-shape bindings whose matrices this thread is computing: one met
// again (a part bound into its own subtree, two parts bound into each other's)
// counts as none instead of recursing without end.
struct skin_matrix_in_progress {
    const shape_class* shape;
    const skin_matrix_in_progress* outer;
};
thread_local const skin_matrix_in_progress* skin_matrices_in_progress = nullptr;

}  // namespace

mat4 rigid_skin_matrix(const shape_class* shape, const skin_binding_list& bindings)
{
    if (!bindings.binds_outside())
        return mat4_identity;
    // If this shape is already being computed on this thread, the binding cycle counts as no
    // binding.
    for (const skin_matrix_in_progress* p = skin_matrices_in_progress; p; p = p->outer)
        if (p->shape == shape)
            return mat4_identity;
    const skin_matrix_in_progress mark{shape, skin_matrices_in_progress};
    skin_matrices_in_progress = &mark;
    // The destructor pops the mark on every exit, including when blend_transform or
    // shape_world_matrix throws.
    struct unmark {
        ~unmark() { skin_matrices_in_progress = skin_matrices_in_progress->outer; }
    } on_exit;
    // shape_world_matrix may re-enter here for ancestors, which is where the mark stops a loop.
    return bindings.blend_transform(mat4_identity) * shape_world_matrix(shape, true).inverse();
}

mat4 skin_world_matrix(const skin_binding_list& bindings, const shape_class* shape)
{
    if (bindings.binds_outside())
        return bindings.blend_transform(mat4_identity);
    return shape_world_matrix(shape, true);
}

const joint_value& joint_value_for_thread(const joint_class& joint)
{
    ktthread_class* thread = current_thread();
    if (thread != nullptr && thread->is_rendering_thread())
        return joint.render_value;
    return joint.value;
}

joint_value weighted_joint_value(const joint_class& joint, const joint_value& value, float weight)
{
    // For weight 0.5, a value of 0.8 with rest 0.2 gives 0.2 + 0.6 × 0.5 = 0.5.
    if (weight == 1.0f)
        return value;
    const joint_value& rest = joint.rest_value;
    joint_value out = value;
    if (joint.has_rotation()) {
        // The rotation relative to rest is slerped from the identity by weight, then reapplied on
        // top of the rest rotation.
        quaternion towards =
            quaternion_slerp(quaternion_identity, value.rotation.quotient(rest.rotation), weight);
        out.rotation = rest.rotation.product(towards);
    }
    if (joint.has_value())
        out.value.values[0] = rest.value.values[0] + (value.value.values[0] - rest.value.values[0]) * weight;
    if (joint.has_offset())
        out.offset = rest.offset + (value.offset - rest.offset) * weight;
    return out;
}

mat4 joint_transform(const part_class* part, const joint_value& value)
{
    const joint_class& joint = part->joint;
    float v = value.value.values[0];
    const vec3& p1 = joint.points[0];
    vec3 axis = joint.points[1] - joint.points[0];
    switch (joint.type) {
    case joint_none:
    case joint_light:
    case joint_morph:
    case joint_custom: return mat4_identity;
    // v is measured in half turns: v = 0.5 gives pi/2.
    case joint_rotator: return rotation_about_matrix(p1, axis, v * pi_float);
    case joint_handed_rotator: {
        float angle = v * pi_float;
        // A negative 3x3 minor means a mirrored transformation, so the angle is reversed to keep
        // the handedness.
        if (mat4_minor(part->transformation, 0, 1, 2, 0, 1, 2) < 0.0f)
            angle = -angle;
        return rotation_about_matrix(p1, axis, angle);
    }
    case joint_slider: return translation_matrix(axis * v);
    // Clamping keeps the scale positive, so v of 0 or less never collapses or flips the part.
    case joint_scale: return directional_scaling_matrix(p1, axis, std::max(v, geometric_zero));
    case joint_uni_scale: {
        float s = std::max(v, geometric_zero);
        return scaling_about_matrix(p1, {s, s, s});
    }
    case joint_along_path: {
        // The path is the sibling just before the part; anything other than a line gives the
        // identity.
        const shape_class* line = part->previous_sibling();
        if (line == nullptr || line->kind() != shape_kind_line)
            return mat4_identity;
        float t = std::clamp(v, 0.0f, 1.0f);
        // Subtracting the start point means v = 0 leaves the part where it is.
        return translation_matrix(path_point(line, t) - path_point(line, 0.0f));
    }
    case joint_ball:
        // The ball joint rotates about p1, then adds the offset.
        return translation_matrix(-p1) * value.rotation.to_matrix() * translation_matrix(p1 + value.offset);
    case joint_camera: return camera_joint_transform(part, value);
    default: throw zolve_error(414, "MAT", 391);
    }
}

mat4 part_joint_matrix(const part_class* part, float weight)
{
    const joint_class& joint = part->joint;
    if (joint.type == joint_none)
        return mat4_identity;
    // Weighting is only applied through this call; chain walks pass 1.
    return joint_transform(part, weighted_joint_value(joint, joint_value_for_thread(joint), weight));
}

namespace {

bool is_flat_joint(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part != nullptr && part->joint.type != joint_none && part->joint.flat_joint;
}

// may_hold_flat_joints (parent) false lets the siblings before a child of the
// parent go unvisited: without a stop to meet there, only flat joints count.
template <typename MayHoldFlatJoints>
mat4 chain_matrix(const shape_class* shape, const shape_class* stop, bool with_joints, bool with_skin,
                  MayHoldFlatJoints may_hold_flat_joints)
{
    mat4 m;
    const shape_class* s = shape;
    while (s != nullptr) {
        const shape_class* parent = s->parent();
        if (parent == nullptr || parent == stop)
            break;
        const sentinel_class* head = parent->child_ring_head();
        // Only parts can be flat joints: without a stop to meet, the walk
        // ends past the last part of the ring (at once in a ring of none).
        int32_t parts_left = head != nullptr && s->counted_in == head ? head->part_children : -1;
        if (parts_left > 0 && as_part(s) != nullptr)
            --parts_left;  // itself
        // Siblings are scanned only when there is a stop to find, or when joints are wanted, parts
        // remain and the parent may hold flat joints.
        if (stop != nullptr || (with_joints && parts_left != 0 && may_hold_flat_joints(parent))) {
            for (const shape_class* sibling = s->previous_sibling(); sibling != nullptr && sibling != head;
                 sibling = sibling->previous_sibling()) {
                // Meeting the stop among the siblings ends the walk before this parent's own
                // transformation.
                if (sibling == stop)
                    return m;
                const part_class* part = as_part(sibling);
                if (part == nullptr)
                    continue;
                if (with_joints && part->joint.type != joint_none && part->joint.flat_joint)
                    m = m * part_joint_matrix(part, 1.0f);
                // Without a stop, the scan ends once every other part has been seen, skipping any
                // leading non-parts.
                if (stop == nullptr && --parts_left == 0)
                    break;
            }
        }
        // The order at each level is sibling flat joints, then the parent's transformation, its
        // joint and its skin; outer ancestors are appended later.
        m = m * parent->transformation;
        const part_class* part = as_part(parent);
        if (part != nullptr && with_joints && part->joint.type != joint_none)
            m = m * part_joint_matrix(part, 1.0f);
        // The walker's rule: a rigid part's binding after its joint (T x J x S).
        if (with_skin && part != nullptr && part->part_type != 1)
            m = m * rigid_skin_matrix(part, part->skin_bindings);
        s = parent;
    }
    return m;
}

}  // namespace

mat4 with_drag_preview(const shape_class* shape, const mat4& chain)
{
    figure_class* figure = shape->figure;
    if (figure != nullptr && figure->drag_preview && shape->is_within_any(figure->selection)) {
        const mat4& v = figure->settings.local_transformation;
        // The preview is conjugated by local_transformation, so the drag acts in that local frame.
        return chain * v * figure->drag_preview_matrix * v.inverse();
    }
    return chain;
}

mat4 parent_chain_matrix(const shape_class* shape, const shape_class* stop, bool with_joints, bool with_skin)
{
    // Without a cache, every parent is treated as possibly holding flat joints, which is correct
    // but scans more siblings.
    return chain_matrix(shape, stop, with_joints, with_skin, [](const shape_class*) { return true; });
}

mat4 shape_world_matrix(const shape_class* shape, bool with_skin)
{
    return with_drag_preview(shape, parent_chain_matrix(shape, nullptr, true, with_skin));
}

void shape_world_matrices(const shape_list& shapes, std::vector<mat4>& matrices)
{
    // Each parent's children are scanned at most once for the whole list.
    std::unordered_map<const shape_class*, bool> holds_flat_joints;
    const auto may_hold_flat_joints = [&holds_flat_joints](const shape_class* parent) {
        const auto [at, added] = holds_flat_joints.try_emplace(parent, false);
        if (added)
            for (const shape_class* child : children(parent))
                if (is_flat_joint(child)) {
                    at->second = true;
                    break;
                }
        return at->second;
    };
    matrices.clear();
    // The matrices line up with the shapes by index.
    matrices.reserve(static_cast<size_t>(shapes.count));
    for (const shape_class* shape : shapes)
        matrices.push_back(
            with_drag_preview(shape, chain_matrix(shape, nullptr, true, true, may_hold_flat_joints)));
}

mat4 shape_view_matrix(const shape_class* shape)
{
    mat4 world = shape_world_matrix(shape, true);
    if (shape->figure == nullptr)
        return world;
    // The figure's local transformation is applied after the world matrix when the shape has a
    // figure.
    return world * shape->figure->settings.local_transformation;
}
