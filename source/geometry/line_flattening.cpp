/*
 * Turns lines of Bezier segments into points. intervals_for_level turns a level into 2^level
 * intervals, and flatten_segment chooses n intervals for a forced or curved segment and 1 for a
 * straight one. Curved segments are filled by subdivide_segment, which halves recursively with de
 * Casteljau. flattened_point_count sizes a polyline before flatten_points fills it, and
 * neighbouring segments share their end point. flatten_line first moves skin-bound points by their
 * joints. point_along_line evaluates a single segment, and flatten_line_runs writes one record run
 * per segment into a growing run_record_list.
 */
#include "geometry/line_flattening.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/sized_block.h"
#include "scene/control_point_list.h"
#include "scene/line_class.h"
#include "scene/world_matrices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

[[noreturn]] void bad_interval_count()
{
    throw zolve_error(414, "PATCH", 1306);
}

bool is_valid_interval_count(int32_t n)
{
    // n & (n - 1) is zero only for powers of two: 8 & 7 = 0, but 6 & 5 = 4.
    return n >= 1 && n <= max_segment_intervals && (n & (n - 1)) == 0;
}

bool is_curved(const control_point_class& start, const control_point_class& end)
{
    // Both ends are read before the ||, so a bad handle kind at the end point throws even when the
    // start is already curved.
    bool a = segment_start_handle(start, nullptr);
    bool b = segment_end_handle(end, nullptr);
    return a || b;
}

// Gives the first vector longer than geometric_zero, else c whatever its length.
vec3 first_long(const vec3& a, const vec3& b, const vec3& c)
{
    if (vec3_length(a) > geometric_zero)
        return a;
    if (vec3_length(b) > geometric_zero)
        return b;
    return c;
}

// Writes the midpoints strictly inside first..last.
void subdivide_between(const cubic_segment& s, int32_t first, int32_t last, vec3* points, vec3* tangents)
{
    // first and last are written indices; with a span below 2 nothing lies strictly between them.
    if (last - first < 2)
        return;
    cubic_segment left, right;
    split_segment_half(s, left, right);
    // Spans are powers of two, so middle is exact: 0..8 gives 4, then 2 and 6. Halving each half
    // at 0.5 matches the even index spacing.
    int32_t middle = (first + last) / 2;
    points[middle] = right.b[0];
    if (tangents)
        tangents[middle] = right.b[1] - right.b[0];
    subdivide_between(left, first, middle, points, tangents);
    subdivide_between(right, middle, last, points, tangents);
}

bool has_any_handles(const control_point_list& points)
{
    // Only handle_kind counts; lateral handles do not mark the line curved.
    for (const control_point_class& p : points)
        if (p.handle_kind != handle_kind_none)
            return true;
    return false;
}

}  // namespace

int32_t intervals_for_level(int32_t level)
{
    // Levels come from documents and plug-ins: beyond the largest the per-segment
    // buffers would overrun.
    if (level < 0 || level > max_subdivision_level)
        bad_interval_count();
    // Level 9 gives 512, the size of the per-segment buffers.
    return int32_t(1) << level;
}

void subdivide_segment(int32_t n, const cubic_segment& s, vec3* points, vec3* tangents)
{
    if (!is_valid_interval_count(n))
        bad_interval_count();
    points[0] = s.b[0];
    // The ends are copied directly; points must hold n + 1 entries.
    points[n] = s.b[3];
    if (n == 1) {
        if (tangents) {
            // With one interval the raw handle vectors are used, even when they have zero length.
            tangents[0] = s.b[1] - s.b[0];
            tangents[1] = s.b[3] - s.b[2];
        }
        return;
    }
    if (tangents) {
        // When a handle lies on its anchor the chord to the next control point stands in, so the
        // end tangent is zero only if all four points coincide.
        tangents[0] = first_long(s.b[1] - s.b[0], s.b[2] - s.b[0], s.b[3] - s.b[0]);
        tangents[n] = first_long(s.b[3] - s.b[2], s.b[3] - s.b[1], s.b[3] - s.b[0]);
    }
    subdivide_between(s, 0, n, points, tangents);
}

