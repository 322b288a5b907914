/*
 * Rebuilds the point and the normal at a chosen hit by switching on the element's kind. Planar
 * kinds keep the stored point but take the coordinate on their dropped axis again from the ray;
 * disks, spheres and cylinders recompute the point along the ray. Normals come from the plane, the
 * stored face or disk normal, a transformed local point, or the facet blend when smooth, and are
 * normalised last.
 */
#include "render/raytrace/hit_geometry.h"

#include "render/raytrace/cylinder_element_class.h"
#include "render/raytrace/disk_element_class.h"
#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/sphere_element_class.h"
#include "render/raytrace/triangle_element_class.h"

namespace {

vec3 plane_normal(const double plane[4])
{
    vec3 n;
    n.set_from_doubles(plane[0], plane[1], plane[2]);
    return n;
}

// The stored point with its coordinate on the dropped axis taken again
// from the ray.
vec3 planar_point(const hit_record& hit, int32_t axis, const vec3& origin, const vec3& direction)
{
    vec3 p = hit.point;
    // An axis outside 0 to 2 leaves the stored point unchanged.
    if (axis < 0 || axis > 2)
        return p;
    // Evaluated in double from the ray, then narrowed to float.
    const float v = static_cast<float>(origin[axis] + hit.distance * direction[axis]);
    // By name, not by index: a store through the index read back with its
    // neighbour as one word stalls the read.
    if (axis == 0)
        p.x = v;
    else if (axis == 1)
        p.y = v;
    else
        p.z = v;
    return p;
}

}  // namespace

vec3 hit_point(const raytracing_element_class& element, const hit_record& hit, const vec3& origin,
               const vec3& direction)
{
    switch (element.kind_code) {
    case rendering_kind_polygon:
        return planar_point(hit, static_cast<const polygon_element_class&>(element).axis, origin, direction);
    case rendering_kind_mesh:
        return planar_point(hit, static_cast<const mesh_element_class&>(element).axis, origin, direction);
    case rendering_kind_polygonmesh:
        return planar_point(hit, static_cast<const polygonmesh_element_class&>(element).axis, origin, direction);
    case rendering_kind_disk:
    case rendering_kind_sphere:
    case rendering_kind_cylinder:
        // These kinds take the whole point from the ray at the hit distance.
        return point_along_ray(origin, direction, hit.distance);
    default:
        return hit.point;  // triangle, custom
    }
}

vec3 hit_normal(const raytracing_element_class& element, const hit_record& hit, const vec3& point)
{
    vec3 normal;
    switch (element.kind_code) {
    case rendering_kind_polygon:
        normal = plane_normal(static_cast<const polygon_element_class&>(element).plane);
        break;
    case rendering_kind_triangle:
        normal = static_cast<const triangle_element_class&>(element).face_normal;
        break;
    case rendering_kind_disk:
        normal = static_cast<const disk_element_class&>(element).normal;
        break;
    case rendering_kind_sphere: {
        const float t = static_cast<float>(hit.distance);
        const vec3 local = hit.local_origin + hit.local_direction * t;
        // The local hit point of a sphere gives the direction of its normal, which is taken to the
        // world through transform_direction with world_to_local.
        normal = transform_direction(local, static_cast<const sphere_element_class&>(element).world_to_local);
        break;
    }
    case rendering_kind_mesh: {
        const auto& facet = static_cast<const mesh_element_class&>(element);
        // A smooth facet blends its corner normals by the hit's weights; a flat one uses its plane
        // normal.
        normal = facet.smooth ? mesh_facet_normal(facet, hit.weights, point) : plane_normal(facet.plane);
        break;
    }
    case rendering_kind_polygonmesh: {
        const auto& facet = static_cast<const polygonmesh_element_class&>(element);
        normal = facet.smooth ? polygonmesh_facet_normal(facet, hit.weights, point) : plane_normal(facet.plane);
        break;
    }
    case rendering_kind_cylinder: {
        // The local point with z set to zero, so that the normal points away from the cylinder's
        // axis.
        const vec3 local(hit.point.x, hit.point.y, 0.0f);
        normal = transform_direction(local, static_cast<const cylinder_element_class&>(element).world_to_local);
        break;
    }
    case rendering_kind_custom:
        normal = hit.normal;
        break;
    // An unknown kind leaves the normal at its default value, which the normalisation step leaves
    // as it is if its length is 0.
    default:
        break;
    }
    vec3_normalize(normal);
    return normal;
}

void hit_point_and_normal(const raytracing_element_class& element, const hit_record& hit, const vec3& origin,
                          const vec3& direction, vec3& point, vec3& normal)
{
    point = hit_point(element, hit, origin, direction);
    // The point comes first because a smooth facet's normal is blended at that point.
    normal = hit_normal(element, hit, point);
}
