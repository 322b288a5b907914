/*
 * Routes element behaviour by kind_code. intersect casts the element to its concrete class and
 * calls that kind's test. The shape accessors read a mesh facet's owners from its grid entry
 * rather than from the element's own fields.
 */
#include "render/raytrace/raytracing_element_class.h"

#include <algorithm>

#include "render/raytrace/custom_element_class.h"
#include "render/raytrace/cylinder_element_class.h"
#include "render/raytrace/disk_element_class.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/mesh_grid_entry.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/sphere_element_class.h"
#include "render/raytrace/triangle_element_class.h"

int32_t raytracing_element_class::intersect(const raytracing_element_class* skip, bool allow_exit,
                                            const tracer_state& tracer, const vec3& origin, const vec3& direction,
                                            double tmin, double tmax, hit_record* hits) const
{
    // Only sphere and cylinder get allow_exit; custom elements get no skip; an unlisted kind
    // reports 0 hits.
    switch (kind_code) {
    case rendering_kind_polygon:
        return static_cast<const polygon_element_class*>(this)->intersect_polygon(skip, tracer, origin, direction,
                                                                                  tmin, tmax, hits);
    case rendering_kind_triangle:
        return static_cast<const triangle_element_class*>(this)->intersect_triangle(skip, tracer, origin,
                                                                                    direction, tmin, tmax, hits);
    case rendering_kind_disk:
        return static_cast<const disk_element_class*>(this)->intersect_disk(skip, tracer, origin, direction, tmin,
                                                                            tmax, hits);
    case rendering_kind_sphere:
        return static_cast<const sphere_element_class*>(this)->intersect_sphere(skip, allow_exit, tracer, origin,
                                                                                direction, tmin, tmax, hits);
    case rendering_kind_mesh:
        return static_cast<const mesh_element_class*>(this)->intersect_mesh(skip, tracer, origin, direction, tmin,
                                                                            tmax, hits);
    case rendering_kind_polygonmesh:
        return static_cast<const polygonmesh_element_class*>(this)->intersect_polygonmesh(
            skip, tracer, origin, direction, tmin, tmax, hits);
    case rendering_kind_cylinder:
        return static_cast<const cylinder_element_class*>(this)->intersect_cylinder(
            skip, allow_exit, tracer, origin, direction, tmin, tmax, hits);
    case rendering_kind_custom:
        return static_cast<const custom_element_class*>(this)->intersect_custom(tracer, origin, direction, tmin,
                                                                                tmax, hits);
    default: return 0;
    }
}

shape_class* raytracing_element_class::shape() const
{
    // A mesh facet's grid must be set before this is called.
    if (kind_code == rendering_kind_mesh)
        return static_cast<const mesh_element_class*>(this)->grid->shape;
    return owner;
}

void raytracing_element_class::set_shape(shape_class* shape)
{
    // Setting the shape of a mesh facet does nothing; its grid entry answers for it.
    if (kind_code != rendering_kind_mesh)
        owner = shape;
}

shape_class* raytracing_element_class::surface_shape() const
{
    if (kind_code == rendering_kind_mesh)
        return static_cast<const mesh_element_class*>(this)->grid->surface_owner;
    return surface_owner;
}

void raytracing_element_class::set_surface_shape(shape_class* shape)
{
    // Stored for every kind, but surface_shape reads a mesh facet's grid entry, not this field.
    surface_owner = shape;
}

int32_t raytracing_element_class::custom_hit_capacity() const
{
    // Only for custom elements, since the cast is unchecked; a negative most_hits gives 0.
    return std::max(static_cast<const custom_element_class*>(this)->most_hits, 0);
}
