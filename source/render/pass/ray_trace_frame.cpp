#include "render/pass/ray_trace_frame.h"

#include "render/raytrace/raytracing_element_class.h"
#include "render/raytrace/raytracing_element_store.h"
#include "scene/rendering_settings_record.h"

void prepare_pass_thresholds(ray_trace_frame& frame, const rendering_settings_record& setting)
{
    frame.depth_limit = setting.ray_cast_level + 1;
    const float b = static_cast<float>(100 - setting.ray_tracing_quality) * 0.01f;
    const float relative[4] = {0.6f, 0.8f, 0.4f, 0.4f};
    for (int32_t i = 0; i < 4; ++i) {
        frame.relative_threshold[i] = relative[i] * b;
        frame.level_threshold[i] = 0.2f * relative[i] * b;
    }
}

bounding_box fit_scene_box(raytracing_element_store* store, const rendering_settings_record& setting,
                           double& epsilon)
{
    bounding_box scene;
    if (store)
        for (raytracing_element_class* element : store->elements())
            scene.include_box(element->box);
    if (scene.empty) {
        scene.include({-1.0f, -1.0f, -1.0f});
        scene.include({1.0f, 1.0f, 1.0f});
    } else {
        const vec3 e = scene.extent();
        const float h = 0.001f * (e.x + e.y + e.z);
        const vec3 grow{h, h, h};
        scene.minimum = scene.minimum - grow;
        scene.maximum = scene.maximum + grow;
        for (raytracing_element_class* element : store->elements())
            if (!element->box.empty) {
                element->box.minimum = element->box.minimum - grow;
                element->box.maximum = element->box.maximum + grow;
            }
    }
    if (setting.ray_tracing_delta > 0.0f) {
        epsilon = setting.ray_tracing_delta;
    } else if (setting.ray_tracing_delta < 0.0f) {
        epsilon = 0.0;
    } else {
        const vec3 e = scene.extent();
        epsilon = 5e-7 * (double(e.x) + double(e.y) + double(e.z));
    }
    return scene;
}
