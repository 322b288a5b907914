/*
 * Evaluates a part's joint at a sequence time. evaluate_part_motion first re-derives the motion's
 * interpolation data if it is marked dirty. find_motion_segment then maps the time, after repeat
 * and shift wrapping, to a pair of neighbouring points and an eased parameter. That segment is
 * interpolated either as curves (slerp or Bezier on slerps for rotation, arc-length timed Bezier
 * for offset, Bezier for values) or with parabolas on the first value. camera_follows_path
 * separately sets a camera's eye and target from two lines, by the share of the sequence elapsed.
 */
#include "scene/motion_evaluation.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/lock_guard.h"
#include "geometry/line_flattening.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_kind.h"
#include "scene/world_matrices.h"

#include <atomic>
#include <cmath>

namespace {

// Key times closer than this count as equal, and slow in or slow out values below it count as
// zero.
constexpr float key_epsilon = 0.0002f;

float key_time(const motion_class& motion, int32_t i)
{
    return static_cast<float>(motion.point_time(i));
}

// Renderer and user-interface threads both evaluate: the derivation runs once,
// under the figure's scene lock.
void derive_when_dirty(motion_class& motion, figure_class* figure)
{
    // The unlocked acquire load lets the common clean case return without locking; the second
    // check under the lock skips the work when another thread derived the data while this one
    // waited, since update_interpolation clears dirty.
    std::atomic_ref<uint8_t> dirty(motion.dirty);
    if (dirty.load(std::memory_order_acquire) == 0)
        return;
    lock_guard guard(figure ? &figure->scene_lock : nullptr, "motion", 0);
    if (dirty.load(std::memory_order_relaxed) != 0)
        motion.update_interpolation();
}

vec3 lerp(const vec3& a, const vec3& b, float u)
{
    return a.scaled(1.0f - u) + b.scaled(u);
}

vec3 cubic_bezier(const vec3& p0, const vec3& p1, const vec3& p2, const vec3& p3, float u)
{
    vec3 a = lerp(p0, p1, u), b = lerp(p1, p2, u), c = lerp(p2, p3, u);
    vec3 d = lerp(a, b, u), e = lerp(b, c, u);
    return lerp(d, e, u);
}

float cubic_bezier(float p0, float p1, float p2, float p3, float u)
{
    float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

value_vector value_bezier(const value_vector& p0, const value_vector& p1, const value_vector& p2,
                          const value_vector& p3, float u)
{
    value_vector a = value_vector_blend(p0, p1, u), b = value_vector_blend(p1, p2, u),
                 c = value_vector_blend(p2, p3, u);
    return value_vector_blend(value_vector_blend(a, b, u), value_vector_blend(b, c, u), u);
}

// Only an interior, non-corner point at least key_epsilon away in time from both neighbours has a
// usable parabola; keys at 0, 0.0001 and 1 give the middle one none.
bool has_parabola(const motion_class& motion, int32_t k)
{
    int32_t n = motion.count();
    if (k <= 0 || k >= n - 1 || motion.points[static_cast<size_t>(k)].corner)
        return false;
    float t = key_time(motion, k);
    return std::fabs(t - key_time(motion, k - 1)) >= key_epsilon &&
           std::fabs(key_time(motion, k + 1) - t) >= key_epsilon;
}

float parabola_at(const motion_point_class& point, float t)
{
    return point.parabola[0] * t * t + point.parabola[1] * t + point.parabola[2];
}

void interpolate_parabolas(const joint_class& joint, const motion_class& motion, motion_segment s,
                           joint_value& out)
{
    const motion_point_class& a = motion.points[static_cast<size_t>(s.index)];
    const motion_point_class& b = motion.points[static_cast<size_t>(s.index + 1)];
    float u = s.u;
    if (joint.has_rotation())
        out.rotation = quaternion_slerp(a.value.rotation, b.value.rotation, u);
    if (joint.has_offset())
        out.offset = lerp(a.value.offset, b.value.offset, u);
    if (!joint.has_value_vector())
        return;
    // The joint's count is kept: parabolas shape the first value, the others
    // are linear (a camera joint would otherwise lose distance, zoom and bank).
    out.value = value_vector_blend(a.value.value, b.value.value, u);
    // The time is rebuilt from the eased u, so the parabolas, which take absolute key time, are
    // read at the eased moment: keys at 10 and 20 with u 0.25 read them at 12.5.
    float ta = key_time(motion, s.index), tb = key_time(motion, s.index + 1);
    float t = ta + (tb - ta) * u;
    bool from_a = has_parabola(motion, s.index), from_b = has_parabola(motion, s.index + 1);
    float v;
    // Parabolas at both ends are cross-faded by u; with neither, the first value falls back to a
    // straight blend.
    if (from_a && from_b)
        v = (1.0f - u) * parabola_at(a, t) + u * parabola_at(b, t);
    else if (from_b)
        v = parabola_at(b, t);
    else if (from_a)
        v = parabola_at(a, t);
    else
        v = (1.0f - u) * a.value.value.values[0] + u * b.value.value.values[0];
    out.value.values[0] = v;
}

void interpolate_curves(const joint_class& joint, const motion_class& motion, motion_segment s,
                        joint_value& out)
{
    const motion_point_class& a = motion.points[static_cast<size_t>(s.index)];
    const motion_point_class& b = motion.points[static_cast<size_t>(s.index + 1)];
    float u = s.u;
    // Two-point motions and segments between two corners use slerp and linear blends; all others
    // use the derived controls and handles.
    bool straight = motion.count() == 2 || (a.corner && b.corner);
    if (joint.has_rotation())
        out.rotation = straight ? quaternion_slerp(a.value.rotation, b.value.rotation, u)
                                : quaternion_bezier(a.value.rotation, a.rotation_out_control,
                                                    b.rotation_in_control, b.value.rotation, u);
    if (joint.has_offset()) {
        if (straight) {
            out.offset = lerp(a.value.offset, b.value.offset, u);
        } else {
            // The timing curve runs from the start's path_length to the end's, so subtracting the
            // start's gives the distance into this segment; the length table turns that distance
            // into the Bezier parameter, so the offset advances by arc length rather than by raw
            // parameter.
            float length = cubic_bezier(a.path_length, a.timing_out_control, b.timing_in_control,
                                        b.path_length, u) -
                           a.path_length;
            float p = bezier_parameter_at_length(length, a.length_table);
            out.offset = cubic_bezier(a.value.offset, a.offset_out_handle, b.offset_in_handle, b.value.offset, p);
        }
    }
    if (joint.has_value_vector())
        out.value = straight ? value_vector_blend(a.value.value, b.value.value, u)
                             : value_bezier(a.value.value, a.value_out_handle, b.value_in_handle,
                                            b.value.value, u);
}

}  // namespace

value_vector value_vector_scaled(const value_vector& a, float factor)
{
    value_vector out = a;
    for (int32_t i = 0; i < a.count && i < 3; ++i)
        out.values[i] = a.values[i] * factor;
    return out;
}

value_vector value_vector_sum(const value_vector& a, const value_vector& b)
{
    value_vector out = a;
    for (int32_t i = 0; i < a.count && i < 3; ++i)
        out.values[i] = a.values[i] + b.values[i];
    return out;
}

value_vector value_vector_blend(const value_vector& a, const value_vector& b, float u)
{
    return value_vector_sum(value_vector_scaled(a, 1.0f - u), value_vector_scaled(b, u));
}

float ease_parameter(float u, float slow_out, float slow_in)
{
    if (slow_out < key_epsilon && slow_in < key_epsilon)
        return u;
    // s_curve rises from 0 to 1, slow at both ends; slow_out moves the window's start from 0.5
    // toward 0, slow_in moves its end from 0.5 toward 1, and the window is rescaled to 0..1. Slow
    // out 1, slow in 0: s0 0, s1 0.5, so u 0.5 gives 0.25; both 1 use the whole curve, u 0.25
    // giving 0.125.
    auto s_curve = [](float x) { return x <= 0.5f ? 2.0f * x * x : 1.0f - 2.0f * (1.0f - x) * (1.0f - x); };
    float s0 = 0.5f - slow_out / 2.0f;
    float s1 = (slow_in + 1.0f) / 2.0f;
    return (s_curve(s0 + (s1 - s0) * u) - s_curve(s0)) / (s_curve(s1) - s_curve(s0));
}

quaternion quaternion_bezier(const quaternion& q0, const quaternion& c0, const quaternion& c1,
                             const quaternion& q1, float u)
{
    quaternion a = quaternion_slerp(q0, c0, u), b = quaternion_slerp(c0, c1, u), c = quaternion_slerp(c1, q1, u);
    return quaternion_slerp(quaternion_slerp(a, b, u), quaternion_slerp(b, c, u), u);
}

motion_segment find_motion_segment(float time, const joint_class& joint, bool shift)
{
    const motion_class& motion = joint.motion;
    int32_t n = motion.count();
    if (n < 2)
        return {};  // no segment: the start of the only key
    float t = time;
    // g is where a period starts (the first key's time with from_first_key, else 0) and f is the
    // period's length up to the last key.
    if (n > 1 && (motion.repeat_count > 1 || (shift && motion.shift))) {
        float g = motion.from_first_key ? key_time(motion, 0) : 0.0f;
        float f = key_time(motion, n - 1) - g;
        // Times inside the first period or past all repeats are left alone here. With g 0, f 10
        // and 3 repeats, t 25 gives 25 - 10*ceil(1.5) = 5, and t 20 gives 10, the end of a period
        // rather than its start.
        if (motion.repeat_count > 1 && g + static_cast<float>(motion.repeat_count) * f >= t && t > g + f) {
            // Whole periods at once: one at a time never ends for a time far
            // beyond the period.
            double td = t, gd = g, fd = f;
            td -= fd * std::ceil((td - (gd + fd)) / fd);
            t = static_cast<float>(td);
            if (t > g + f)
                t -= f;
        }
        // Shift moves a time inside the period half a period later, wrapping past its end: with g
        // 0 and f 10, t 7 becomes 2.
        if (shift && motion.shift && g <= t && t <= g + f) {
            t += f / 2.0f;
            if (t > g + f)
                t -= f;
        }
    }
    // With times in order, k ends as the last key at or before t: -1 before the first key, n - 1
    // at or past the last.
    int32_t k = -1;
    for (int32_t i = 0; i < n; ++i)
        if (key_time(motion, i) <= t)
            ++k;
    motion_segment s;
    // Times past the end hold the last segment at its end, and times before the start hold the
    // first segment at its start; neither is eased.
    if (k >= n - 1) {
        s.index = n - 2;
        s.u = 1.0f;
    } else if (k < 0) {
        s.index = 0;
        s.u = 0.0f;
    } else {
        const motion_point_class& a = motion.points[static_cast<size_t>(k)];
        const motion_point_class& b = motion.points[static_cast<size_t>(k + 1)];
        float ta = key_time(motion, k);
        s.index = k;
        // The raw share, for example t 12 between keys at 10 and 20 giving 0.2, is eased by the
        // start's slow out and the end's slow in.
        s.u = ease_parameter((t - ta) / (key_time(motion, k + 1) - ta), a.slow_out, b.slow_in);
    }
    return s;
}

joint_value evaluate_part_motion(float time, shape_class* shape, bool shift, bool clamp)
{
    joint_value out;
    part_class* part = as_part(shape);
    if (!part || part->joint.type == joint_none)
        return out;
    joint_class& joint = part->joint;
    motion_class& motion = joint.motion;
    derive_when_dirty(motion, part->figure);
    if (!joint.has_value())
        clamp = false;
    int32_t n = motion.count();
    // With no points the joint's own current value is used; a single point holds its value at
    // every time.
    if (n == 0) {
        out = joint.value;
    } else if (n == 1) {
        out = motion.points[0].value;
    } else {
        motion_segment s = find_motion_segment(time, joint, shift);
        switch (motion.interpolation_type) {
        case 0: interpolate_curves(joint, motion, s, out); break;
        case 1: interpolate_parabolas(joint, motion, s, out); break;
        default: throw zolve_error(414, "motion", 186);
        }
    }
    // Only the first value is clamped, into the joint's current min and max.
    if (clamp) {
        float& v = out.value.values[0];
        if (v < joint.min_value)
            v = joint.min_value;
        if (v > joint.max_value)
            v = joint.max_value;
    }
    return out;
}

bool camera_follows_path(camera_class& camera, const figure_class& figure, float time)
{
    part_class* root = figure.root_part.get();
    if (!root)
        return false;
    // Only the root's direct children before the sentinel are searched, and the first that fits
    // sets the camera.
    for (shape_class* child = root->first_child(); child && child->kind() != shape_kind_sentinel;
         child = child->next_sibling()) {
        part_class* part = as_part(child);
        if (!part || part->name.c_str()[0] != '#')
            continue;
        shape_class* first = part->first_child();
        if (!first || !first->is_line())
            continue;
        shape_class* second = first->next_sibling();
        if (!second || !second->is_line())
            continue;
        const auto* eye_line = static_cast<const line_class*>(first);
        const auto* target_line = static_cast<const line_class*>(second);
        if (eye_line->number_of_control_points() < 1 || target_line->number_of_control_points() < 1)
            continue;
        // One frame or none has no span to divide.
        int32_t frames = figure.animation_settings.total_frames;
        // With 101 frames, time 50 gives p 0.5.
        float p = frames >= 2 ? time / static_cast<float>(frames - 1) : 0.0f;
        mat4 m = shape_view_matrix(part->child_ring_head());
        vec3 eye = project_point(point_along_line(p, eye_line->control_points, eye_line->is_closed()), m);
        vec3 target =
            project_point(point_along_line(p, target_line->control_points, target_line->is_closed()), m);
        camera.set_eye(eye, false);
        camera.look_at(target, false);
        return true;
    }
    return false;
}