int32_t flatten_segment(bool force, int32_t n, const control_point_class& start,
                        const control_point_class& end, vec3* points, vec3* tangents)
{
    // With force, straight segments are also divided into n intervals.
    if (force || is_curved(start, end)) {
        if (!is_valid_interval_count(n))
            bad_interval_count();
        // A null points gives the count only.
        if (points)
            subdivide_segment(n, bezier_segment(start, end), points, tangents);
        return n;
    }
    if (points) {
        points[0] = start.anchor_point;
        points[1] = end.anchor_point;
        if (tangents)
            tangents[0] = tangents[1] = end.anchor_point - start.anchor_point;
    }
    // The return is intervals, not points: a caller advancing by it overwrites each shared end
    // with the next segment's start.
    return 1;
}

int32_t flattened_point_count(bool force, const control_point_list& points, int32_t n, bool closed)
{
    int32_t count = points.count();
    if (count < 2)
        return count;
    // The count starts at 1 for the first point, and each segment adds its intervals: 3 curved
    // points, open, with n = 4 give 1 + 4 + 4 = 9.
    int64_t total = 1;
    for (int32_t i = 0; i + 1 < count; ++i)
        total += flatten_segment(force, n, points[i], points[i + 1], nullptr, nullptr);
    if (closed)
        total += flatten_segment(force, n, points[count - 1], points[0], nullptr, nullptr) - 1;
    // Millions of points at level 9 would wrap a 32-bit count (and the
    // buffer sized from it); the caller adds one more point.
    if (total >= INT32_MAX)
        throw std::bad_alloc();
    return static_cast<int32_t>(total);
}

control_point_list skinned_control_points(const control_point_list& points, const line_class* line)
{
    control_point_list out;
    // The joints' blend is brought back into the line's space by the inverse of its world matrix.
    mat4 back = line ? shape_world_matrix(line).inverse() : mat4();
    for (const control_point_class& p : points) {
        control_point_class q = p.geometry_copy();
        // Points not bound outside are copied unchanged.
        if (p.skin_bindings.binds_outside())
            q.transform(p.skin_bindings.blend_transform(mat4()).product(back));
        out.append(q);
    }
    // Closure and the extra word carry over, so the copy flattens as the original does.
    out.set_closed(points.closed());
    out.set_extra_word(points.extra_word());
    return out;
}

static void flatten_points(polyline& out, const control_point_list& points, bool force, bool closed,
                           int32_t level);

void flatten_line(polyline& out, const line_class* line, const control_point_list& points, bool force,
                  bool closed, int32_t level)
{
    // A nonzero extra word, or no bindings, flattens the stored points directly.
    if (points.extra_word() == 0 && points.has_skin_bindings()) {
        control_point_list skinned = skinned_control_points(points, line);
        flatten_points(out, skinned, force, closed, level);
    } else {
        flatten_points(out, points, force, closed, level);
    }
}

static void flatten_points(polyline& out, const control_point_list& points, bool force, bool closed,
                           int32_t level)
{
    int32_t count = points.count();
    if (count == 0) {
        out.resize(0);
        return;
    }
    // A negative level, or a line with no handles and no force, gives the anchors only.
    if (level >= 0 && (force || has_any_handles(points))) {
        int32_t n = intervals_for_level(level);
        if (count == 1) {
            out.resize(1);
            out.data()[0] = points[0].anchor_point;
            return;
        }
        // The extra slot is for the last segment's end: closed, 3 points and n = 4 write indices
        // 0..12 (13 points), and the count is then set to 12.
        out.resize(flattened_point_count(force, points, n, closed) + 1);
        vec3* data = out.data();
        int32_t written = 0;
        for (int32_t i = 0; i + 1 < count; ++i)
            written += flatten_segment(force, n, points[i], points[i + 1], data + written, nullptr);
        if (closed)
            written += flatten_segment(force, n, points[count - 1], points[0], data + written, nullptr);
        // A closed line drops the repeated start point; an open line keeps the final end, giving 9
        // for the open example.
        out.count = closed ? written : written + 1;
        return;
    }
    out.resize(count);
    vec3* data = out.data();
    for (int32_t i = 0; i < count; ++i)
        data[i] = points[i].anchor_point;
}

