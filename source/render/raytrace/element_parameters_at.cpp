/*
 * Computes the surface parameters u and v of an element at a hit, and on request two world
 * tangents along them, by switching on the element's kind code to one routine per kind. Polygons
 * and triangles map a point, optionally dropped onto their plane, through quad_parameters. Disks,
 * spheres and cylinders read their local point or local ray from the hit record. Mesh and
 * polygon-mesh facets blend per-corner parameters by weights taken from the hit or from the point.
 * Each routine fills u, v and, when given a frame pointer, the tangents; element_parameters_at
 * copies them into out and sets the flag bits.
 */
#include "render/raytrace/element_parameters_at.h"

#include <cmath>

#include "foundation/errors.h"
#include "foundation/scalar_functions.h"
#include "render/raytrace/cylinder_element_class.h"
#include "render/raytrace/disk_element_class.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/quad_parameters.h"
#include "render/raytrace/sphere_element_class.h"
#include "render/raytrace/surface_parameters.h"
#include "render/raytrace/triangle_element_class.h"

namespace {

constexpr float pi = 3.1415927f;
constexpr float two_pi = 6.2831854820251465f;

// Every refused case in this file ends here, and the caller's line goes into the error so that the
// refusals can be told apart.
[[noreturn]] void refuse(int32_t line)
{
    throw zolve_error(414, "source/Drawb", line);
}

// P - n (n . P + d) / |n|^2, in doubles.
vec3 onto_plane(const vec3& p, const double plane[4])
{
    // The squared length of the normal: dividing by it instead of normalising keeps the projection
    // right for a plane whose normal is not of unit length.
    const double nn = plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2];
    // The negated test also catches a NaN length; with no usable normal the point is returned
    // unchanged.
    if (!(nn > 0.0))
        return p;
    // For the plane 2z - 4 = 0, stored as (0, 0, 2, -4), and the point (1, 1, 5): nn = 4, k = (10
    // - 4) / 4 = 1.5, and z becomes 5 - 2 * 1.5 = 2, which lies on the plane.
    const double k = (plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3]) / nn;
    vec3 out;
    out.set_from_doubles(p.x - plane[0] * k, p.y - plane[1] * k, p.z - plane[2] * k);
    return out;
}

// Local directions into the world by the element's matrix, normalised.
void world_frame(const mat4& to_world, const vec3& along_u, const vec3& along_v, vec3 frame[2])
{
    // Both directions are normalised after the transform, so a matrix that scales still yields
    // unit tangents.
    frame[0] = transform_vector(along_u, to_world);
    frame[1] = transform_vector(along_v, to_world);
    vec3_normalize(frame[0]);
    vec3_normalize(frame[1]);
}

void polygon_parameters(const polygon_element_class& polygon, bool project, const vec3& point, float& u, float& v,
                        vec3* frame)
{
    // Only a first contour of four points maps by parameters.
    if (polygon.contour_count() == 0 || polygon.contour_sizes[0] < 4) {
        // A polygon without such a contour gets u = v = 0 and a zero frame, not an error, and its
        // uv flag is still set by the caller.
        u = v = 0.0f;
        if (frame)
            frame[0] = frame[1] = vec3();
        return;
    }
    const vec3 p = project ? onto_plane(point, polygon.plane) : point;
    // Only the first four vertices and the polygon's stored edge lengths take part in the mapping.
    quad_parameters(p, polygon.vertices.data(), polygon.edge_lengths, u, v, frame);
}

void triangle_parameters(const triangle_element_class& triangle, bool project, const vec3& point, float& u,
                         float& v, vec3* frame)
{
    // Triangles use the same quad mapping as polygons, with the same optional drop onto the plane.
    const vec3 p = project ? onto_plane(point, triangle.plane) : point;
    quad_parameters(p, triangle.corners, triangle.edge_lengths, u, v, frame);
}

