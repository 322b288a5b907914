/*
 * Keeps a joint's motion points and derives interpolation data from them. A point's time comes
 * from its keyframe when it has one, and from stored_time otherwise. Edits to the points set
 * dirty. update_interpolation then fixes the quaternion hemispheres first, then builds either
 * parabolas or curve controls and the offset path, and clears dirty last. Readers on other threads
 * may rely on dirty being clear to mean the data is complete.
 */
#include "scene/motion_class.h"

#include "foundation/geometry.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace {

// This is the smallest span between the previous and next keys that rotation controls are computed
// for.
constexpr float key_epsilon = 0.0002f;

// Negating every component gives the same rotation from the opposite hemisphere.
quaternion negated(const quaternion& q)
{
    return {-q.w, -q.x, -q.y, -q.z};
}

}  // namespace

double motion_class::point_time(int32_t i) const
{
    const motion_point_class& point = points[static_cast<size_t>(i)];
    return point.keyframe ? point.keyframe->time : static_cast<double>(point.stored_time);
}

int32_t motion_class::index_of_keyframe(const keyframe_class* keyframe) const
{
    for (int32_t i = 0; i < count(); ++i)
        if (points[static_cast<size_t>(i)].keyframe == keyframe)
            return i;
    return -1;
}

void motion_class::append_point(const motion_point_class& point)
{
    points.push_back(point);
    dirty = 1;
}

void motion_class::insert_at(const motion_point_class& point, int32_t index)
{
    // An index out of range appends at the end.
    if (index < 0 || index > count())
        index = count();
    points.insert(points.begin() + index, point);
    dirty = 1;
}

// The point goes after the last point whose time is not later than its own, so equal times keep
// the order they were inserted in. With times 0, 10, 10, 20, a new point at 10 lands at index 3.
int32_t motion_class::insert_sorted(const motion_point_class& point)
{
    double time = point.keyframe ? point.keyframe->time : static_cast<double>(point.stored_time);
    int32_t index = 0;
    for (int32_t i = 0; i < count(); ++i)
        if (point_time(i) <= time)
            index = i + 1;
    points.insert(points.begin() + index, point);
    dirty = 1;
    return index;
}

void motion_class::remove_at(int32_t index)
{
    if (index < 0 || index >= count())
        return;
    points.erase(points.begin() + index);
    dirty = 1;
}

// Moves one point by adjacent swaps until its neighbours are in order. A neighbour with an equal
// time does not move it. The new index is returned, and dirty is set even when nothing moved.
int32_t motion_class::move_into_order(int32_t i)
{
    if (i < 0 || i >= count())
        return i;
    double time = point_time(i);
    if (i > 0 && point_time(i - 1) > time) {
        while (i > 0 && point_time(i - 1) > time) {
            std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(i - 1)]);
            --i;
        }
    } else {
        while (i + 1 < count() && point_time(i + 1) < time) {
            std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(i + 1)]);
            ++i;
        }
    }
    dirty = 1;
    return i;
}

void motion_class::collect_selected_values(std::vector<float>& values) const
{
    if (!joint || !joint->has_value())
        return;
    for (const motion_point_class& point : points)
        if (point.keyframe && point.keyframe->selected)
            values.push_back(point.value.value.values[0]);
}

void motion_class::apply_selected_values(const std::vector<float>& values)
{
    if (!joint || !joint->has_value())
        return;
    // Values are consumed in the order collect_selected_values produced them. Extra values are
    // ignored, and a short vector leaves the remaining points unchanged.
    size_t next = 0;
    for (motion_point_class& point : points)
        if (point.keyframe && point.keyframe->selected && next < values.size())
            point.value.value.values[0] = values[next++];
    dirty = 1;
}

void motion_class::set_keyframe_time(int32_t index, double time)
{
    // index names a keyframe in the figure's list, not a point of this motion.
    figure_class* figure = joint && joint->owner ? joint->owner->figure : nullptr;
    if (!figure || index < 0 || index >= figure->keyframes.count())
        return;
    figure->keyframes.keyframes[index]->set_time(time, figure->root_part.get());
}

