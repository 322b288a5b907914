#pragma once
// The colour that leaves a surface point towards the eye before reflected
// and refracted rays are added: bumped normal, the lights, metallic, glow,
// background reflection and environment layers, and fog.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "render/shading/light_visibility_source.h"

class surface_sample_list;
struct hit_surface;
struct shading_context;
struct surface_parameters;

// One hit as the shading takes it (built on the caller's stack), with the
// normal and reflected direction it hands back.
struct shading_hit {
    int32_t radiosity_patch = -1;
    int32_t thread = 0;
    float bump_amplitude = 1.0f;
    const mat4* texture_space = nullptr;  // when the surface follows its shape
    bool shadows = false;                 // shadows wanted at the point
    float distance = -1.0f;               // along the ray; not above 0: no fog
    const surface_sample_list* samples = nullptr;
    const hit_surface* surface = nullptr;
    const surface_parameters* parameters = nullptr;  // null when the element has none
    vec3 view;                // the incoming ray's direction, towards the point
    vec3 geometric_normal;    // unperturbed, facing the ray
    vec3 point;               // world
    vec3 texture_point;       // in texture space
    const rgb* background_reflection = nullptr;  // scan line only: the reflection colour
    // Set when no sample's surface has bump or environment layers: their
    // walks are skipped.
    bool no_shading_layers = false;

    // Out.
    vec3 normal;             // the shading normal
    bool perturbed = false;  // a bump layer tilted it
    vec3 reflected;          // valid when reflected_computed
    bool reflected_computed = false;
};

rgb evaluate_hit_point(const shading_context& context, shading_hit& hit, light_visibility_source visibility);

// The light loop: every light's ambient, diffuse and highlights at P with
// normal N, seen along V. Transmission is asked only with shadows wanted
// and no back-light term.
rgb sum_light_contributions(const shading_context& context, int32_t thread, int32_t radiosity_patch, bool shadows,
                            const vec3& view, const vec3& normal, const vec3& point, const hit_surface& surface,
                            bool no_shading, bool smoother_shading, light_visibility_source visibility);

// 1 without radiosity; else the figure's radiosity scale value / 30000.
float shading_radiosity_scale(const shading_context& context);
