#pragma once
// One rendering of a figure as the passes, the light list and the element
// conversion read it: the figure, a copy of its current rendering setting,
// the light list, the eye, the render context, the scene box and the root of
// the acceleration grid, with the progress check every pass calls.

#include <cstdint>

#include "foundation/bounding_box.h"
#include "foundation/list_template.h"
#include "foundation/rectangle.h"
#include "render/render_context.h"
#include "render/rendering_light_class.h"
#include "scene/rendering_settings_record.h"

class figure_class;
class raytracing_grid_class;
class tile_display_sink;

class renderer_class {
public:
    // Poll interval of tick and the least time between two checks.
    static constexpr int32_t poll_interval = 100;

    // Copies the figure's current rendering setting.
    explicit renderer_class(figure_class* figure);
    renderer_class(const renderer_class&) = delete;
    renderer_class& operator=(const renderer_class&) = delete;
    ~renderer_class();

    // At most every 100 ms: watches the abort key; answers the interval.
    int32_t tick();
    // Runs tick; abort_error once the figure is told to stop, no_error when
    // a ray-tracing rendering has no more tiles to hand out.
    void check();
    // check when more than 100 ms have passed since the last one, or the
    // clock went back.
    void check_when_due();
    // The setting's number of ray-tracer threads within 1..8.
    int32_t thread_count() const;

    // Fields.
    figure_class* figure;
    rendering_settings_record setting;
    list_template<rendering_light_class> lights;
    bool any_shadow_map = false;  // some light takes its shadows from a map
    bool any_ray_shadow = false;  // some light does not
    // The eye in the world (w = 1), or the viewing direction of a parallel
    // camera (w = 0).
    double eye[4] = {0.0, 0.0, 0.0, 1.0};
    render_context context;
    bounding_box scene_box;
    raytracing_grid_class* grid_root = nullptr;  // one reference; built by the pass
    bool post_processing = false;
    uint32_t last_tick_time = 0;
    uint32_t last_check_time = 0;
    bool resuming = false;  // continues the figure's stopped rendering
    // The rendered region of the image in pixels, and the copy the passes and
    // the tile display read.
    rectangle region;
    rectangle rendered_region;
    // Where the workers show their tiles; none draws nothing.
    tile_display_sink* tile_display = nullptr;
};
