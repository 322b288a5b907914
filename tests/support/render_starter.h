#pragma once
// Renders a figure as the program does, on the calling thread: the renderer's
// whole run (set-up, the frame, the end), with ray tracing on real worker
// threads. For the tests and the benchmarks.

#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "render/pass/ray_trace_frame.h"
#include "render/renderer_class.h"
#include "scene/animation_settings_record.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

class tile_display_sink;

struct rendered_frame {
    shared_pointer_template<offscreen_class> image;  // the figure's rendered image
    ray_counts rays;                                 // traced, by kind
};

// The figure's current setting becomes the given one; a stopped rendering
// gives what was rendered until then. An empty area is the whole image. The
// rendered image (the extra border included) stays the figure's, as the end
// of a run would drop it.
inline rendered_frame render_figure(figure_class& figure, const rendering_settings_record& setting,
                                    tile_display_sink* display = nullptr, const rectangle& area = {})
{
    figure.current_rendering_settings() = setting;
    rendered_frame frame;
    renderer_class renderer(&figure, area, false, true, animation_settings_record{}, false,
                            renderer_class::calling_thread);
    renderer.tile_display = display;
    renderer.rays_traced = &frame.rays;
    renderer.keep_final_image = true;
    renderer.run_here();
    frame.image = renderer.final_image;
    figure.rendered_image = renderer.final_image;
    return frame;
}
