/*
 * Makes the packed triangle copies that a cell list streams through. packs_as_triangle picks the
 * polygon-mesh triangles that are not emitters. pack_triangle copies the plane, kept corners and
 * kept axes from the facet's test record, together with the element's cache index.
 */
#include "render/raytrace/packed_triangle_record.h"

#include "render/raytrace/facet_test_record.h"
#include "render/raytrace/polygonmesh_element_class.h"

bool packs_as_triangle(const raytracing_element_class& element)
{
    return element.kind() == rendering_kind_polygonmesh && !element.emitter &&
           static_cast<const polygonmesh_element_class&>(element).vertex_count == 3;
}

packed_triangle_record pack_triangle(const raytracing_element_class& element)
{
    packed_triangle_record out{};
    // cache_index -1 is the unpacked answer that every early return gives.
    out.cache_index = -1;
    if (!packs_as_triangle(element))
        return out;
    // The record the facet's own test takes: the same floats, the same axes.
    facet_test_record record;
    // A record that cannot take the facet, or that holds other than three corners, leaves the
    // element unpacked.
    if (!record.take(static_cast<const polygonmesh_element_class&>(element)) || record.count != 3)
        return out;
    for (int32_t i = 0; i < 4; ++i)
        out.plane[i] = record.plane[i];
    for (int32_t k = 0; k < 3; ++k) {
        out.kept[k][0] = record.kept[k][0];
        out.kept[k][1] = record.kept[k][1];
    }
    out.first = record.first;
    out.second = record.second;
    out.cache_index = element.cache_index;
    return out;
}
