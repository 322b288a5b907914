// The per-kind geometry answers that go with skinning: centres, remapping
// bindings to clones, collecting bound joints, and blending between morph
// targets.

#include "foundation/errors.h"
#include "foundation/math_constants.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/surface_part.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/shape_walk.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <cmath>
#include <utility>

// Centres.

vec3 line_class::center() const
{
    // The mean position of the points; the sums are kept in double, and an empty line gives the
    // origin.
    const int32_t n = control_points.count();
    if (n == 0)
        return {0, 0, 0};
    double x = 0, y = 0, z = 0;
    for (const control_point_class& point : control_points) {
        x += point.position().x;
        y += point.position().y;
        z += point.position().z;
    }
    const float k = 1.0f / static_cast<float>(n);
    return {static_cast<float>(x) * k, static_cast<float>(y) * k, static_cast<float>(z) * k};
}

// The same mean over the mesh vertices, with the origin for an empty mesh.
vec3 polygon_mesh_class::center() const
{
    const int32_t n = mesh.vertices.count;
    if (n == 0)
        return {0, 0, 0};
    double x = 0, y = 0, z = 0;
    for (int32_t i = 0; i < n; ++i) {
        x += mesh.vertices[i].position.x;
        y += mesh.vertices[i].position.y;
        z += mesh.vertices[i].position.z;
    }
    const float k = 1.0f / static_cast<float>(n);
    return {static_cast<float>(x) * k, static_cast<float>(y) * k, static_cast<float>(z) * k};
}

vec3 part_class::center() const
{
    return joint.center();
}

void shape_class::apply_inverse_world_matrix(mat4& out)
{
    // out is filled with the inverse world matrix before the shape applies it, so the caller gets
    // that matrix back as well.
    out = shape_world_matrix(this, true).inverse();
    apply_transform(out);
}

// Remapping to clones.

namespace {

// The binding lists of one shape (not its children).
template <class Visit> void for_each_binding_list(shape_class* shape, Visit&& visit)
{
    // One list per part, light, sphere or disk; a swept line uses its single line list and any
    // other line uses one list per control point; a mesh uses one list per vertex; other kinds
    // visit nothing.
    switch (shape->kind()) {
    case shape_kind_part: visit(as_part(shape)->skin_bindings); break;
    case shape_kind_light: visit(static_cast<light_class*>(shape)->skin_bindings); break;
    case shape_kind_sphere: visit(static_cast<sphere_class*>(shape)->skin_bindings); break;
    case shape_kind_disk: visit(static_cast<disk_class*>(shape)->skin_bindings); break;
    case shape_kind_line: {
        auto* line = static_cast<line_class*>(shape);
        if (line->is_swept()) {
            visit(line->skin_bindings);
            break;
        }
        for (control_point_class& point : line->control_points)
            visit(point.skin_bindings);
        break;
    }
    case shape_kind_polygon_mesh: {
        list_template<mesh_vertex>& vertices = static_cast<polygon_mesh_class*>(shape)->mesh.vertices;
        for (int32_t i = 0; i < vertices.count; ++i)
            visit(vertices[i].skin_bindings);
        break;
    }
    default: break;
    }
}

void remap_own(shape_class* shape)
{
    // The qualified call skips virtual dispatch; a virtual call would land back in the override
    // that called remap_own and recurse without end.
    shape->shape_class::remap_to_clones();
    for_each_binding_list(shape, [](skin_binding_list& list) { list.remap_to_clones(); });
}

}  // namespace

void light_class::remap_to_clones()
{
    remap_own(this);
}

void sphere_class::remap_to_clones()
{
    remap_own(this);
}

void disk_class::remap_to_clones()
{
    remap_own(this);
}

void line_class::remap_to_clones()
{
    remap_own(this);
}

void polygon_mesh_class::remap_to_clones()
{
    remap_own(this);
}

