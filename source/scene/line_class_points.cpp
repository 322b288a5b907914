// The line kind's own operations on its control points.

#include "scene/line_class.h"

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "geometry/bevel_edge.h"
#include "geometry/cubic_segment.h"
#include "geometry/line_smoothing.h"
#include "scene/figure_class.h"
#include "scene/next_joint_part.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/world_matrices.h"

#include <cmath>

namespace {

// Sets one handle of a pair to a value that keeps the curve, keeping a linked pair linked.
void place_handle(control_point_class& p, vec3& handle, const vec3& value)
{
    // When the handle kind has no handles, a value equal to the anchor changes nothing and the
    // point stays without handles; any other value first switches the point to independent handles
    // and is then stored.
    if (!::has_handles(p.handle_kind)) {
        if (value == p.anchor_point)
            return;
        p.set_handle_kind(handle_kind_independent);
    }
    handle = value;
}

}  // namespace

control_point_class& line_class::checked_point(int32_t index)
{
    // Both overloads throw the index error for a negative index or one at or past the count, so on
    // an empty line every index throws.
    if (index < 0 || index >= control_points.count())
        throw_index_error("line_class_points", __LINE__);
    return control_points[index];
}

const control_point_class& line_class::checked_point(int32_t index) const
{
    if (index < 0 || index >= control_points.count())
        throw_index_error("line_class_points", __LINE__);
    return control_points[index];
}

int32_t line_class::number_of_control_points() const
{
    return control_points.count();
}

void line_class::set_anchor_point(int32_t index, const vec3& v)
{
    checked_point(index).anchor_point = v;
    // Moving an anchor drops the display cache, while set_linked and set_lateral_linked below only
    // mark the line modified.
    invalidate_display_cache();
}

void line_class::get_anchor_point(int32_t index, vec3& out) const
{
    out = checked_point(index).anchor_point;
}

void line_class::set_in_handle(int32_t index, const vec3& v)
{
    checked_point(index).set_in_handle(v);
    invalidate_display_cache();
}

void line_class::get_in_handle(int32_t index, vec3& out) const
{
    out = checked_point(index).in_handle();
}

void line_class::set_out_handle(int32_t index, const vec3& v)
{
    checked_point(index).set_out_handle(v);
    invalidate_display_cache();
}

void line_class::get_out_handle(int32_t index, vec3& out) const
{
    out = checked_point(index).out_handle();
}

void line_class::set_linked(int32_t index, bool linked)
{
    checked_point(index).set_linked(linked);
    set_modified();
}

bool line_class::is_linked(int32_t index) const
{
    return checked_point(index).is_linked();
}

void line_class::set_lateral_in_handle(int32_t index, const vec3& v)
{
    checked_point(index).set_lateral_in_handle(v);
    invalidate_display_cache();
}

void line_class::get_lateral_in_handle(int32_t index, vec3& out) const
{
    out = checked_point(index).lateral_in_handle();
}

void line_class::set_lateral_out_handle(int32_t index, const vec3& v)
{
    checked_point(index).set_lateral_out_handle(v);
    invalidate_display_cache();
}

void line_class::get_lateral_out_handle(int32_t index, vec3& out) const
{
    out = checked_point(index).lateral_out_handle();
}

void line_class::set_lateral_linked(int32_t index, bool linked)
{
    checked_point(index).set_lateral_linked(linked);
    set_modified();
}

bool line_class::is_lateral_linked(int32_t index) const
{
    return checked_point(index).lateral_is_linked();
}

void line_class::set_closed(bool closed)
{
    // Closing adds a segment from the last point back to point 0: four points give three segments
    // when open and four when closed.
    control_points.set_closed(closed);
    invalidate_display_cache();
}

bool line_class::is_closed() const
{
    return control_points.closed();
}

void line_class::set_hole(bool is_hole)
{
    hole = is_hole ? 1 : 0;
    invalidate_display_cache();
}

bool line_class::is_hole() const
{
    return hole != 0;
}

int32_t line_class::number_of_selected_control_points() const
{
    int32_t count = 0;
    for (const control_point_class& p : control_points)
        count += p.selected ? 1 : 0;
    return count;
}

int32_t line_class::first_selected_control_point()
{
    // Resets the cursor that next_selected_control_point advances, and returns the lowest selected
    // index, or -1 when none is selected.
    selection_cursor = 0;
    for (int32_t i = 0; i < control_points.count(); ++i)
        if (control_points[i].selected)
            return i;
    return -1;
}

