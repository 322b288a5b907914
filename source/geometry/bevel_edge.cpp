/*
 * Doubles a line of a surface part and pulls the two copies apart. Neighbours are found among the
 * line's siblings, the edge is checked for lateral handles, then the line is cloned after itself,
 * the original moves toward the previous line and the clone toward the next, each in view space,
 * and the part's display cache is invalidated last. The order previous, line, clone, next rests on
 * insert_after placing the clone right behind the line.
 */
#include "geometry/bevel_edge.h"

#include <algorithm>
#include <cmath>

#include "foundation/bounding_box.h"
#include "foundation/mat4.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/world_matrices.h"

namespace {

// The handle factor of a cubic quarter circle.
constexpr float quarter_circle_handle = 0.5522850f;
// Squared so the test compares with a squared length and needs no root.
constexpr float lateral_handle_tolerance_squared = 0.0002f * 0.0002f;

line_class* neighbour_line(line_class* line, bool forward, bool closed)
{
    shape_class* s = forward ? line->next_sibling() : line->previous_sibling();
    // The sentinel is the ring head: an open part ends there, a closed one wraps past it.
    if (s && s->kind() == shape_kind_sentinel) {
        if (!closed)
            return nullptr;
        s = forward ? s->next_sibling() : s->previous_sibling();
    }
    // A line cannot be cut against itself (a closed part with one line).
    if (!s || s == line || !s->is_line())
        return nullptr;
    return static_cast<line_class*>(s);
}

}  // namespace

bool bevel_neighbours(line_class* line, line_class** previous, line_class** next)
{
    shape_class* parent = line ? line->parent() : nullptr;
    if (!parent || !parent->is_surface_part())
        return false;
    bool closed = as_part(parent)->surface_closed != 0;
    *previous = neighbour_line(line, false, closed);
    *next = neighbour_line(line, true, closed);
    return *previous && *next;
}

// Points are paired by index up to the shorter list; the line's own points must have no lateral
// handles, and the neighbour's handle on the facing side must lie on its anchor.
bool edge_is_bevelable(const line_class* line, const line_class* neighbour, int32_t side)
{
    int32_t n = std::min(line->control_points.count(), neighbour->control_points.count());
    for (int32_t i = 0; i < n; ++i) {
        if (line->control_points[i].lateral_kind != handle_kind_none)
            return false;
        const control_point_class& other = neighbour->control_points[i];
        if (!has_handles(other.lateral_kind))
            continue;
        vec3 facing = side == 0 ? other.lateral_out_handle_point : other.lateral_in_handle_point;
        vec3 d = facing - other.anchor_point;
        if (vec3_length_squared(d) > lateral_handle_tolerance_squared)
            return false;
    }
    return true;
}

bool line_edge_is_bevelable(line_class* line)
{
    line_class* previous = nullptr;
    line_class* next = nullptr;
    return bevel_neighbours(line, &previous, &next) && edge_is_bevelable(line, previous, 0) &&
           edge_is_bevelable(line, next, 1);
}

void move_line_toward(line_class* line, const line_class* neighbour, float radius, bool round, int32_t side)
{
    const int32_t n = std::min(line->control_points.count(), neighbour->control_points.count());
    const mat4 view = shape_view_matrix(line);
    const mat4 inverse_view = view.inverse();
    bounding_box box;
    for (int32_t i = 0; i < n; ++i) {
        box.include(transform_point(line->control_points[i].anchor_point, view));
        box.include(transform_point(neighbour->control_points[i].anchor_point, view));
    }
    vec3 extent = box.maximum - box.minimum;
    // A tolerance scaled to the size in view space: an extent sum of 1000 gives 0.01.
    const float eps = 0.00001f * (extent.x + extent.y + extent.z);
    const double factor = line->figure ? line->figure->units_per_millimetre() : 1.0;
    const float r = static_cast<float>(radius / factor);
    for (int32_t i = 0; i < n; ++i) {
        // Transformed in place: copies of points with their bindings cost more than the arithmetic.
        control_point_class p = line->control_points[i].geometry_copy();
        p.transform(view);
        const vec3 q = transform_point(neighbour->control_points[i].anchor_point, view);
        vec3 h = q - p.anchor_point;
        float length = vec3_length(h);
        // A point lying on its neighbour's has no direction to move in and stays.
        if (!(length > eps))
            continue;
        vec3 unit = h * (1.0f / length);
        p.translate(unit * r);
        if (round) {
            // The handle sits 0.552 r back toward the old position, the cubic quarter-circle
            // factor.
            vec3 handle = p.anchor_point - unit * (quarter_circle_handle * r);
            p.set_lateral_kind(handle_kind_independent);
            // In bevel_line the original line takes side 1 and sets its out handle, the clone
            // takes side 0 and sets its in handle, so both face the gap between them.
            if (side == 1)
                p.lateral_out_handle_point = handle;
            else
                p.lateral_in_handle_point = handle;
        }
        p.transform(inverse_view);
        line->control_points[i].take_position_and_handles(p, true);
    }
}

void bevel_line(line_class* line, bool round, float radius)
{
    line_class* previous = nullptr;
    line_class* next = nullptr;
    if (!bevel_neighbours(line, &previous, &next))
        return;
    shape_class* copy = line->clone();
    copy->insert_after(line);
    move_line_toward(line, previous, radius, round, 1);
    move_line_toward(static_cast<line_class*>(copy), next, radius, round, 0);
}

bool bevel_line_edge(line_class* line, bool round, float radius)
{
    if (!line_edge_is_bevelable(line))
        return false;
    bevel_line(line, round, radius);
    line->parent()->invalidate_display_cache();
    return true;
}