// The whole copied subtree, without recursion.
void part_class::remap_to_clones()
{
    // Covers the part itself and every shape below it. remap_own is called directly, so nested
    // parts are not reached a second time through their own override.
    walk_subtree(this, [](shape_class* s) {
        if (s->kind() != shape_kind_sentinel)
            remap_own(s);
    });
}

// Collecting the joints shapes are bound to.

void shape_class::collect_skin_joints(shape_list&, const shape_list&, shape_list&) {}

namespace {

// A linear scan by pointer identity.
bool list_holds(const shape_list& list, const shape_class* shape)
{
    for (int32_t i = 0; i < list.count; ++i)
        if (list[i] == shape)
            return true;
    return false;
}

void collect_own(shape_class* shape, shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    // A shape that is_within_any already places inside the bound list is not examined again.
    if (shape->is_within_any(bound))
        return;
    for_each_binding_list(shape, [&](skin_binding_list& list) {
        for (int32_t i = 0; i < list.count(); ++i) {
            part_class* joint = list.entry(i).joint();
            // seen is shared across every call that passes it in, so each joint is examined at
            // most once over the whole collection; null joints are skipped.
            if (!joint || list_holds(seen, joint))
                continue;
            seen.append(joint);
            // The shape counts as bound when the joint lies within any shape of joint_set.
            if (joint->is_within_any(joint_set))
                bound.append(shape);
        }
    });
}

}  // namespace

void part_class::collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    walk_subtree(this, [&](shape_class* s) {
        // Parts, sentinels and lights in the subtree are skipped; only the other kinds are passed
        // to collect_own.
        if (s->kind() != shape_kind_part && s->kind() != shape_kind_sentinel && s->kind() != shape_kind_light)
            collect_own(s, bound, joint_set, seen);
    });
}

void line_class::collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    collect_own(this, bound, joint_set, seen);
}

void polygon_mesh_class::collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    collect_own(this, bound, joint_set, seen);
}

void sphere_class::collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    collect_own(this, bound, joint_set, seen);
}

void disk_class::collect_skin_joints(shape_list& bound, const shape_list& joint_set, shape_list& seen)
{
    collect_own(this, bound, joint_set, seen);
}

// Morphing.

void shape_class::morph_to(float) {}