int32_t line_class::next_selected_control_point()
{
    // Each call rescans the list for the selected point that has cursor + 1 selected points before
    // it, then moves the cursor on, even when it returns -1. With points 2, 5 and 7 selected,
    // first gives 2 and the next calls give 5, 7, then -1.
    int32_t n = selection_cursor;
    selection_cursor = n + 1;
    int32_t before = 0;
    for (int32_t i = 0; i < control_points.count(); ++i) {
        if (!control_points[i].selected)
            continue;
        if (before == n + 1)
            return i;
        ++before;
    }
    return -1;
}

void line_class::select_all_control_points()
{
    for (control_point_class& p : control_points)
        p.selected = 1;
    // Selection changes refresh the views rather than dropping the display cache.
    refresh_views();
}

void line_class::deselect_all_control_points()
{
    for (control_point_class& p : control_points)
        p.selected = 0;
    refresh_views();
}

void line_class::select_control_point(int32_t index)
{
    // An index outside the list selects nothing but still refreshes the views; this call never
    // clears a selection.
    if (index >= 0 && index < control_points.count())
        control_points[index].selected = 1;
    refresh_views();
}

void line_class::set_skip_joint(int32_t n)
{
    if (n < 0)
        throw zolve_error(414, "line_class_points", __LINE__, 0, "Skip joint value is negative!");
    skip_joint = n;
    // skip_joint is stored before the search, so it stays set even when no joint is met and the
    // points are left alone.
    bool met_any = false;
    part_class* joint = joint_part_up_chain(parent(), n, &met_any);
    if (!met_any)
        return;
    // When a joint part was met but none was returned, the figure's root part is used, if there is
    // a figure.
    if (!joint && figure)
        joint = figure->root_part.get();
    if (!joint)
        return;
    // Each point is rebound wholly, with weight 1, to that joint and carried by the chain matrix
    // between the line and the joint, so its earlier bindings are lost.
    mat4 to_joint = parent_chain_matrix(this, joint, false, true);
    for (control_point_class& p : control_points) {
        p.skin_bindings.clear();
        p.skin_bindings.append(joint, 1.0f);
        p.transform(to_joint);
    }
}

void line_class::reverse()
{
    control_points.reverse();
    invalidate_display_cache();
}

void line_class::insert_control_point_at(float x)
{
    int32_t count = control_points.count();
    // The negated test also turns away NaN; fewer than two points have no segment to split.
    if (!(x >= 0) || count < 2)
        return;
    float whole = std::trunc(x);
    // Four open points have three segments, so x = 2.5 gives k = 2 and t = 0.5 while x = 3 is past
    // the end; closed, x = 3.25 splits the segment from point 3 back to point 0.
    int32_t segments = control_points.closed() ? count : count - 1;
    if (whole >= static_cast<float>(segments))
        return;
    int32_t k = static_cast<int32_t>(whole);
    float t = x - whole;
    int32_t next = (k + 1) % count;
    control_point_class& a = control_points[k];
    control_point_class& b = control_points[next];
    // With neither inner handle the segment is straight, so a point interpolated between the
    // anchors at t keeps it straight.
    if (!a.has_out_handle() && !b.has_in_handle()) {
        // A straight segment stays straight: a plain point on it.
        control_point_class inserted(lerp_point(a.anchor_point, b.anchor_point, t));
        // Lateral handles are carried as offsets from their anchors, interpolated at t and added
        // to the new anchor.
        if (::has_handles(a.lateral_kind) || ::has_handles(b.lateral_kind)) {
            inserted.set_lateral_kind(handle_kind_independent);
            inserted.lateral_in_handle_point =
                inserted.anchor_point +
                lerp_point(a.lateral_in_handle() - a.anchor_point, b.lateral_in_handle() - b.anchor_point, t);
            inserted.lateral_out_handle_point =
                inserted.anchor_point + lerp_point(a.lateral_out_handle() - a.anchor_point,
                                                   b.lateral_out_handle() - b.anchor_point, t);
        }
        control_points.insert(k + 1, inserted);
        invalidate_display_cache();
        return;
    }
    vec3 p0 = a.anchor_point, p3 = b.anchor_point;
    cubic_segment left, right;
    // The split at t gives two segments sharing the new point middle; p01 and p23 become the
    // neighbours' inner handles, and p012 and p123 the new point's handles.
    split_segment(t, {{p0, a.out_handle(), b.in_handle(), p3}}, left, right);
    vec3 p01 = left.b[1], p012 = left.b[2], middle = left.b[3], p123 = right.b[1], p23 = right.b[2];

    control_point_class inserted(middle);
    // p012, middle and p123 are collinear by the construction, so the pair is linked; when both
    // handles fall on middle the point is left as constructed from middle.
    if (p012 != middle || p123 != middle) {
        inserted.set_handle_kind(handle_kind_linked);
        inserted.in_handle_point = p012;
        inserted.out_handle_point = p123;
    }
    if (::has_handles(a.lateral_kind) || ::has_handles(b.lateral_kind)) {
        inserted.set_lateral_kind(handle_kind_independent);
        inserted.lateral_in_handle_point =
            middle + lerp_point(a.lateral_in_handle() - p0, b.lateral_in_handle() - p3, t);
        inserted.lateral_out_handle_point =
            middle + lerp_point(a.lateral_out_handle() - p0, b.lateral_out_handle() - p3, t);
    }
    // The neighbours are changed only after every value has been taken from them, and before the
    // insert, while they still sit at k and next.
    place_handle(a, a.out_handle_point, p01);
    place_handle(b, b.in_handle_point, p23);
    control_points.insert(k + 1, inserted);
    invalidate_display_cache();
}

