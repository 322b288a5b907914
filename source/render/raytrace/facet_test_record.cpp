/*
 * Fills a compact facet_test_record from a polygon-mesh facet, or leaves count at 0 when the facet
 * does not fit the record.
 */
#include "render/raytrace/facet_test_record.h"

#include "render/raytrace/polygonmesh_element_class.h"

namespace {

bool is_float(double value)
{
    // True only when the double survives a round trip through float unchanged: 0.5 passes and 0.1
    // does not.
    return static_cast<double>(static_cast<float>(value)) == value;
}

}  // namespace

bool facet_test_record::take(const polygonmesh_element_class& facet)
{
    // Cleared first, so that every early return leaves the record marked as unusable.
    count = 0;
    if (facet.vertex_count != 3 && facet.vertex_count != 4)
        return false;
    for (int32_t i = 0; i < 4; ++i) {
        if (!is_float(facet.plane[i]))
            return false;
        plane[i] = static_cast<float>(facet.plane[i]);
    }
    // As point_in_facet drops the axis.
    first = facet.axis == 0 ? 1 : 0;
    second = facet.axis == 2 ? 1 : 2;
    for (int32_t k = 0; k < 4; ++k) {
        // The fourth slot of a triangle is zeroed.
        kept[k][0] = k < facet.vertex_count ? facet.vertices[k].position[first] : 0.0f;
        kept[k][1] = k < facet.vertex_count ? facet.vertices[k].position[second] : 0.0f;
    }
    count = static_cast<uint8_t>(facet.vertex_count);
    return true;
}
