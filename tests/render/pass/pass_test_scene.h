#pragma once
// A small ray-tracing scene for the pass tests: a figure, a camera at the
// origin looking along -z through a square image, spheres with their own
// surfaces, and the pass run over the whole image (or only set up, with a
// tracer of thread 0 to sample tiles on the test's thread).

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_pass.h"
#include "render/pass/tile_samples.h"
#include "render/renderer_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "scene/csg_state_list.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

struct pass_test_scene {
    static constexpr int32_t size = 64;

    pass_test_scene()
    {
        surface_start_up();
        figure.rendering_active.set();
        setting().show_background = false;
    }
    ~pass_test_scene()
    {
        tracer.reset();
        if (renderer)
            release_ray_trace_state(*renderer);
    }

    rendering_settings_record& setting() { return figure.current_rendering_settings(); }

    // A sphere of the radius at the centre, grey 0.6 without highlight.
    sphere_class* add_sphere(const vec3& centre, float radius, const rgb& color = rgb(0.6f, 0.6f, 0.6f))
    {
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = mat4(radius) * mat4(centre);
        auto* surface = new texture_class();
        surface->highlight = 0.0f;
        sphere->surface = surface;
        set_shape_base_color(sphere, color, 1.0f);
        figure.root_part->insert_child(sphere, -1);
        return sphere;
    }

    // One distant light towards the direction.
    distant_light_record& light_towards(const vec3& direction, float intensity = 1.0f, float ambient = 0.2f)
    {
        distant_light_record& light = figure.distant_lights[0];
        light.direction = direction.normalized();
        light.intensity = intensity;
        light.ambient = ambient;
        return light;
    }

    // The eye at the origin, pixel (32, 32) straight ahead along -z, a
    // pixel 0.01 wide at distance 1; image depth 1 lies at infinity.
    camera_rays camera() const
    {
        const float s = 0.01f, c = float(size / 2);
        camera_rays rays;
        rays.pixel_to_world = mat4(s, 0, 0, 0, 0, -s, 0, 0, -s * c, s * c, -1, -1, 0, 0, 0, 1);
        rays.world_to_pixel = rays.pixel_to_world.inverse();
        rays.camera_inverse = mat4();
        rays.camera_matrix = mat4();
        rays.position = vec3(0, 0, 0);
        rays.view_direction = vec3(0, 0, 1);  // towards the eye
        rays.width = size;
        rays.height = size;
        rays.focus_point = vec3(0, 0, -10);
        return rays;
    }

    void prepare()
    {
        renderer.emplace(&figure);
        renderer->region = rectangle{0, 0, size, size};
        renderer->rendered_region = renderer->region;
        figure.rendered_image = new offscreen_class(size, size);
        build_light_list(*renderer);
        states = csg_state_list(&figure);
    }

    // The whole pass, on the setting's threads.
    ray_counts render()
    {
        prepare();
        return ray_trace_pass(*renderer, states, camera(), false);
    }

    // The pass set up only, with an unstarted tracer of thread 0 to call the
    // tile routine on this thread.
    ray_tracer_class& set_up()
    {
        prepare();
        ray_trace_pass(*renderer, states, camera(), true);
        tracer = std::make_unique<ray_tracer_class>(&*renderer, &states, 1.0f, float(size - 1), true, 0, false,
                                                    render_tile_samples);
        return *tracer;
    }
    const ray_counts& counts() const { return renderer->context.frame->threads[0].counts; }

    uint32_t pixel(int32_t x, int32_t y) const
    {
        uint32_t p = 0;
        figure.rendered_image->read_pixels(x, y, 1, 1, &p, 0);
        return p;
    }

    figure_class figure;
    std::optional<renderer_class> renderer;
    csg_state_list states;
    std::unique_ptr<ray_tracer_class> tracer;
};
