#pragma once
// Turning one shape into an equivalent tree of other kinds. Each conversion
// only builds: the result is a new, unlinked tree in the given figure that
// the caller owns; a failure frees what was built.

#include <cstdint>

#include "foundation/shared_pointer_template.h"

class control_point_list;
class figure_class;
class line_class;
class part_class;
class polygon_mesh_class;
class polygon_mesh_data;
struct mat4;
struct vec3;

// The handle length, relative to the radius, of a cubic quarter circle.
inline constexpr float kappa = 0.5522848f;

// Four points with handle kind 2 around the unit circle in z = 0; the list
// becomes closed.
void append_unit_circle(control_point_list& points);

// The quarter-circle tangents about the z axis as every point's lateral pair.
void set_revolve_lateral_handles(line_class& line);

// What the menu asks of closed_line_to_surface_part: whether it can convert.
struct conversion_query {
    bool feasible = false;
};

shared_pointer_template<part_class> polygon_mesh_to_lines(figure_class* figure, const polygon_mesh_data& mesh);
shared_pointer_template<part_class> sphere_to_surface_part(figure_class* figure, const mat4& sphere);
shared_pointer_template<line_class> disk_to_line(figure_class* figure, const mat4& disk);
shared_pointer_template<part_class> extruded_disk_to_part(figure_class* figure, const vec3& extrusion,
                                                          const mat4& disk);
shared_pointer_template<part_class> revolved_disk_to_part(figure_class* figure, const mat4& first,
                                                          const mat4& second, const mat4& disk);
// Null for fewer than four (selected) corners or unequal opposite sides, and
// whenever a query is given (it then says whether the conversion is possible).
shared_pointer_template<part_class> closed_line_to_surface_part(figure_class* figure, conversion_query* query,
                                                                const control_point_list& points);
shared_pointer_template<part_class> extruded_line_to_part(figure_class* figure, const vec3& extrusion,
                                                          const control_point_list& points, bool closed);
shared_pointer_template<part_class> revolved_line_to_part(figure_class* figure, const mat4& first,
                                                          const mat4& second, const control_point_list& points,
                                                          bool closed);
// Divisions below 1 count as 1.
// Both sample the rest pose of the part.
shared_pointer_template<part_class> resample_surface_part_lines(part_class* part, int32_t a, int32_t b);
shared_pointer_template<polygon_mesh_class> surface_part_to_polygon_mesh(part_class* part, int32_t a, int32_t b,
                                                                         bool switched);
