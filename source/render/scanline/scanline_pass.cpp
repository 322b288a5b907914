#include "foundation/matrix_builders.h"
#include "render/apply_frame_render_flags.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "scene/figure_class.h"

void renderer_class::scanline_pass(const csg_state_list& frame_states, const mat4& frame_camera,
                                   const mat4& frame_projection)
{
    if (resuming)
        restart_clock();
    // The converter and its buckets go on every exit; the flag is only ever
    // set during the doubled run.
    struct doubled_cleared {
        bool& flag;
        ~doubled_cleared() { flag = false; }
    } cleared_on_exit{doubled_pass};
    doubled_pass = false;
    scanline_converter_class converter(*this, frame_states);
    // Its construction refreshed the flags for everything.
    apply_frame_render_flags(*figure, render_all);
    converter.run(frame_camera, frame_projection, false);
    if (!converter.smooth || !setting.antialiasing)
        return;
    const float l = float(region.left), t = float(region.top), r = float(region.right), b = float(region.bottom);
    const mat4 doubled_projection = frame_projection * window_to_viewport_matrix(-1, 1, 1, -1, l, t, r, b) *
                                    window_to_viewport_matrix(l + 0.25f, t + 0.25f, r - 0.25f, b - 0.25f, -1, 1, 1, -1);
    doubled_pass = true;
    converter.run(frame_camera, doubled_projection, true);
}