// Interpolation data ---------------------------------------------------------

int32_t motion_class::update_interpolation()
{
    // A point without a keyframe stops the derivation, and its index is returned with dirty left
    // set. -1 means the data was rebuilt.
    for (int32_t i = 0; i < count(); ++i)
        if (!points[static_cast<size_t>(i)].keyframe)
            return i;
    derive_rotation_hemispheres();
    if (interpolation_type == 1) {
        derive_parabolas();
    } else {
        derive_curve_controls();
        if (joint && joint->has_offset() && interpolation_type == 0)
            derive_offset_path();
    }
    // Cleared last: another thread that finds it clear reads finished data.
    std::atomic_ref<uint8_t>(dirty).store(0, std::memory_order_release);
    return -1;
}

void motion_class::derive_rotation_hemispheres()
{
    if (!joint || !joint->has_rotation() || count() < 2)
        return;
    // A point is flipped when its quotient with the previous point has negative w, so each step
    // between keys takes the shorter arc. The curve controls built next read these values.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].value.rotation.quotient(points[i - 1].value.rotation).w < 0.0f)
            points[i].value.rotation = negated(points[i].value.rotation);
}

// Fits v = a t² + b t + c through each interior point and its two neighbours, and leaves the end
// points' parabolas untouched. For points (0, 0), (1, 1) and (2, 4) this gives a = 1, b = 0 and c
// = 0.
void motion_class::derive_parabolas()
{
    int32_t n = count();
    for (int32_t i = 1; i + 1 < n; ++i) {
        // Doubles: squared frame times lose too many digits in floats.
        double t0 = point_time(i - 1), t1 = point_time(i), t2 = point_time(i + 1);
        motion_point_class& point = points[static_cast<size_t>(i)];
        double v0 = points[static_cast<size_t>(i - 1)].value.value.values[0];
        double v1 = point.value.value.values[0];
        double v2 = points[static_cast<size_t>(i + 1)].value.value.values[0];
        double d1 = t0 - t1, d2 = t1 - t2;
        double e1 = v0 - v1, e2 = v1 - v2;
        double s1 = t0 * t0 - t1 * t1, s2 = t1 * t1 - t2 * t2;
        double a = (e1 * d2 - e2 * d1) / (s1 * d2 - s2 * d1);
        // Both differences give the same b in exact arithmetic. The one over the wider time gap is
        // used as the divisor.
        double b = t2 - t1 > t1 - t0 ? (e2 - a * s2) / d2 : (e1 - a * s1) / d1;
        double c = v1 - a * t1 * t1 - b * t1;
        point.parabola[0] = static_cast<float>(a);
        point.parabola[1] = static_cast<float>(b);
        point.parabola[2] = static_cast<float>(c);
    }
}