void sphere_parameters(const sphere_element_class& sphere, const hit_record& hit, float& u, float& v, vec3* frame)
{
    // The local hit point, rebuilt from the local ray at the hit distance instead of being read
    // from hit.point.
    const vec3 l = hit.local_origin + hit.local_direction * static_cast<float>(hit.distance);
    // The angle about the local y axis, as a fraction of a full turn and reversed; with the angle
    // in radians, pi / 2 gives u = 0.75.
    u = 1.0f - angle_of(l.x, l.z) / two_pi;
    // Latitude from -y, clamped so that rounding just past the unit range cannot make asin return
    // NaN: y = 1 gives v = 0, y = 0 gives 0.5, and y = -1 gives 1.
    v = std::asin(std::clamp(-l.y, -1.0f, 1.0f)) / pi + 0.5f;
    if (!frame)
        return;
    // The distance from the y axis; at a pole it is 0, and along_v is then left as zero so that
    // nothing is divided by zero.
    const float r = std::sqrt(l.x * l.x + l.z * l.z);
    // Round the axis against the angle, and down towards the south pole.
    const vec3 along_u(l.z, 0.0f, -l.x);
    const vec3 along_v = r > 0.0f ? vec3(l.x * l.y / r, -r, l.z * l.y / r) : vec3();
    world_frame(sphere.local_to_world, along_u, along_v, frame);
}

void cylinder_parameters(const cylinder_element_class& cylinder, const hit_record& hit, float& u, float& v,
                         vec3* frame)
{
    // For cylinders, hit.point already holds the local hit point.
    const vec3& l = hit.point;
    float a = angle_of(l.x, l.y);
    // An angle below the start is moved up by one turn, so that a sector crossing angle zero stays
    // in one piece; with a start of 0 and an end of pi, a = pi / 2 gives u = 0.5.
    if (a < cylinder.start_angle)
        a += two_pi;
    // A full cylinder may carry no angles: its span is the whole turn, and an
    // empty sector has no parameters (either would divide by zero).
    const float span = cylinder.full ? two_pi : cylinder.end_angle - cylinder.start_angle;
    u = span > 0.0f && std::isfinite(span) ? 1.0f - (a - cylinder.start_angle) / span : 0.0f;
    // Runs opposite to local z: z = 0 gives v = 1, and z = 1 gives 0.
    v = 1.0f - l.z;
    if (frame)
        world_frame(cylinder.local_to_world, vec3(l.y, -l.x, 0.0f), vec3(0.0f, 0.0f, -1.0f), frame);
}

void mesh_parameters(const mesh_element_class& facet, const vec3& point, const hit_record& hit, float& u, float& v,
                     vec3* frame)
{
    // Only the facet types up to mesh_facet_quad have corners to blend; anything above them is
    // refused.
    if (facet.facet_type > mesh_facet_quad)
        refuse(__LINE__);
    vec2 parameters[4];
    vec3 positions[4];
    const int32_t count = facet.corner_parameters(parameters);
    facet.corner_positions(positions);
    float w[4];
    // A triangle uses the hit's edge products summed to 1, and a quad uses the point's bilinear
    // parameters.
    facet_blend_weights(count, positions, hit.weights, point, facet.axis, w);
    u = v = 0.0f;
    for (int32_t k = 0; k < count; ++k) {
        u += parameters[k].x * w[k];
        v += parameters[k].y * w[k];
    }
    if (frame)
        mesh_facet_normal(facet, hit.weights, point, frame);
}

