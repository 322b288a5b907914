/*
 * Reads the Bezier control points of line segments from control points. segment_handle picks the
 * anchor or a handle by handle kind, and the four wrappers choose the ordinary or the lateral pair
 * and the end of the segment. bezier_segment assembles B0..B3 from the start point's out handle
 * and the end point's in handle.
 */
#include "geometry/cubic_segment.h"

#include "foundation/errors.h"
#include "scene/control_point_class.h"

namespace {

// The handle of the point toward the segment; a bad kind throws 414 at the given line.
bool segment_handle(const control_point_class& point, int32_t kind, const vec3& handle, int32_t error_line,
                    vec3* out)
{
    // The kind is passed in: the lateral wrappers give lateral_kind, not handle_kind.
    switch (kind) {
    case handle_kind_none:
        // A null out lets callers only ask whether this end is curved.
        if (out)
            *out = point.anchor_point;
        // Without handles the inner control point sits on the anchor.
        return false;
    case handle_kind_independent:
    case handle_kind_linked:
        if (out)
            *out = handle;
        // A handle lying exactly on its anchor counts as not curved.
        return handle != point.anchor_point;
    }
    // Only kinds that fall out of the switch reach the throw.
    throw zolve_error(414, "PATCH", error_line);
}

}  // namespace

bool segment_start_handle(const control_point_class& point, vec3* out)
{
    // The line number tells a start-side failure (1194) from an end-side one (1208); the lateral
    // wrappers reuse the same two.
    return segment_handle(point, point.handle_kind, point.out_handle_point, 1194, out);
}

bool segment_end_handle(const control_point_class& point, vec3* out)
{
    return segment_handle(point, point.handle_kind, point.in_handle_point, 1208, out);
}

bool lateral_start_handle(const control_point_class& point, vec3* out)
{
    return segment_handle(point, point.lateral_kind, point.lateral_out_handle_point, 1194, out);
}

bool lateral_end_handle(const control_point_class& point, vec3* out)
{
    return segment_handle(point, point.lateral_kind, point.lateral_in_handle_point, 1208, out);
}

cubic_segment bezier_segment(const control_point_class& start, const control_point_class& end)
{
    cubic_segment s;
    s.b[0] = start.anchor_point;
    // The flags are ignored here; only the written points matter.
    segment_start_handle(start, &s.b[1]);
    segment_end_handle(end, &s.b[2]);
    s.b[3] = end.anchor_point;
    return s;
}
