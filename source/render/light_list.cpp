/*
 * Builds the renderer's light list for a frame. The figure's distant lights above the threshold
 * are first copied into rendering records with their shadow-map values. The walk over the part
 * tree then appends light shapes. Finally each record's intensity at the eye is computed and the
 * renderer's shadow-map and ray-shadow flags are derived from the whole list.
 */
#include "render/light_list.h"

#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "render/set_light_class.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

void set_shadow_map_values(rendering_light_class& light, const rendering_settings_record& setting,
                           uint8_t size_on, int32_t size, uint8_t bias_on, float bias, uint8_t blur_on, float blur)
{
    light.shadow_map = setting.method == 2;
    // Each override byte picks the light's own value when it is non-zero; for example, a size flag
    // of 0 takes setting.shadow_map_size.
    light.shadow_map_size = static_cast<uint32_t>(size_on ? size : setting.shadow_map_size);
    light.shadow_map_bias = bias_on ? bias : setting.shadow_map_bias;
    light.shadow_map_blur = blur_on ? blur : setting.shadow_map_blur;
}

void collect_light_shapes(renderer_class& renderer, part_class* root)
{
    // The walk appends into renderer.lights, starting from root and reading the renderer's figure
    // and setting.
    set_light_class walk(renderer.figure, &renderer.setting, &renderer.lights);
    walk.start_shape = root;
    walk.run();
}

void build_light_list(renderer_class& renderer)
{
    list_template<rendering_light_class>& lights = renderer.lights;
    lights.clear();  // destroys the records last first

    const rendering_settings_record& setting = renderer.setting;
    figure_class* figure = renderer.figure;
    for (distant_light_record& entry : figure->distant_lights) {
        // Written as a negated comparison, so both an intensity exactly at the threshold and a NaN
        // intensity are skipped.
        if (!(entry.intensity > light_intensity_threshold))
            continue;
        rendering_light_class light;
        light.distant = true;
        light.square = false;
        light.position = entry.direction;
        light.intensity = entry.intensity;
        light.shadow_softness = entry.softness;
        light.shadow = entry.shadow;
        // Radiosity drops the light's ambient term.
        light.ambient = setting.radiosity ? 0.0f : entry.ambient;
        light.color = entry.color;
        light.specular = entry.specular;
        light.diffuse = entry.diffuse;
        // Keeps a pointer to the figure's own entry, not a copy.
        light.distant_source = &entry;
        set_shadow_map_values(light, setting, entry.shadow_map_size_override, entry.shadow_map_size,
                              entry.shadow_map_bias_override, entry.shadow_map_bias,
                              entry.shadow_map_blur_override, entry.shadow_map_blur);
        lights.append(light);
    }

    if (figure->root_part)
        collect_light_shapes(renderer, figure->root_part.get());

    const vec3 eye(static_cast<float>(renderer.eye[0]), static_cast<float>(renderer.eye[1]),
                   static_cast<float>(renderer.eye[2]));
    renderer.any_shadow_map = false;
    renderer.any_ray_shadow = false;
    // Each light sets exactly one of the two flags, so both stay false only for an empty list.
    for (rendering_light_class& light : lights) {
        vec3 direction;
        // The third argument is true only when radiosity is off.
        light.eye_intensity = light.intensity_at(eye, direction, !setting.radiosity, false, 0);
        if (light.shadow_map)
            renderer.any_shadow_map = true;
        else
            renderer.any_ray_shadow = true;
    }
}
