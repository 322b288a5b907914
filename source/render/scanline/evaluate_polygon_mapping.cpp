/*
 * Fills the surface parameters at a scan-line polygon point from its mapping record.
 * interpolate_element_parameters is asked for (u, v), and for tangents too when the record has
 * edge tangents.
 */
#include "render/scanline/evaluate_polygon_mapping.h"

#include "scene/element_parameters.h"
#include "scene/mapping_info_class.h"

void evaluate_polygon_mapping(const mapping_info_class* mapping, const double* plane, const vec3& point,
                              surface_parameters& out)
{
    out.flags = 0;
    if (!mapping || (mapping->corner_count != 3 && mapping->corner_count != 4))
        return;
    const int32_t wanted = element_parameters_uv | (mapping->has_edge_tangents ? element_parameters_tangents : 0);
    element_parameter_record record;
    const int32_t got = interpolate_element_parameters(wanted, *mapping, plane, point, record);
    // The flags follow the mask actually returned, not the request, so a partial answer sets only
    // the parameters produced.
    if (got & element_parameters_uv) {
        out.flags |= surface_parameters_uv;
        out.u = record.u;
        out.v = record.v;
    }
    if (got & element_parameters_tangents) {
        out.flags |= surface_parameters_frame;
        out.u_tangent = record.u_tangent.normalized();
        out.v_tangent = record.v_tangent.normalized();
    }
}