void polygonmesh_parameters(const polygonmesh_element_class& facet, const vec3& point, const hit_record& hit,
                            float& u, float& v, vec3* frame)
{
    const polygonmesh_vertex* vertices = facet.vertices;
    float w[4] = {};
    if (facet.vertex_count == 3) {
        if (!facet.has_parameters)
            refuse(__LINE__);
        // Each vertex by the area of the triangle the point makes with the other two.
        float sum = 0.0f;
        for (int32_t k = 0; k < 3; ++k) {
            const vec3& a = vertices[(k + 1) % 3].position;
            const vec3& b = vertices[(k + 2) % 3].position;
            // The length of the cross product is twice the area of the triangle that the point
            // makes with the other two vertices; at vertex 0 itself, w[1] and w[2] are 0, so after
            // the division vertex 0 gets weight 1.
            w[k] = vec3_length(vec3_cross(a - point, b - point));
            sum += w[k];
        }
        for (int32_t k = 0; k < 3; ++k)
            w[k] = sum > 0.0f ? w[k] / sum : 0.33333334f;
    } else if (facet.vertex_count == 4) {
        if (!facet.has_parameters)
            refuse(__LINE__);
        const vec3 corners[4] = {vertices[0].position, vertices[1].position, vertices[2].position,
                                 vertices[3].position};
        float a, b;
        // No edge lengths are passed, and the frame argument is left to its default.
        quad_parameters(point, corners, nullptr, a, b);
        // The corners' shares of the distance parameters.
        w[0] = a * (1.0f - b);
        w[1] = a * b;
        w[2] = (1.0f - a) * b;
        w[3] = (1.0f - a) * (1.0f - b);
    } else {
        refuse(__LINE__);
    }
    u = v = 0.0f;
    // Reached only with 3 or 4 vertices, because every other count was refused above.
    for (int32_t k = 0; k < facet.vertex_count; ++k) {
        u += vertices[k].parameters.x * w[k];
        v += vertices[k].parameters.y * w[k];
    }
    if (frame)
        polygonmesh_facet_normal(facet, hit.weights, point, frame);
}

}  // namespace

void element_parameters_at(const raytracing_element_class& element, bool project, const vec3& point,
                           const hit_record& hit, bool want_frame, surface_parameters& out)
{
    // These zeros stay in place for any path that does not overwrite them.
    float u = 0.0f, v = 0.0f;
    vec3 frame[2];
    // A null f tells every routine to skip the tangents.
    vec3* f = want_frame ? frame : nullptr;
    switch (element.kind_code) {
    case rendering_kind_polygon:
        polygon_parameters(static_cast<const polygon_element_class&>(element), project, point, u, v, f);
        break;
    case rendering_kind_triangle:
        triangle_parameters(static_cast<const triangle_element_class&>(element), project, point, u, v, f);
        break;
    case rendering_kind_disk: {
        const auto& disk = static_cast<const disk_element_class&>(element);
        // Local x and y from the range -1 to 1 are mapped to the range 0 to 1, with v flipped: x =
        // -1 gives u = 0, and y = 1 gives v = 0.
        u = (hit.point.x + 1.0f) * 0.5f;
        v = (1.0f - hit.point.y) * 0.5f;
        if (f)
            world_frame(disk.local_to_world, vec3(1.0f, 0.0f, 0.0f), vec3(0.0f, -1.0f, 0.0f), f);
        break;
    }
    case rendering_kind_sphere:
        sphere_parameters(static_cast<const sphere_element_class&>(element), hit, u, v, f);
        break;
    case rendering_kind_mesh:
        mesh_parameters(static_cast<const mesh_element_class&>(element), point, hit, u, v, f);
        break;
    case rendering_kind_polygonmesh:
        polygonmesh_parameters(static_cast<const polygonmesh_element_class&>(element), point, hit, u, v, f);
        break;
    case rendering_kind_cylinder:
        cylinder_parameters(static_cast<const cylinder_element_class&>(element), hit, u, v, f);
        break;
    default:
        refuse(__LINE__);
    }
    out.u = u;
    out.v = v;
    // The uv bit is set for every kind that was handled, including a polygon whose parameters fell
    // back to zero.
    out.flags |= surface_parameters_uv;
    // The frame bit and the tangents are written only when they were requested.
    if (f) {
        out.u_tangent = frame[0];
        out.v_tangent = frame[1];
        out.flags |= surface_parameters_frame;
    }
}
