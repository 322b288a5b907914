#pragma once
// Renders a figure as a rendering run will once runs exist: the frame steps
// on the calling thread, then the setting's pass (ray tracing on real worker
// threads, scan lines on the calling thread). For the tests and the
// benchmarks.

#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "render/pass/ray_trace_frame.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

class tile_display_sink;

struct rendered_frame {
    shared_pointer_template<offscreen_class> image;  // the figure's rendered image
    ray_counts rays;                                 // traced, by kind
};

// The figure's current setting becomes the given one; a stopped rendering
// gives what was rendered until then. An empty area is the whole image.
inline rendered_frame render_figure(figure_class& figure, const rendering_settings_record& setting,
                                    tile_display_sink* display = nullptr, const rectangle& area = {})
{
    figure.current_rendering_settings() = setting;
    figure.stop_flag.clear();
    renderer_class renderer(&figure);
    renderer.tile_display = display;
    renderer.area = area;
    renderer.prepare_image();
    renderer.prepare_frame();
    // The end of a rendering clears the flag however the pass ended.
    struct end_of_rendering {
        figure_class& figure;
        ~end_of_rendering() { figure.rendering_active.clear(); }
    } end{figure};
    rendered_frame frame;
    frame.rays = renderer.run_pass();
    frame.image = figure.rendered_image;
    return frame;
}