int32_t line_class::remove_control_point(int32_t index)
{
    // An index outside the list returns 0 without throwing; removing the last point also returns
    // 0, so 0 alone does not tell the two cases apart.
    if (index < 0 || index >= control_points.count())
        return 0;
    control_points.remove(index);
    invalidate_display_cache();
    return control_points.count();
}

void line_class::smooth_control_points(int32_t n, const int32_t* indices)
{
    iron_line(*this, line_point_filter{false, n, indices});
    invalidate_display_cache();
}

void line_class::auto_handles(int32_t n, const int32_t* indices)
{
    smooth_line(*this, line_point_filter{false, n, indices});
    invalidate_display_cache();
}

void line_class::round_edge(float radius)
{
    // Round and bevel share one routine, told apart by its second argument.
    bevel_line_edge(this, true, radius);
}

void line_class::bevel_edge(float radius)
{
    bevel_line_edge(this, false, radius);
}

void line_class::clear_handles(int32_t n, const int32_t* indices)
{
    // n < 0 strips the handle kind of every point; otherwise each listed index is checked in
    // order, so a bad one throws after earlier points were already cleared and before the cache is
    // dropped. Only the kind changes: handle positions and the lateral kind are kept.
    if (n < 0) {
        for (control_point_class& p : control_points)
            p.handle_kind = handle_kind_none;
    } else {
        for (int32_t i = 0; i < n; ++i)
            checked_point(indices[i]).handle_kind = handle_kind_none;
    }
    invalidate_display_cache();
}

void line_class::collapse_control_points()
{
    control_points.collapse_to_centre();
    invalidate_display_cache();
}

float line_class::get_area_light_intensity() const
{
    return area_light_intensity;
}

void line_class::set_area_light_intensity(float intensity)
{
    // A value above 0 is what makes has_line_parameter report the line as an area light.
    area_light_intensity = intensity;
    invalidate_display_cache();
}

float line_class::get_area_light_specular() const
{
    return area_light_specular;
}

void line_class::set_area_light_specular(float specular)
{
    area_light_specular = specular;
    invalidate_display_cache();
}

bool line_class::is_area_light_visible() const
{
    return area_light_visible != 0;
}

void line_class::set_area_light_visible(bool visible)
{
    area_light_visible = visible ? 1 : 0;
    invalidate_display_cache();
}

bool line_class::has_in_handle(int32_t index) const
{
    return checked_point(index).has_in_handle();
}

bool line_class::has_out_handle(int32_t index) const
{
    return checked_point(index).has_out_handle();
}

bool line_class::has_lateral_in_handle(int32_t index) const
{
    return checked_point(index).has_lateral_in_handle();
}

bool line_class::has_lateral_out_handle(int32_t index) const
{
    return checked_point(index).has_lateral_out_handle();
}

void line_class::remove_in_handle(int32_t index)
{
    checked_point(index).retract_in_handle();
    invalidate_display_cache();
}

void line_class::remove_out_handle(int32_t index)
{
    checked_point(index).retract_out_handle();
    invalidate_display_cache();
}

void line_class::remove_lateral_in_handle(int32_t index)
{
    checked_point(index).retract_lateral_in_handle();
    invalidate_display_cache();
}

void line_class::remove_lateral_out_handle(int32_t index)
{
    checked_point(index).retract_lateral_out_handle();
    invalidate_display_cache();
}