namespace {

constexpr float two_pi = 2.0f * pi_float;

// Ordered, in [0, 2 pi) at the start, and at most a full turn long.
void order_angle_range(float& start, float& end)
{
    if (end < start)
        std::swap(start, end);
    // A span longer than 6.282985, just under 2π, becomes exactly one full turn.
    const bool full = end - start > 6.282985f;
    float length = full ? two_pi : end - start;
    // Only the start is wrapped into [0, 2π), so the end may go past 2π. From -1 to 1 the length
    // is 2, the start becomes 2π-1 ≈ 5.283 and the end ≈ 7.283.
    start = std::fmod(start, two_pi);
    if (start < 0)
        start += two_pi;
    end = start + length;
}

mat4 blended(const mat4& a, float wa, const mat4& b, float wb)
{
    mat4 out;
    // A weighted sum taken element by element, with no decomposition of the matrices.
    for (int i = 0; i < 16; ++i)
        out.element(i) = a.element(i) * wa + b.element(i) * wb;
    return out;
}

mat4 upper_3x3(const mat4& m)
{
    // Both the last row and the last column are cleared, so the translation goes under either
    // layout and only the 3×3 part acts on vectors.
    mat4 out = m;
    out.m[3][0] = out.m[3][1] = out.m[3][2] = 0;
    out.m[0][3] = out.m[1][3] = out.m[2][3] = 0;
    out.m[3][3] = 1;
    return out;
}

mat4 revolution_matrix(const shape_modification_class& sweep)
{
    mat4 r;
    // The 16 values of shape_block, read as a matrix.
    for (int i = 0; i < 16; ++i)
        r.element(i) = sweep.shape_block[i];
    return r;
}

// The pair of targets around t and the share u of the second; false when
// the shape has no such pair of its own kind.
struct morph_pair {
    // a is the lower target and b the upper one. u is b's share: 0 at a, 1 at b, and above 1 when
    // t goes past the last target.
    const shape_class* a = nullptr;
    const shape_class* b = nullptr;
    float u = 0;
    // The world matrices of both targets and the inverse of the shape's own. Blends happen in
    // world space and come back into the shape's frame.
    mat4 world_a, world_b, world_s_inverse;
};

bool find_morph_pair(const shape_class* shape, float t, morph_pair& out)
{
    // A negative or NaN t is rejected.
    if (!(t >= 0.0f))
        return false;
    const int32_t n = morph_target_count(shape);
    if (n < 2)
        return false;
    // The targets sit evenly on [0,1]; the first target is the shape itself, so n targets are
    // 1/(n-1) apart.
    const float step = 1.0f / static_cast<float>(n - 1);
    float base = 0;
    const shape_class* a = shape;
    // With n = 3 the step is 0.5; t = 0.7 moves a once, to the second target, so b is the third
    // and u = (0.7−0.5)/0.5 = 0.4. The loop never passes the last pair, so t = 1.2 gives u = 1.4.
    for (int32_t i = 0; i < n - 2 && t > base + step; ++i) {
        base += step;
        a = next_morph_target(a);
        if (!a)
            return false;
    }
    const shape_class* b = next_morph_target(a);
    // Both targets must have the shape's own kind.
    if (a->kind() != shape->kind() || !b || b->kind() != shape->kind())
        return false;
    out.a = a;
    out.b = b;
    out.u = (t - base) / step;
    out.world_a = shape_world_matrix(a, true);
    out.world_b = shape_world_matrix(b, true);
    out.world_s_inverse = shape_world_matrix(shape, true).inverse();
    return true;
}

// Lines and disks: only when all three sweep alike.
void blend_sweep(shape_class* shape, const morph_pair& pair)
{
    shape_modification_class* s = shape->sweep.get();
    const shape_modification_class* a = pair.a->sweep.get();
    const shape_modification_class* b = pair.b->sweep.get();
    // Nothing changes unless all three have a sweep and both targets share the same non-zero sweep
    // kind.
    if (!s || !a || !b || a->kind == 0 || b->kind != a->kind)
        return;
    const float u = pair.u;
    // Kind 1: the first three values form a vector. It is taken into world space for each target,
    // blended, and brought back through only the rotation part of the shape's inverse world
    // matrix.
    if (a->kind == 1) {
        const vec3 va = transform_vector({a->shape_block[0], a->shape_block[1], a->shape_block[2]}, pair.world_a);
        const vec3 vb = transform_vector({b->shape_block[0], b->shape_block[1], b->shape_block[2]}, pair.world_b);
        const vec3 v = transform_vector(va * (1 - u) + vb * u, upper_3x3(pair.world_s_inverse));
        s->shape_block[0] = v.x;
        s->shape_block[1] = v.y;
        s->shape_block[2] = v.z;
    } else if (a->kind == 2) {
        // Kind 2: the angle ranges are first put in order and wrapped, so the two ranges blend
        // from comparable starts.
        float a0 = a->start_angle, a1 = a->end_angle, b0 = b->start_angle, b1 = b->end_angle;
        order_angle_range(a0, a1);
        order_angle_range(b0, b1);
        s->start_angle = (1 - u) * a0 + u * b0;
        s->end_angle = (1 - u) * a1 + u * b1;
        // The revolution matrices are blended in world space and then carried into the shape's
        // frame. Their inverse is stored too, so the two blocks stay in step.
        const mat4 r = blended(revolution_matrix(*a) * pair.world_a, 1 - u, revolution_matrix(*b) * pair.world_b, u) *
                       pair.world_s_inverse;
        for (int i = 0; i < 16; ++i)
            s->shape_block[i] = r.element(i);
        s->inverse_block = r.inverse();
    } else {
        // Any other shared kind raises 414; this sweep has not been changed at that point.
        throw zolve_error(414, "SHAPEOP", 1680);
    }
}

mat4 blended_transformation(const morph_pair& pair)
{
    // Each target's transformation times its world matrix is blended, then multiplied by the
    // inverse of the shape's world matrix.
    return blended(pair.a->transformation * pair.world_a, 1 - pair.u, pair.b->transformation * pair.world_b,
                   pair.u) *
           pair.world_s_inverse;
}

}  // namespace

