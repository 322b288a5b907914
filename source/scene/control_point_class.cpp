/*
 * Keeps a curve point with an anchor and two handle pairs, the main and the lateral, each with its
 * own kind: none, independent, linked or no points. The anonymous helpers hold the rules of one
 * pair and are called once for each pair. For a pair without handles, the queries such as
 * in_handle give the anchor rather than the stored handle points, and transform and scaled leave
 * those points as they are. point_count and point_at number the anchor first and then only the
 * handles that the kinds give.
 */
#include "scene/control_point_class.h"

#include "geometry/mesh_vertex.h"

#include "foundation/errors.h"
#include "foundation/mat4.h"

#include <utility>

namespace {

// The rules of one handle pair, shared by the main and the lateral pair.
int32_t set_pair_kind(int32_t& kind, vec3& in, vec3& out, const vec3& position, int32_t new_kind)
{
    // Handles appear at the anchor when a pair gains them, so a new pair starts retracted; a pair
    // that already had handles keeps its points. The result is the old kind when that was linked,
    // else the new one: going from linked to independent gives linked.
    int32_t old_kind = kind;
    if (!has_handles(old_kind) && has_handles(new_kind)) {
        in = position;
        out = position;
    }
    kind = new_kind;
    return old_kind == handle_kind_linked ? old_kind : new_kind;
}

void retract_pair_handle(int32_t& kind, vec3& handle, const vec3& partner, const vec3& position)
{
    if (!has_handles(kind))
        return;
    // The handle collapses onto the anchor; when its partner already sits there too, the pair
    // loses its handles.
    handle = position;
    if (partner == position)
        kind = handle_kind_none;
}

void update_pair_linked(int32_t& kind, const vec3& in, const vec3& out, const vec3& position)
{
    // A pair switches between independent and linked as its two handles come into or leave a line
    // through the anchor; a pair of any other kind is not changed.
    if (kind == handle_kind_independent && nearly_collinear(in - position, out - position))
        kind = handle_kind_linked;
    else if (kind == handle_kind_linked && !nearly_collinear(in - position, out - position))
        kind = handle_kind_independent;
}

}  // namespace

control_point_class::control_point_class(const vec3& position)
    : anchor_point(position), in_handle_point(position), out_handle_point(position),
      lateral_in_handle_point(position), lateral_out_handle_point(position)
{}

// Copies every field, the skin bindings through copy_taking_stored_paths.
control_point_class::control_point_class(const control_point_class& other)
    : anchor_point(other.anchor_point), handle_kind(other.handle_kind),
      in_handle_point(other.in_handle_point), out_handle_point(other.out_handle_point),
      lateral_kind(other.lateral_kind), lateral_in_handle_point(other.lateral_in_handle_point),
      lateral_out_handle_point(other.lateral_out_handle_point), selected(other.selected), mark(other.mark),
      skin_bindings(other.skin_bindings.copy_taking_stored_paths()), rest_pose_depth(other.rest_pose_depth)
{}

control_point_class& control_point_class::operator=(const control_point_class& other)
{
    if (this == &other)
        return *this;
    // The bindings are copied before any field changes, so a copy that throws leaves this point as
    // it was.
    skin_binding_list bindings = other.skin_bindings.copy_taking_stored_paths();
    anchor_point = other.anchor_point;
    handle_kind = other.handle_kind;
    in_handle_point = other.in_handle_point;
    out_handle_point = other.out_handle_point;
    lateral_kind = other.lateral_kind;
    lateral_in_handle_point = other.lateral_in_handle_point;
    lateral_out_handle_point = other.lateral_out_handle_point;
    selected = other.selected;
    mark = other.mark;
    skin_bindings = std::move(bindings);
    rest_pose_depth = other.rest_pose_depth;
    return *this;
}

control_point_class control_point_class::move_construct(control_point_class& other)
{
    // Built with the copy constructor, so other keeps all of its fields.
    return control_point_class(other);
}

void control_point_class::assign(control_point_class& other)
{
    *this = other;
}

void control_point_class::assign_keeping_handles(const control_point_class& other)
{
    // Keeps this point's anchor and main pair and takes every other field from other, including
    // the lateral pair, selection, mark and bindings.
    vec3 position = anchor_point;
    int32_t kind = handle_kind;
    vec3 in = in_handle_point, out = out_handle_point;
    *this = other;
    anchor_point = position;
    handle_kind = kind;
    in_handle_point = in;
    out_handle_point = out;
}

