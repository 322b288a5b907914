/*
 * Derives the element's eight unit edge directions from its four corners. Slots 3, 4, 6 and 7
 * repeat slots 1, 2, 0 and 5.
 */
#include "scene/bump_mapping_info_class.h"

void bump_mapping_info_class::set_edge_tangents()
{
    const vec3* c = corners;
    edges[0] = (c[0] - c[3]).normalized();
    edges[1] = (c[2] - c[3]).normalized();
    edges[2] = (c[1] - c[2]).normalized();
    edges[3] = edges[1];
    edges[4] = edges[2];
    edges[5] = (c[1] - c[0]).normalized();
    edges[6] = edges[0];
    edges[7] = edges[5];
}