void motion_class::derive_curve_controls()
{
    int32_t n = count();
    bool rotations = joint && joint->has_rotation();
    bool values = joint && joint->has_value_vector();
    for (int32_t i = 0; i < n; ++i) {
        motion_point_class& point = points[static_cast<size_t>(i)];
        // At the ends the missing neighbour is the point itself, and its time gap is 0.
        const motion_point_class& previous = points[static_cast<size_t>(i > 0 ? i - 1 : i)];
        const motion_point_class& next = points[static_cast<size_t>(i + 1 < n ? i + 1 : i)];
        float dtb = i > 0 ? static_cast<float>(point_time(i - 1) - point_time(i)) : 0.0f;
        float dta = i + 1 < n ? static_cast<float>(point_time(i + 1) - point_time(i)) : 0.0f;
        const quaternion& q = point.value.rotation;
        // A corner point gets controls a third of the way toward each neighbour, for rotations and
        // for up to three value elements. At an end the control toward the missing neighbour lies
        // on the point itself.
        if (point.corner) {
            if (rotations) {
                point.rotation_in_control = quaternion_slerp(q, previous.value.rotation, 1.0f / 3.0f);
                point.rotation_out_control = quaternion_slerp(q, next.value.rotation, 1.0f / 3.0f);
            }
            if (values) {
                const value_vector& v = point.value.value;
                point.value_in_handle = v;
                point.value_out_handle = v;
                for (int32_t e = 0; e < v.count && e < 3; ++e) {
                    point.value_in_handle.values[e] = v.values[e] + (previous.value.value.values[e] - v.values[e]) / 3.0f;
                    point.value_out_handle.values[e] = v.values[e] + (next.value.value.values[e] - v.values[e]) / 3.0f;
                }
            }
            continue;
        }
        if (rotations) {
            // d spans from the previous key to the next, since dtb is negative. With the previous
            // key 10 before and the next 20 after, d is 30, so the in control uses parameter -1/3
            // and the out control 2/3 toward q plus the tangent. When both neighbours share one
            // time, the controls stay on q.
            quaternion tangent = next.value.rotation.difference(previous.value.rotation).scaled(1.0f / 3.0f);
            float d = dta - dtb;
            if (std::fabs(d) < key_epsilon) {
                point.rotation_in_control = q;
                point.rotation_out_control = q;
            } else {
                quaternion ahead = q.sum(tangent);
                point.rotation_in_control = quaternion_slerp(q, ahead, dtb / d);
                point.rotation_out_control = quaternion_slerp(q, ahead, dta / d);
            }
        }
        if (values)
            value_vector_key_handles(dtb, dta, previous.value.value, point.value.value, next.value.value,
                                     point.value_in_handle, point.value_out_handle);
    }
}

// Builds Bezier handles for the offset path, the running arc length at each point, and timing
// controls that map time onto that length.
void motion_class::derive_offset_path()
{
    int32_t n = count();
    if (n < 2)
        return;
    auto at = [this](int32_t i) -> motion_point_class& { return points[static_cast<size_t>(i)]; };
    for (int32_t i = 1; i + 1 < n; ++i) {
        motion_point_class& point = at(i);
        if (point.corner) {
            point.offset_in_handle = point.value.offset;
            point.offset_out_handle = point.value.offset;
        } else {
            auto_handles(at(i - 1).value.offset, point.value.offset, at(i + 1).value.offset,
                         point.offset_in_handle, point.offset_out_handle);
        }
    }
    // With only two points, the end handles are not set here.
    if (n > 2) {
        at(0).offset_out_handle =
            mirror_across_bisector(at(0).value.offset, at(1).offset_in_handle, at(1).value.offset);
        at(n - 1).offset_in_handle = mirror_across_bisector_reversed(
            at(n - 2).value.offset, at(n - 2).offset_out_handle, at(n - 1).value.offset);
    }
    // path_length accumulates from 0. Two corner points at the origin and at (3, 4, 0) give 5 at
    // the second point.
    at(0).path_length = 0.0f;
    for (int32_t j = 0; j + 1 < n; ++j) {
        motion_point_class& start = at(j);
        const motion_point_class& end = at(j + 1);
        float length;
        if (start.corner && end.corner) {
            // A straight segment has no table of its own; its stale last entry
            // would otherwise lengthen the path.
            length = vec3_length(end.value.offset - start.value.offset);
        } else {
            bezier_length_table(start.value.offset, start.offset_out_handle, end.offset_in_handle,
                                end.value.offset, start.length_table);
            length = start.length_table[bezier_length_table_size - 1];
        }
        at(j + 1).path_length = start.path_length + length;
    }
    // Each end's timing control lies a third of the way toward its neighbour's length. Lengths 0
    // and 30 put the first point's out control at 10.
    at(0).timing_out_control = at(0).path_length + (at(1).path_length - at(0).path_length) / 3.0f;
    at(n - 1).timing_in_control =
        at(n - 1).path_length + (at(n - 2).path_length - at(n - 1).path_length) / 3.0f;
    for (int32_t k = 1; k + 1 < n; ++k)
        scalar_key_handles(static_cast<float>(point_time(k - 1) - point_time(k)),
                           static_cast<float>(point_time(k + 1) - point_time(k)), at(k - 1).path_length,
                           at(k).path_length, at(k + 1).path_length, at(k).timing_in_control,
                           at(k).timing_out_control);
}