void control_point_class::take_position_and_handles(const control_point_class& other, bool lateral)
{
    // When the lateral pair is not taken, its handles move by the anchor's shift to keep their
    // offset: an anchor moved from (0,0,0) to (1,0,0) moves a lateral handle at (0,1,0) to
    // (1,1,0).
    vec3 delta = other.anchor_point - anchor_point;
    anchor_point = other.anchor_point;
    handle_kind = other.handle_kind;
    in_handle_point = other.in_handle_point;
    out_handle_point = other.out_handle_point;
    if (lateral) {
        lateral_kind = other.lateral_kind;
        lateral_in_handle_point = other.lateral_in_handle_point;
        lateral_out_handle_point = other.lateral_out_handle_point;
    } else if (has_handles(lateral_kind)) {
        lateral_in_handle_point += delta;
        lateral_out_handle_point += delta;
    }
}

control_point_class control_point_class::geometry_copy() const
{
    // Copies only the anchor, kinds and handle points; selection, mark, skin bindings and
    // rest-pose depth are left as the constructor sets them.
    control_point_class copy(anchor_point);
    copy.handle_kind = handle_kind;
    copy.in_handle_point = in_handle_point;
    copy.out_handle_point = out_handle_point;
    copy.lateral_kind = lateral_kind;
    copy.lateral_in_handle_point = lateral_in_handle_point;
    copy.lateral_out_handle_point = lateral_out_handle_point;
    return copy;
}

control_point_class control_point_class::transformed(const mat4& matrix) const
{
    control_point_class copy(*this);
    copy.transform(matrix);
    return copy;
}

void control_point_class::transform(const mat4& matrix)
{
    // Handles are transformed only for pairs with handles; the stored points of the other pairs
    // are left, since the queries give the anchor for them.
    anchor_point = transform_point(anchor_point, matrix);
    if (has_handles(handle_kind)) {
        in_handle_point = transform_point(in_handle_point, matrix);
        out_handle_point = transform_point(out_handle_point, matrix);
    }
    if (has_handles(lateral_kind)) {
        lateral_in_handle_point = transform_point(lateral_in_handle_point, matrix);
        lateral_out_handle_point = transform_point(lateral_out_handle_point, matrix);
    }
}

control_point_class control_point_class::scaled(float s) const
{
    control_point_class copy(*this);
    // Every coordinate is multiplied by s about the origin; pairs without handles keep their
    // stored points.
    copy.anchor_point = anchor_point * s;
    if (has_handles(handle_kind)) {
        copy.in_handle_point = in_handle_point * s;
        copy.out_handle_point = out_handle_point * s;
    }
    if (has_handles(lateral_kind)) {
        copy.lateral_in_handle_point = lateral_in_handle_point * s;
        copy.lateral_out_handle_point = lateral_out_handle_point * s;
    }
    return copy;
}

control_point_class control_point_class::sum(const control_point_class& other) const
{
    // The handles are summed through the queries, so a pair without handles adds its anchor.
    control_point_class result(anchor_point + other.anchor_point);
    result.in_handle_point = in_handle() + other.in_handle();
    result.out_handle_point = out_handle() + other.out_handle();
    result.lateral_in_handle_point = lateral_in_handle() + other.lateral_in_handle();
    result.lateral_out_handle_point = lateral_out_handle() + other.lateral_out_handle();
    result.handle_kind = combine_handle_kinds(handle_kind, other.handle_kind);
    result.lateral_kind = combine_handle_kinds(lateral_kind, other.lateral_kind);
    return result;
}

void control_point_class::translate(const vec3& v)
{
    anchor_point += v;
    // The test is against none rather than has_handles, so the handle points of every other kind
    // move.
    if (handle_kind != handle_kind_none) {
        in_handle_point += v;
        out_handle_point += v;
    }
    if (lateral_kind != handle_kind_none) {
        lateral_in_handle_point += v;
        lateral_out_handle_point += v;
    }
}

