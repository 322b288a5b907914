#pragma once
// How a worker traces one ray and colours it: the primary ray of an image
// point, the nearest visible hit of a cell under the boolean state, the
// shading at a hit with the lights' visibility, and the shadow, reflected,
// refracted and pass-through rays. Made per tile over the worker's tracer;
// nothing here allocates, locks or calls virtually per ray (the boolean
// state copies come from a per-thread pool, the hits live on the stack).

#include <cstdint>

#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "render/raytrace/grid_cell_index.h"
#include "render/raytrace/hit_record.h"

class csg_state_list;
class figure_class;
class ray_tracer_class;
class raytracing_element_class;
class raytracing_list_class;
class rendering_light_class;
class surface_sample_list;
struct kept_surface;
struct ray_sample;
struct surface_parameters;
struct ray_trace_frame;
struct rendering_settings_record;
struct tracer_scratch;

// One ray as the walk and the shading hand it on.
struct traced_ray {
    vec3 origin;
    vec3 direction;
    double tmin = 0.0;
    double tmax = -1.0;  // not above 0: unbounded
    const raytracing_element_class* skip = nullptr;
    bool allow_exit = true;
    bool shadow = false;
    int32_t depth = 0;
    int32_t channels = 7;      // the colour channels this ray carries
    double path_length = 0.0;  // travelled before the origin
    csg_state_list* states = nullptr;
};

// What a traced ray gives back.
struct ray_result {
    rgb color;
    rgb transmission;
    vec3 point;  // the first hit
    // A hit on a surface without layers: the ray goes on from there.
    const raytracing_element_class* passed = nullptr;
    double passed_distance = 0.0;
    bool passed_entering = false;
};

// The nearest visible hit of a cell.
struct cell_hit {
    const raytracing_element_class* element = nullptr;
    hit_record record;
};

// Where lights are seen from: a hit (or the eye) with its normals.
struct light_query {
    vec3 point;
    vec3 normal;            // the shading normal, facing the ray
    vec3 geometric_normal;  // facing the ray
    const raytracing_element_class* element = nullptr;
    const csg_state_list* states = nullptr;
    bool exit = false;  // the hit left its element
    int32_t depth = 0;
    bool single_sample = false;
    // The point's cell, read when a shadow ray leaves (the caller may still be
    // working it out when it fills the query), or null.
    const grid_cell_index* cell = nullptr;
};

class ray_tracing_thread {
public:
    explicit ray_tracing_thread(ray_tracer_class& tracer);

    // One primary ray, its colour corrected into the sample.
    void trace_primary_ray(ray_sample& out, const vec3& origin, const vec3& direction);
    // The nearest hit in the list that the boolean state lets show,
    // toggling the state at the hits it passes.
    bool intersect_cell_list(const raytracing_element_class* skip, bool allow_exit, bool shadow, cell_hit& out,
                             csg_state_list& states, const vec3& origin, const vec3& direction, double near,
                             double far, const raytracing_list_class& list);
    // What the cell walk calls for a list cell: whether the ray ended at a
    // hit there, with its colour, transmission and point. The candidates
    // among the list's first 64 elements are known (element_ball.h).
    bool evaluate_hit(const traced_ray& ray, const vec3& direction, double near, double far,
                      const raytracing_list_class& list, uint64_t first_candidates, ray_result& out);
    // Walks the grid from the cell (unknown: from the scene box's entry)
    // and goes on through surfaces without layers; false without a hit.
    bool trace_ray(traced_ray& ray, grid_cell_index cell, ray_result& out);
    // Every light's visibility into the thread's triples.
    void evaluate_lights(const light_query& query);
    // One light's visibility, in batches for an area light; also kept in
    // the thread's triple.
    rgb evaluate_light(const light_query& query, int32_t light);
    // One sample of one light.
    rgb light_visibility(const light_query& query, int32_t light);
    // The direction moved by spread times the tracer's current sample point.
    vec3 jitter_direction(const vec3& v, float spread) const;
    // The background seen along the direction, times the radiosity scale.
    rgb background_along(const vec3& direction) const;
    // The top grid's cell of a point, where secondary rays start.
    grid_cell_index start_cell(const vec3& point) const;

    ray_tracer_class& tracer;
    const ray_trace_frame& frame;
    tracer_scratch& scratch;
    const figure_class& figure;
    const rendering_settings_record& setting;

private:
    struct surface_hit;

    // intersect_cell_list for the ray's skip element, exit rule, kind and
    // boolean state, with the first candidates known (few arguments: a call
    // per list cell).
    bool intersect_candidates(const traced_ray& ray, const vec3& direction, double near, double far,
                              const raytracing_list_class& list, uint64_t first_candidates, cell_hit& out);

    // The colour at a hit: surfaces, lights, then refracted and reflected rays.
    void shade(const traced_ray& ray, const vec3& direction, const cell_hit& hit, ray_result& out);
    // A shadow ray's hit that its shape's kept surfaces stop without light.
    bool stops_shadow(const traced_ray& ray, const cell_hit& hit) const;
    // The surfaces that apply at the hit (a component's hit: its shapes'),
    // with the worker's kept entry when they are the same all over the shape.
    const kept_surface* collect_surface_layers(const raytracing_element_class& painted, const cell_hit& hit,
                                               const vec3& point, double path_length,
                                               const surface_parameters& parameters, vec3& texture_point,
                                               surface_sample_list& samples);
    // One refracted (or, on shadow rays, passing) ray per colour channel.
    void trace_transmission(const surface_hit& at, ray_result& out, float& reflected_share,
                            bool& first_state_applied);
    void trace_reflection(const surface_hit& at, bool exit, float reflected_share, ray_result& out);

    vec3 top_cell_size_;  // of the frame's top grid
};
