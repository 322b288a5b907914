/*
 * Answers what each joint kind supports and keeps a joint's values consistent as its kind, pose or
 * owner changes. The kind predicates gate the rest. set_type takes its rest value and range from
 * the kind table. apply_step, invert_step and halve_step act on the rotation or the scalar
 * according to has_rotation and has_value. transform moves the axis points, the offset and the
 * rotation of the value, the rest value and every motion point together. Unknown kinds raise a
 * zolve_error in set_type and shows_handles.
 */
#include "scene/joint_class.h"

#include "foundation/errors.h"
#include "scene/camera_class.h"
#include "scene/part_class.h"

#include <utility>

namespace {

// The rest value's value vector that setting a kind makes: count and first value.
struct kind_defaults {
    int32_t count;
    float value;
    float range_min;
    float range_max;
};

bool kind_default(int32_t kind, kind_defaults& out)
{
    switch (kind) {
    case joint_rotator:
    case joint_slider:
    case joint_handed_rotator:
    // count and value make the rest value vector, with value as its first entry; the range fields
    // become the default range in set_type.
    case joint_custom: out = {1, 0.0f, -1.0f, 1.0f}; return true;
    case joint_scale:
    case joint_uni_scale:
    case joint_light: out = {1, 1.0f, 0.0f, 2.0f}; return true;
    case joint_along_path:
    case joint_morph: out = {1, 0.0f, 0.0f, 1.0f}; return true;
    // A ball has no scalar, so its vector is empty. For the camera, set_type takes the rest value
    // from default_camera_joint_value and uses only this range.
    case joint_ball: out = {0, 0.0f, -1.0f, 1.0f}; return true;
    case joint_camera: out = {3, 0.0f, -1.0f, 1.0f}; return true;
    // joint_none and unknown kinds have no table entry.
    default: return false;
    }
}

bool is_scalar_kind(int32_t kind)
{
    // Kinds 1 to 6 are rotator, slider, scale, uni-scale, light and along-path; a custom joint
    // gets a value only through custom_switches[2].
    return (kind >= joint_rotator && kind <= joint_along_path) || kind == joint_morph ||
           kind == joint_handed_rotator;
}

}  // namespace

joint_class::joint_class(part_class* owner_part) : motion(this), owner(owner_part)
{
    value.set_defaults();
    render_value.set_defaults();
    rest_value.set_defaults();
    saved_value.set_defaults();
}

joint_class::joint_class(const joint_class& source, part_class* owner_part)
    : type(source.type), points{source.points[0], source.points[1]}, offset(source.offset), value(source.value),
      render_value(source.render_value), min_value(source.min_value), max_value(source.max_value),
      default_min_value(source.default_min_value), default_max_value(source.default_max_value),
      rest_value(source.rest_value), motion(this), blend_factor(source.blend_factor),
      flat_joint(source.flat_joint), selected(source.selected), saved_switch(source.saved_switch),
      saved_value(source.saved_value), display_switches{source.display_switches[0],
                                                        source.display_switches[1]},
      owner(owner_part), custom_switches{source.custom_switches[0], source.custom_switches[1],
                                         source.custom_switches[2]},
      changed_since_key(source.changed_since_key), size_value(source.size_value)
{
    // The motion is bound to this joint in the initialiser list, so its points and settings are
    // copied field by field and the motion is marked dirty.
    motion.points = source.motion.points;
    motion.grow = source.motion.grow;
    motion.interpolation_type = source.motion.interpolation_type;
    motion.shift = source.motion.shift;
    motion.repeat_count = source.motion.repeat_count;
    motion.from_first_key = source.motion.from_first_key;
    motion.dirty = 1;
}

bool joint_class::has_rotation() const
{
    // Custom joints take rotation, offset and value from custom_switches 0, 1 and 2.
    return type == joint_ball || type == joint_camera || (type == joint_custom && custom_switches[0]);
}

bool joint_class::has_offset() const
{
    return type == joint_ball || type == joint_camera || (type == joint_custom && custom_switches[1]);
}

bool joint_class::has_value() const
{
    return is_scalar_kind(type) || (type == joint_custom && custom_switches[2]);
}

bool joint_class::has_value_vector() const
{
    // The camera has a value vector (distance, zoom, bank) but no single scalar value.
    return has_value() || type == joint_camera;
}

bool joint_class::is_ik_joint() const
{
    return type == joint_rotator || type == joint_slider || type == joint_handed_rotator ||
           type == joint_ball;
}

bool joint_class::is_posable() const
{
    return (type >= joint_rotator && type <= joint_uni_scale) || type == joint_handed_rotator ||
           type == joint_ball;
}

bool joint_class::shows_handles() const
{
    switch (type) {
    case joint_rotator:
    case joint_slider:
    case joint_scale:
    case joint_uni_scale:
    case joint_handed_rotator:
    case joint_ball:
    case joint_camera: return true;
    case joint_none:
    case joint_light:
    case joint_along_path:
    case joint_morph:
    case joint_custom: return false;
    // Any type outside the enum raises an error.
    default: throw zolve_error(414, "joint", 142);
    }
}

int32_t joint_class::axis_point_count() const
{
    // The count bounds the loop over points in transform; the kinds not listed have no axis
    // points.
    switch (type) {
    case joint_rotator:
    case joint_slider:
    case joint_scale:
    case joint_handed_rotator: return 2;
    case joint_uni_scale:
    case joint_ball: return 1;
    default: return 0;
    }
}

