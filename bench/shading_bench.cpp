// Shading at a hit point: hits per second for a plain surface under a
// distant and a point light (with shadow transmission asked per light), and
// for a surface with bump and environment layers. None may allocate.

#include "allocation_counter.h"

#include <benchmark/benchmark.h>

#include "render/converter/surface_sample_list.h"
#include "render/raytrace/surface_parameters.h"
#include "render/rendering_light_class.h"
#include "render/shading/hit_point_evaluation.h"
#include "render/shading/hit_surface.h"
#include "render/shading/shading_context.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/rendering_settings_record.h"
#include "scene/texture_class.h"

namespace {

// Visibility callback that ignores its arguments and reports half transmission, 0.5 in each
// channel, for every light it is asked about, so shadow queries cost a call but trace no rays.
rgb half_visible(void*, int32_t)
{
    return rgb(0.5f, 0.5f, 0.5f);
}

// Everything the hit evaluation reaches through pointers lives here: the context points at figure,
// setting and lights, and the one sample points at surface, so a scene must stay where it was
// built while it is in use.
struct shading_scene {
    figure_class figure;
    rendering_settings_record setting;
    list_template<rendering_light_class> lights;
    shading_context context;
    texture_class surface;
    surface_sample_list samples;
    hit_surface blended;
    surface_parameters parameters;

    explicit shading_scene(bool layered)
    {
        // Runs before any surface is set up or blended.
        surface_start_up();
        rendering_light_class sun;
        // The first light keeps the class's default for distant and gets a unit direction as its
        // position; the second is marked not distant and placed at a point with intensity 1000, so
        // each hit is shaded under both kinds.
        sun.position = vec3(0.3f, 0.4f, 1.0f).normalized();
        lights.append(std::move(sun));
        rendering_light_class lamp;
        lamp.distant = false;
        lamp.position = vec3(100, 200, 300);
        lamp.intensity = 1000.0f;
        lights.append(std::move(lamp));
        context.figure = &figure;
        context.setting = &setting;
        context.lights = &lights;
        // Only the layered case fills layers 0 and 1 and sets metallic; the plain case leaves the
        // texture's defaults.
        if (layered) {
            mapping_class& bump = surface.layers[0];
            bump.pattern_kind = pattern_kind_spotted;
            bump.attribute_kind = attribute_kind_bump;
            mapping_class& environment = surface.layers[1];
            environment.pattern_kind = pattern_kind_marble;
            environment.attribute_kind = attribute_kind_environment;
            environment.mapping_color = rgb(0.2f, 0.3f, 0.9f);
            surface.metallic = 0.5f;
        }
        // Computed after the layered block so the active terms reflect the layers and metallic
        // value just set.
        surface.active_terms = surface_active_terms(surface);
        surface_sample& sample = samples.add();
        sample.surface = &surface;
        sample.base_color = rgb(0.6f, 0.5f, 0.4f);
        sample.specular_color = rgb_white * surface.highlight;
        // The blended surface is built from a list holding the single sample.
        blend_hit_surfaces(blended, samples);
    }
    // Layers are freed explicitly when the scene ends.
    ~shading_scene() { surface.free_layers(); }
};

void run(benchmark::State& state, bool layered)
{
    shading_scene scene(layered);
    const light_visibility_source visibility{half_visible, nullptr};
    float x = 0.0f;
    // Taken after the scene is built, so the reported count covers only the timed loop, summed
    // over all iterations rather than per hit.
    const long long before = allocations.load();
    for (auto _ : state) {
        // The hit is rebuilt each iteration; its point moves 0.37 along x per pass, so successive
        // hits are not identical.
        shading_hit hit;
        hit.samples = &scene.samples;
        hit.surface = &scene.blended;
        hit.parameters = &scene.parameters;
        // With shadows on, the visibility callback is consulted for each light.
        hit.shadows = true;
        hit.distance = 500.0f;
        hit.view = vec3(0.0f, 0.0f, -1.0f);
        hit.geometric_normal = vec3(0.0f, 0.1f, 1.0f).normalized();
        hit.point = vec3(x, 1.0f, 2.0f);
        hit.texture_point = hit.point;
        x += 0.37f;
        benchmark::DoNotOptimize(evaluate_hit_point(scene.context, hit, visibility));
    }
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    // One item per iteration, so the rate is hits shaded per second.
    state.SetItemsProcessed(state.iterations());
}

void plain_surface(benchmark::State& state)
{
    run(state, false);
}
void layered_surface(benchmark::State& state)
{
    run(state, true);
}

}  // namespace

BENCHMARK(plain_surface);
BENCHMARK(layered_surface);
BENCHMARK_MAIN();
