#pragma once
// The surface parameters at a point of a scan-line polygon, through the
// polygon's mapping record: (u, v) from its corners' coordinates, and the
// tangent frame when the record is the bump form.

#include "render/raytrace/surface_parameters.h"

class mapping_info_class;

// The point is dropped onto the plane first (when one is given); no record,
// or one without three or four corners, gives no parameters (flags 0).
void evaluate_polygon_mapping(const mapping_info_class* mapping, const double* plane, const vec3& point,
                              surface_parameters& out);