void control_point_class::make_handles_relative()
{
    // Handles become offsets from the anchor; make_handles_absolute undoes this only while the
    // anchor and the kinds stay the same in between.
    if (has_handles(handle_kind)) {
        in_handle_point -= anchor_point;
        out_handle_point -= anchor_point;
    }
    if (has_handles(lateral_kind)) {
        lateral_in_handle_point -= anchor_point;
        lateral_out_handle_point -= anchor_point;
    }
}

void control_point_class::make_handles_absolute()
{
    if (has_handles(handle_kind)) {
        in_handle_point += anchor_point;
        out_handle_point += anchor_point;
    }
    if (has_handles(lateral_kind)) {
        lateral_in_handle_point += anchor_point;
        lateral_out_handle_point += anchor_point;
    }
}

control_point_class control_point_class::from_vertex(const mesh_vertex& vertex)
{
    // A point at the vertex position with every handle point there too, carrying the vertex's skin
    // bindings and rest-pose depth.
    control_point_class point(vertex.position);
    point.skin_bindings = vertex.skin_bindings.copy_taking_stored_paths();
    point.rest_pose_depth = vertex.rest_pose_depth;
    return point;
}

// ---- Queries

vec3 control_point_class::in_handle() const
{
    // A main pair of kind none gives the anchor; any other kind without handles gives the zero
    // vector, unlike the other three queries, which give the anchor.
    if (has_handles(handle_kind))
        return in_handle_point;
    if (handle_kind == handle_kind_none)
        return anchor_point;
    return vec3(0, 0, 0);
}

vec3 control_point_class::out_handle() const
{
    return has_handles(handle_kind) ? out_handle_point : anchor_point;
}

vec3 control_point_class::lateral_in_handle() const
{
    return has_handles(lateral_kind) ? lateral_in_handle_point : anchor_point;
}

vec3 control_point_class::lateral_out_handle() const
{
    return has_handles(lateral_kind) ? lateral_out_handle_point : anchor_point;
}

bool control_point_class::has_in_handle() const
{
    // A handle counts only when its pair has handles and it lies off the anchor, so a retracted
    // handle does not count.
    return has_handles(handle_kind) && in_handle_point != anchor_point;
}

bool control_point_class::has_out_handle() const
{
    return has_handles(handle_kind) && out_handle_point != anchor_point;
}

bool control_point_class::has_lateral_in_handle() const
{
    return has_handles(lateral_kind) && lateral_in_handle_point != anchor_point;
}

bool control_point_class::has_lateral_out_handle() const
{
    return has_handles(lateral_kind) && lateral_out_handle_point != anchor_point;
}

int32_t points_for_kind(int32_t kind)
{
    // The points one pair adds, counting the anchor once: none 1, independent or linked 3, no
    // points 0. Any other kind throws.
    switch (kind) {
    case handle_kind_none: return 1;
    case handle_kind_independent:
    case handle_kind_linked: return 3;
    case handle_kind_no_points: return 0;
    }
    throw zolve_error(414, "controlpoints", 160);
}

int32_t control_point_class::point_count() const
{
    if (handle_kind == handle_kind_no_points)
        return 0;
    // The anchor is shared by both pairs, hence the minus one: both pairs without handles give 1,
    // one pair with handles 3, both 5. A main kind of no points gives 0 whatever the lateral kind.
    return points_for_kind(lateral_kind) + points_for_kind(handle_kind) - 1;
}

vec3 control_point_class::point_at(int32_t index) const
{
    // With a main kind of none, indices past the anchor skip to the lateral pair, so 1 gives the
    // lateral in handle and 2 the lateral out handle. Index 0 and any index outside 1 to 4 give
    // the anchor.
    if (handle_kind == handle_kind_none && index > 0)
        index += 2;
    switch (index) {
    case 1: return in_handle();
    case 2: return out_handle();
    case 3: return lateral_in_handle();
    case 4: return lateral_out_handle();
    }
    return anchor_point;
}

vec3& control_point_class::point_at(int32_t index)
{
    // The same numbering as the const overload, giving the stored point to write.
    if (handle_kind == handle_kind_none && index > 0)
        index += 2;
    switch (index) {
    case 1: return in_handle_point;
    case 2: return out_handle_point;
    case 3: return lateral_in_handle_point;
    case 4: return lateral_out_handle_point;
    }
    return anchor_point;
}

// ---- Changing handles

