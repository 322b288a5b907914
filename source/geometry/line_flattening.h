#pragma once
// Turning lines of Bezier segments into polylines: 2^level intervals per curved
// segment, one per straight segment, and the closing segment of closed lines.

#include <cstdint>

#include "foundation/small_array_template.h"
#include "foundation/vec3.h"
#include "geometry/cubic_segment.h"

class control_point_class;
class control_point_list;
class line_class;
struct mat4;

using polyline = small_array_template<vec3, 4>;

// Most intervals a segment is ever divided into, and the level that gives them.
constexpr int32_t max_segment_intervals = 512;
constexpr int32_t max_subdivision_level = 9;

// 2^level; a level outside 0..9 throws 414 (the buffers hold at most 513 points).
int32_t intervals_for_level(int32_t level);

// n + 1 points (and tangents when asked) of a segment divided into n intervals;
// n must be a power of two from 1 to 512, else 414.
void subdivide_segment(int32_t n, const cubic_segment& segment, vec3* points, vec3* tangents);
// The intervals of one segment: n when forced or curved, else 1.
int32_t flatten_segment(bool force, int32_t n, const control_point_class& start,
                        const control_point_class& end, vec3* points, vec3* tangents);
int32_t flattened_point_count(bool force, const control_point_list& points, int32_t n, bool closed);
// Skin-bound points are flattened where the joints put them, unless the list's
// extra word says to use the rest pose.
void flatten_line(polyline& out, const line_class* line, const control_point_list& points, bool force,
                  bool closed, int32_t level);
// A copy with every skin-bound point carried by its joints, in the line's space.
control_point_list skinned_control_points(const control_point_list& points, const line_class* line);
// The point at fraction x of a line, uniform in segment index.
vec3 point_along_line(float x, const control_point_list& points, bool closed);

// One polyline point in the converters' form.
struct run_record {
    int32_t run_length;  // on a run's first record the records in the run, else 0
    uint8_t curved;
    vec3 position;
    vec3 tangent;  // not normalised
};

class run_record_list {
public:
    run_record_list() = default;
    explicit run_record_list(bool bulk) : grow_(bulk ? 1 : 0) {}
    run_record_list(const run_record_list&) = delete;
    run_record_list& operator=(const run_record_list&) = delete;
    ~run_record_list();

    int32_t count() const { return count_; }
    int32_t capacity() const;
    run_record& operator[](int32_t index) { return items_[index]; }
    const run_record& operator[](int32_t index) const { return items_[index]; }
    // Appends n cleared records; gives the index of the first.
    int32_t append(int32_t n);

private:
    int32_t count_ = 0;
    uint8_t grow_ = 0;
    run_record* items_ = nullptr;  // a sized block
};

void flatten_line_runs(run_record_list& records, int32_t level, const control_point_list& points, bool closed,
                       const mat4* matrix);
