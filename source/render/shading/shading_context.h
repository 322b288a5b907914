#pragma once
// What shading reads of one rendering, the same for every hit of a frame:
// the figure, the setting, the light list, the pixel footprint and the
// camera distance. Filled before the workers start and only read by them.

#include "foundation/list_template.h"

class figure_class;
class renderer_class;
class rendering_light_class;
struct rendering_settings_record;

struct shading_context {
    const figure_class* figure = nullptr;
    const rendering_settings_record* setting = nullptr;
    const list_template<rendering_light_class>* lights = nullptr;
    float pixel_footprint = 0.0f;  // the filter width of background lookups
    float camera_distance = 1.0f;  // the fog's unit of distance
};

// The figure, setting and lights of the rendering; the pass adds the
// footprint and the camera distance of its frame.
shading_context make_shading_context(const renderer_class& renderer);