void joint_class::set_type(bool keep_saved, int32_t kind)
{
    kind_defaults defaults{};
    bool known = kind_default(kind, defaults);
    // The check comes before type is written, so an unknown kind leaves the joint unchanged.
    if (!known && kind != joint_none)
        throw zolve_error(414, "joint", 59);
    type = kind;

    // Rest value.
    if (kind == joint_none) {
        rest_value.value.count = 0;
    } else if (kind == joint_camera) {
        rest_value = default_camera_joint_value();
    } else {
        rest_value.rotation = quaternion(1, 0, 0, 0);
        rest_value.offset = vec3(0, 0, 0);
        // For joint_scale this gives a rest scalar of 1 in a one-entry vector and, below, a range
        // of 0 to 2.
        rest_value.value = value_vector{defaults.count, {defaults.value, 0, 0}};
    }

    // Range.
    if (kind != joint_none) {
        default_min_value = defaults.range_min;
        default_max_value = defaults.range_max;
    }
    // For joint_none the default range stays as the last kind set it, and min_value and max_value
    // return to it.
    min_value = default_min_value;
    max_value = default_max_value;

    // The current value starts at rest, so changing kind discards the pose.
    value = rest_value;
    if (keep_saved) {
        saved_switch = 1;
        saved_value = rest_value;
    }
}

void joint_class::reset_to_rest()
{
    value = rest_value;
    float& v = value.value.values[0];
    // min is applied before max, so a range with min above max ends at max.
    if (v < min_value)
        v = min_value;
    if (v > max_value)
        v = max_value;
}

void joint_class::apply_step(const joint_value& step)
{
    // The step's rotation is composed on the right of the current rotation and the scalar is
    // added; a custom joint with both switches takes both.
    if (has_rotation())
        value.rotation = value.rotation.product(step.rotation);
    if (has_value())
        value.value.values[0] += step.value.values[0];
}

void joint_class::invert_step(joint_value& step)
{
    // Inverting the rotation and negating the value means that applying the inverted step after
    // the original returns a unit rotation to its start.
    step.rotation = step.rotation.inverse();
    step.value.values[0] = -step.value.values[0];
}

void joint_class::halve_step(joint_value& step)
{
    const quaternion& q = step.rotation;
    // Averages the quaternion with the identity component by component, without normalising. For a
    // unit quaternion turning angle a, this is the turn of a/2 scaled by cos(a/4): from the first
    // step's 0.02 radians, a turn of 0.01 with a vector part of about 0.005.
    step.rotation = quaternion((q.w + 1.0f) * 0.5f, q.x * 0.5f, q.y * 0.5f, q.z * 0.5f);
    step.value.values[0] *= 0.5f;
}

vec3 joint_class::center() const
{
    vec3 c;
    switch (type) {
    case joint_rotator:
    // Rotators use the midpoint of the axis; slider, scales, ball and camera use the first point;
    // other kinds use the translation row of the owner's transformation.
    case joint_handed_rotator: c = (points[0] + points[1]) * 0.5f; break;
    case joint_slider:
    case joint_scale:
    case joint_uni_scale:
    case joint_ball:
    case joint_camera: c = points[0]; break;
    default: {
        const mat4& m = owner->transformation;
        c = vec3(m.m[3][0], m.m[3][1], m.m[3][2]);
        break;
    }
    }
    // Kinds with an offset are shifted by the current offset.
    if (has_offset())
        c += value.offset;
    return c;
}

void joint_class::transform(const mat4& m)
{
    // points[0] is saved before the points move, because the offset is stored relative to the old
    // first point and is rebuilt relative to the new one.
    vec3 first = points[0];
    int32_t used = axis_point_count();
    for (int32_t i = 0; i < used; ++i)
        points[i] = transform_point(points[i], m);
    // A mirrored rotator would otherwise turn its children the wrong way round
    // relative to the mirrored geometry: reversing the axis keeps the pose a mirror image.
    if (type == joint_rotator && mat4_minor(m, 0, 1, 2, 0, 1, 2) < 0.0f)
        std::swap(points[0], points[1]);
    if (has_offset()) {
        value.offset = transform_point(first + value.offset, m) - points[0];
        // Motion points store offsets the same way, so they are rebuilt too.
        for (motion_point_class& point : motion.points)
            point.value.offset = transform_point(first + point.value.offset, m) - points[0];
        motion.dirty = 1;
    }
    if (has_rotation()) {
        quaternion q;
        // The matrix's rotation is composed on the right of the current value, the rest value and
        // every motion point.
        q.set_from_matrix(m);
        value.rotation = value.rotation.product(q);
        rest_value.rotation = rest_value.rotation.product(q);
        for (motion_point_class& point : motion.points)
            point.value.rotation = point.value.rotation.product(q);
        changed_since_key = 1;
    }
}

// Builds a default camera_class and copies its rotation and offset; distance, zoom and bank fill
// the value vector in that order.
joint_value default_camera_joint_value()
{
    camera_class camera;
    joint_value out;
    out.rotation = *camera.rotation;
    out.offset = *camera.offset;
    out.value.count = 3;
    out.value.values[0] = *camera.distance;
    out.value.values[1] = *camera.zoom;
    out.value.values[2] = *camera.bank;
    return out;
}
