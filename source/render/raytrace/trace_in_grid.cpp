/*
 * Fills the limits every grid walk of one rendering reads, and throws the walk's error for a cell
 * node of unexpected kind.
 */
#include "render/raytrace/trace_in_grid.h"

#include "render/renderer_class.h"
#include "scene/figure_class.h"

grid_walk_limits walk_limits_of(const renderer_class& renderer)
{
    grid_walk_limits limits;
    if (renderer.figure) {
        limits.stop = &renderer.figure->stop_flag;
        limits.rendering = &renderer.figure->rendering_active;
    }
    limits.scene_box = renderer.scene_box;
    // Shadow rays get twice this limit in trace_in_grid.
    limits.depth_limit = renderer.setting.ray_cast_level + 1;
    return limits;
}

void throw_walk_node_error(int32_t line)
{
    throw zolve_error(414, "source/Raytrace", line);
}
