#pragma once
// The two channels of a surface's mapping layers that act at shading time:
// bump layers tilt the normal, environment layers add a colour seen in the
// reflected direction.

#include "foundation/mat4.h"
#include "foundation/rgb.h"
#include "foundation/vec3.h"

class texture_class;
struct shading_context;
struct surface_parameters;

// Every bump layer in order adds its tilt to the normal and normalises it;
// perturbed is set when one acted. Nothing acts with radiosity and total
// energy both on.
void perturb_normal(const shading_context& context, float amplitude, const mat4* texture_space,
                    const texture_class& surface, const surface_parameters& parameters, const vec3& normal,
                    const vec3& texture_point, vec3& normal_out, bool& perturbed);

// The sum of the environment layers' colours for the reflected direction,
// which is computed here (once) when no earlier step did.
rgb environment_color(const texture_class& surface, const vec3& normal, bool perturbed, const vec3& view,
                      const vec3& geometric_normal, vec3& reflected, bool& reflected_computed);

// Whether the surface has a bump or environment layer (without one, the
// two steps above leave the normal and add nothing).
bool has_shading_layers(const texture_class& surface);

// R about the normal, kept out of the surface when the normal was tilted.
vec3 shading_reflected_direction(const vec3& view, const vec3& normal, bool perturbed, const vec3& geometric_normal);
