#include "render/scanline/scanline_converter_class.h"

#include <climits>

#include "foundation/errors.h"
#include "foundation/projective_inverse.h"
#include "render/render_flag_stop.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_sweep.h"
#include "render/shading/setup_ti_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/shape_kind.h"

namespace {

// The renderer's projection leaves z / w at 0 on the near plane and growing
// towards 1 far away; the pass wants it below 0 in front of the eye and 0
// infinitely far, so z takes w off: z / w becomes -near / distance.
mat4 depth_below_zero()
{
    mat4 shift;
    shift.m[3][2] = -1.0f;
    return shift;
}

}  // namespace

scanline_converter_class::scanline_converter_class(renderer_class& renderer_, const csg_state_list& states_)
    : converter_class(renderer_.figure), renderer(&renderer_), setting(&renderer_.setting), states(&states_)
{
    surface_information_wanted = true;
}

void scanline_converter_class::run(const mat4& camera_matrix, const mat4& projection, bool doubled_run)
{
    // Whatever ends the run, its polygons go with it.
    struct emptied {
        scanline_buckets& buckets;
        ~emptied() { buckets.clear(); }
    } emptied_on_exit{buckets};
    set_up(camera_matrix, projection, doubled_run);
    convert_shapes();
    sweep_scanline_rows(*this);
}

void scanline_converter_class::set_up(const mat4& camera_matrix, const mat4& projection, bool doubled_run)
{
    doubled = doubled_run;
    const rectangle& region = renderer->region;
    left = region.left;
    top = region.top;
    right = region.right;
    bottom = region.bottom;
    if (doubled) {
        left *= 2;
        top *= 2;
        right = right * 2 - 1;
        bottom = bottom * 2 - 1;
    }
    width = right - left;
    height = bottom - top;
    --right;
    --bottom;

    smooth = setting->show_texture;
    if (smooth)
        run_setup_ti(figure);

    clip_matrix = camera_matrix * projection * depth_below_zero();
    if (!projective_inverse(clip_matrix, clip_inverse))
        clip_inverse = mat4_zero;

    // Scan-line renderings cast no shadows.
    setting->show_shadow = false;
    buckets.reset(height + 1);
    group_head = nullptr;  // the last run's polygons are gone
    first_row_seen = INT32_MAX;
    last_row_seen = INT32_MIN;

    // Clip -1 and +1 land 0.0005 outside the first and last sample.
    viewport = mat4_identity;
    viewport.m[0][0] = static_cast<float>((right - left + 0.999) / 2.0);
    viewport.m[1][1] = static_cast<float>(-(bottom - top + 0.999) / 2.0);
    viewport.m[3][0] = static_cast<float>((left + right) / 2.0);
    viewport.m[3][1] = static_cast<float>((top + bottom) / 2.0);
    if (!projective_inverse(clip_matrix * viewport, pixel_inverse))
        pixel_inverse = mat4_zero;

    to_world = clip_matrix;
    from_world = clip_inverse;
    second_transformation = mat4_identity;
}

void scanline_converter_class::convert_shapes()
{
    start_shape = figure->root_part.get();
    if (!start_shape)
        return;
    shadow_map_set& maps = renderer->context.shadow_maps;
    if (!doubled)
        maps.begin_recording();
    convert();
    if (!doubled) {
        maps.end_recording();
        maps.build_maps(*renderer);
    }
}

// ---- Overrides

void scanline_converter_class::after_convert()
{
    if (!setting->radiosity)
        return;
    // The shape's list of int32 holds its faces of the radiosity solution.
    if (current_shape->stored_values.size() != shape_counter)
        throw zolve_error(973, "scanline_converter_class", __LINE__);
}

bool scanline_converter_class::predivide_option()
{
    return setting->radiosity;
}

bool scanline_converter_class::wants_outlines()
{
    // With radiosity, flat polygons arrive divided, as the solution's faces are.
    return !setting->radiosity;
}

bool scanline_converter_class::wants_control_nets()
{
    return false;
}

bool scanline_converter_class::wants_triangles()
{
    return false;
}

int32_t scanline_converter_class::max_polygon_sides()
{
    return current_shape->kind() == shape_kind_polygon_mesh ? 3 : 4;
}

void scanline_converter_class::set_point_count(int32_t)
{
    point_buffer.clear();
}

void scanline_converter_class::set_point(int32_t, const vec3& p)
{
    point_buffer.append(p);
}

bool scanline_converter_class::wants_area_light_lines()
{
    return false;
}

void scanline_converter_class::tick()
{
    renderer->check_when_due();
}

bool scanline_converter_class::stop()
{
    return render_flags_stop(current_shape);
}