void line_class::morph_to(float t)
{
    morph_pair pair;
    if (!find_morph_pair(this, t, pair))
        return;
    const auto* a = static_cast<const line_class*>(pair.a);
    const auto* b = static_cast<const line_class*>(pair.b);
    // Only as many points as the shorter target has are blended; the extra points of the longer
    // one are dropped.
    const int32_t n = std::min(a->control_points.count(), b->control_points.count());
    control_point_list points;
    for (int32_t i = 0; i < n; ++i) {
        // Each point's geometry is taken into world space with its target's matrix and weighted,
        // (1−u) for a and u for b, before the two are summed.
        control_point_class p = a->control_points[i].geometry_copy().transformed(pair.world_a).scaled(1 - pair.u).sum(
            b->control_points[i].geometry_copy().transformed(pair.world_b).scaled(pair.u));
        p.transform(pair.world_s_inverse);
        p.handle_kind = handle_kind_independent;
        p.lateral_kind = handle_kind_independent;
        points.append(p);
    }
    // The closed flag comes from the lower target alone.
    const bool closed = a->control_points.closed();
    control_points.assign(points);
    control_points.set_closed(closed);
    blend_sweep(this, pair);
}

void sphere_class::morph_to(float t)
{
    morph_pair pair;
    // A sphere blends only its transformation; a failed pair search leaves it as it is.
    if (find_morph_pair(this, t, pair))
        transformation = blended_transformation(pair);
}

void disk_class::morph_to(float t)
{
    morph_pair pair;
    if (!find_morph_pair(this, t, pair))
        return;
    transformation = blended_transformation(pair);
    const auto* a = static_cast<const disk_class*>(pair.a);
    const auto* b = static_cast<const disk_class*>(pair.b);
    // Both ranges are put in order and wrapped before blending. For example, from 6.0 to 0.5 first
    // becomes 0.5 to 6.0.
    float a0 = a->from, a1 = a->to, b0 = b->from, b1 = b->to;
    order_angle_range(a0, a1);
    order_angle_range(b0, b1);
    from = (1 - pair.u) * a0 + pair.u * b0;
    to = (1 - pair.u) * a1 + pair.u * b1;
    blend_sweep(this, pair);
}

void polygon_mesh_class::morph_to(float t)
{
    morph_pair pair;
    if (!find_morph_pair(this, t, pair))
        return;
    const auto* a = static_cast<const polygon_mesh_class*>(pair.a);
    const auto* b = static_cast<const polygon_mesh_class*>(pair.b);
    const int32_t n = mesh.vertices.count;
    // Every vertex count must match: the shape's own and both targets'. Otherwise the mesh stays
    // unchanged.
    if (n < 1 || a->mesh.vertices.count != n || b->mesh.vertices.count != n)
        return;
    const float u = pair.u;
    for (int32_t k = 0; k < n; ++k) {
        // Each vertex pair is blended in world space and then projected back into the shape's
        // frame.
        const vec3 pa = project_point(a->mesh.vertices[k].position, pair.world_a);
        const vec3 pb = project_point(b->mesh.vertices[k].position, pair.world_b);
        mesh.vertices[k].position = project_point(pa * (1 - u) + pb * u, pair.world_s_inverse);
    }
    // The threshold is blended with the same weights as the vertices.
    mesh.set_threshold((1 - u) * a->mesh.threshold + u * b->mesh.threshold);
}
