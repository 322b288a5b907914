#pragma once
// The surface parameters (u, v) of an element at a hit, and on request the
// tangent frame along u and v, for the picture and bump layers that map by
// parameters.

class raytracing_element_class;
struct hit_record;
struct surface_parameters;
struct vec3;

// The point is the world hit point (first dropped onto the plane of a
// polygon or triangle when project is set); the analytic kinds read their
// local point, and the facets their weights, from the hit. Sets the uv bit of
// out.flags, and the frame bit with the tangents when frame is asked for.
// A kind outside 2..8, or a facet that has no parameters to blend:
// zolve_error 414.
void element_parameters_at(const raytracing_element_class& element, bool project, const vec3& point,
                           const hit_record& hit, bool frame, surface_parameters& out);