int32_t control_point_class::set_handle_kind(int32_t kind)
{
    return set_pair_kind(handle_kind, in_handle_point, out_handle_point, anchor_point, kind);
}

int32_t control_point_class::set_lateral_kind(int32_t kind)
{
    return set_pair_kind(lateral_kind, lateral_in_handle_point, lateral_out_handle_point, anchor_point, kind);
}

void control_point_class::set_in_handle(const vec3& v)
{
    // The main pair is made independent first, placing its handles at the anchor if it had none,
    // so setting one handle unlinks a linked pair.
    set_handle_kind(handle_kind_independent);
    in_handle_point = v;
}

void control_point_class::set_out_handle(const vec3& v)
{
    set_handle_kind(handle_kind_independent);
    out_handle_point = v;
}

void control_point_class::set_lateral_in_handle(const vec3& v)
{
    set_lateral_kind(handle_kind_independent);
    lateral_in_handle_point = v;
}

void control_point_class::set_lateral_out_handle(const vec3& v)
{
    set_lateral_kind(handle_kind_independent);
    lateral_out_handle_point = v;
}

namespace {

// Links free handles or frees linked ones; a pair without handles stays so.
void set_pair_linked(int32_t& kind, bool linked)
{
    if (linked && kind == handle_kind_independent)
        kind = handle_kind_linked;
    else if (!linked && kind == handle_kind_linked)
        kind = handle_kind_independent;
}

}  // namespace

void control_point_class::set_linked(bool linked)
{
    set_pair_linked(handle_kind, linked);
}

void control_point_class::set_lateral_linked(bool linked)
{
    set_pair_linked(lateral_kind, linked);
}

void control_point_class::retract_in_handle()
{
    // The partner is passed so that retracting the second handle of a pair takes away the pair's
    // handles.
    retract_pair_handle(handle_kind, in_handle_point, out_handle_point, anchor_point);
}

void control_point_class::retract_out_handle()
{
    retract_pair_handle(handle_kind, out_handle_point, in_handle_point, anchor_point);
}

void control_point_class::retract_lateral_in_handle()
{
    retract_pair_handle(lateral_kind, lateral_in_handle_point, lateral_out_handle_point, anchor_point);
}

void control_point_class::retract_lateral_out_handle()
{
    retract_pair_handle(lateral_kind, lateral_out_handle_point, lateral_in_handle_point, anchor_point);
}

void control_point_class::update_linked()
{
    update_pair_linked(handle_kind, in_handle_point, out_handle_point, anchor_point);
}

void control_point_class::update_lateral_linked()
{
    update_pair_linked(lateral_kind, lateral_in_handle_point, lateral_out_handle_point, anchor_point);
}

void control_point_class::clear_handles()
{
    // Only the kinds and the selection change; the stored handle points stay, and the queries then
    // give the anchor.
    handle_kind = handle_kind_none;
    lateral_kind = handle_kind_none;
    selected = 0;
}

void control_point_class::swap_in_out()
{
    // Only a main pair with handles swaps; the lateral pair is not touched here.
    if (has_handles(handle_kind))
        std::swap(in_handle_point, out_handle_point);
}

void control_point_class::swap_pairs()
{
    // The kinds move with their points, so the lateral pair becomes the main pair whole.
    std::swap(handle_kind, lateral_kind);
    std::swap(in_handle_point, lateral_in_handle_point);
    std::swap(out_handle_point, lateral_out_handle_point);
}

int32_t combine_handle_kinds(int32_t first, int32_t second)
{
    // A first kind of none takes the second kind; linked stays linked only with none or linked;
    // every other pairing gives independent, including a first kind of no points.
    if (first == handle_kind_none)
        return second;
    if (first == handle_kind_linked && (second == handle_kind_none || second == handle_kind_linked))
        return handle_kind_linked;
    return handle_kind_independent;
}

bool nearly_collinear(const vec3& a, const vec3& b)
{
    // Collinear when the cross product's length is below a thousandth of the squared mean length:
    // a = (1,0,0) and b = (-1,0.0005,0) give 0.0005 against about 0.001, so true, while 0.01 in
    // place of 0.0005 gives false. A zero vector makes it true unless both are zero, where 0 < 0
    // fails.
    float m = (vec3_length(a) + vec3_length(b)) / 2;
    return vec3_length(vec3_cross(a, b)) < m * m * 0.001f;
}
