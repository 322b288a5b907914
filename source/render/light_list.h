#pragma once
// The renderer's light list of one frame: the figure's distant lights, then
// the light shapes and area lights of the shape tree.

#include <cstdint>

class part_class;
class rendering_light_class;
class renderer_class;
struct rendering_settings_record;

// Lights at or below this intensity, after joint factors, are left out.
inline constexpr float light_intensity_threshold = 0.0002f;

// Empties and refills the renderer's list, then the eye intensities and the
// renderer's two shadow flags.
void build_light_list(renderer_class& renderer);
// Appends the records of the light shapes and area lights below the part.
void collect_light_shapes(renderer_class& renderer, part_class* root);

// Shadow maps are used exactly by the scan-line method; each value is the
// light's own when its flag is set, else the setting's.
void set_shadow_map_values(rendering_light_class& light, const rendering_settings_record& setting,
                           uint8_t size_on, int32_t size, uint8_t bias_on, float bias, uint8_t blur_on, float blur);