// x = 1 on an open 5-point line gives f = 4, so index 4 and t = 0, and the result is the last
// anchor by way of the wrap segment.
vec3 point_along_line(float x, const control_point_list& points, bool closed)
{
    int32_t count = points.count();
    if (count == 0)
        return vec3(0, 0, 0);
    // A closed line has one more segment, from the last point back to the first.
    int32_t segments = closed ? count : count - 1;
    float f = static_cast<float>(segments) * x;
    // An undefined or infinite fraction (a damaged joint value) is the start.
    if (!std::isfinite(f))
        f = 0.0f;
    float k = std::floor(f);
    float t = f - k;
    // A fraction outside 0..1 would index outside the list; wrapped while a
    // float, since k may be beyond what an int holds.
    float wrapped = std::fmod(k, static_cast<float>(count));
    // fmod keeps the sign of k, so a negative k is moved up by count: -1 with 5 points gives 4.
    if (wrapped < 0.0f)
        wrapped += static_cast<float>(count);
    // The min catches a wrapped value that rounds up to count.
    int32_t index = std::min(static_cast<int32_t>(wrapped), count - 1);
    return segment_point(t, bezier_segment(points[index], points[(index + 1) % count]));
}

// ---- Runs of records

run_record_list::~run_record_list()
{
    // The list owns its sized block; copying is deleted, so the block is freed exactly once.
    block_free(items_);
}

int32_t run_record_list::capacity() const
{
    // The capacity is read back from the block's size, not stored.
    return static_cast<int32_t>(block_size(items_) / sizeof(run_record));
}

int32_t run_record_list::append(int32_t n)
{
    // A negative n appends nothing and returns the current count.
    if (n < 0)
        n = 0;
    int32_t first = count_;
    int32_t capacity_now = capacity();
    if (count_ + n > capacity_now) {
        // In bulk mode a small request grows the block by 50 records, otherwise by exactly n; both
        // are added to the capacity, not the count. With capacity 10, count 8 and n = 5, the block
        // gets 60 or 15 slots.
        int32_t step = (grow_ && n < 50) ? 50 : n;
        items_ = static_cast<run_record*>(
            block_resize(items_, sizeof(run_record) * static_cast<size_t>(capacity_now + step)));
    }
    // run_length stays 0 here; the caller sets it on each run's first record.
    for (int32_t i = 0; i < n; ++i) {
        run_record& r = items_[first + i];
        r.run_length = 0;
        r.curved = 0;
        r.position = vec3(0, 0, 0);
        r.tangent = vec3(0, 0, 0);
    }
    count_ += n;
    return first;
}

void flatten_line_runs(run_record_list& records, int32_t level, const control_point_list& points, bool closed,
                       const mat4* matrix)
{
    int32_t count = points.count();
    if (count == 0)
        return;
    int32_t n = intervals_for_level(level);
    // The stack buffers fit the largest segment, 513 points.
    vec3 positions[max_segment_intervals + 1];
    vec3 tangents[max_segment_intervals + 1];
    int32_t segments = closed ? count : count - 1;
    for (int32_t i = 0; i < segments; ++i) {
        // Copies, so that the matrix leaves the list unchanged.
        control_point_class start = points[i].geometry_copy();
        control_point_class end = points[(i + 1) % count].geometry_copy();
        if (matrix) {
            start.transform(*matrix);
            end.transform(*matrix);
        }
        // Never forced: a straight segment gives a run of 2 records.
        int32_t intervals = flatten_segment(false, n, start, end, positions, tangents);
        bool curved = is_curved(start, end);
        // Each segment gets its own run with both ends, so a point shared by neighbours appears
        // twice, unlike in flatten_points.
        int32_t first = records.append(intervals + 1);
        for (int32_t k = 0; k <= intervals; ++k) {
            run_record& r = records[first + k];
            r.curved = curved ? 1 : 0;
            r.position = positions[k];
            r.tangent = tangents[k];
        }
        // The run's first record holds its length: a curved segment at level 3 gives 9.
        records[first].run_length = intervals + 1;
    }
}
