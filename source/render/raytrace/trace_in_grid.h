#pragma once
// The cell walk: a ray steps through one grid level cell by cell in the order
// it meets them, descends into finer grids and hands each cell's element list
// to the caller's action. The action is a template argument, called directly:
//   bool action(const raytracing_list_class& list, const vec3& origin,
//               const vec3& direction, double near, double far)
// answers whether the ray ended at a hit in that cell. The ray-tracing pass
// plugs in its list intersection; tests plug in a recorder.

#include <cfloat>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/errors.h"
#include "foundation/shared_flag.h"
#include "render/raytrace/grid_cell_index.h"
#include "render/raytrace/ray_box_entry.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/raytrace/raytracing_list_class.h"

class renderer_class;

// What every walk of one rendering reads: the figure's two flags, the scene
// box and the depth limit (ray cast level + 1).
struct grid_walk_limits {
    const shared_flag* stop = nullptr;
    const shared_flag* rendering = nullptr;
    bounding_box scene_box;
    int32_t depth_limit = 1;
};

// The limits of the renderer's rendering.
grid_walk_limits walk_limits_of(const renderer_class& renderer);

// One ray through the grid: tmax <= 0 is unbounded; depth is the ray's depth.
struct grid_ray {
    vec3 origin;
    vec3 direction;
    double tmin = 0.0;
    double tmax = -1.0;
    int32_t depth = 0;
    bool shadow = false;
};

// 1 when x <= y (0 when either is not a number), without a branch: which
// face comes next is a coin toss the processor would often guess wrong.
inline int at_or_below(double x, double y)
{
#if defined(__SSE2__)
    return _mm_movemask_pd(_mm_cmple_sd(_mm_set_sd(x), _mm_set_sd(y))) & 1;
#else
    return x <= y;
#endif
}

// The direction the walk steps along and hands to its action: components
// nearer zero than parallel_direction become 0 (no branch on the sign).
inline vec3 walk_direction(const vec3& direction)
{
    vec3 d = direction;
    for (int a = 0; a < 3; ++a) {
        float& v = a == 0 ? d.x : a == 1 ? d.y : d.z;
        if ((v > -parallel_direction) & (v < parallel_direction))
            v = 0.0f;
    }
    return d;
}

// tmax when it is at least 0, else +infinity; without a branch (shadow and
// other rays alternate).
inline double cap_of(double tmax)
{
#if defined(__SSE2__)
    const __m128d t = _mm_set_sd(tmax);
    const __m128d at_least_0 = _mm_cmpge_sd(t, _mm_setzero_pd());
    return _mm_cvtsd_f64(
        _mm_or_pd(_mm_and_pd(at_least_0, t), _mm_andnot_pd(at_least_0, _mm_set_sd(HUGE_VAL))));
#else
    return tmax >= 0.0 ? tmax : HUGE_VAL;
#endif
}

// zolve_error 414 of the walk, for a node of another kind.
[[noreturn]] void throw_walk_node_error(int32_t line);

// Walks the grid from the start cell, or, when it is not known, from where
// the ray enters the scene box. Answers whether the action reported a hit.
// abort_error when the figure is told to stop, no_error when it no longer
// renders.
template <typename cell_list_action>
bool trace_in_grid(const grid_walk_limits& limits, cell_list_action& action, const grid_ray& ray,
                   const raytracing_grid_class& grid, grid_cell_index cell)
{
    if (limits.stop && limits.stop->is_set())
        throw abort_error();
    if (limits.rendering && !limits.rendering->is_set())
        throw no_error();

    const int32_t counts[3] = {grid.nx, grid.ny, grid.nz};
    double tmin = ray.tmin;
    if (!cell.known()) {
        vec3 entry;
        double distance = 0.0;
        if (!ray_box_entry(ray.origin, ray.direction, limits.scene_box, entry, distance) || tmin > distance)
            return false;
        cell = point_to_cell(entry, grid.box, counts);
        tmin = distance;
    }

    // Plain arrays: the loop indexes its axes.
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const vec3 direction = walk_direction(ray.direction);
    const float d[3] = {direction.x, direction.y, direction.z};
    const bool parallel[3] = {d[0] == 0.0f, d[1] == 0.0f, d[2] == 0.0f};

    const int32_t limit = ray.shadow ? 2 * limits.depth_limit : limits.depth_limit;
    if (ray.depth >= limit)
        return false;

    const vec3 cell_size = grid.cell_size();
    const float size[3] = {cell_size.x, cell_size.y, cell_size.z};
    const float minimum[3] = {grid.box.minimum.x, grid.box.minimum.y, grid.box.minimum.z};
    int32_t index[3] = {cell.x, cell.y, cell.z};
    double delta[3], next[3];
    int32_t step[3];
    for (int a = 0; a < 3; ++a) {
        step[a] = d[a] <= 0.0f ? -1 : 1;
        if (parallel[a]) {
            delta[a] = next[a] = FLT_MAX;
            continue;
        }
        delta[a] = std::fabs(size[a] / d[a]);
        const float near_face = minimum[a] + float(index[a] + (d[a] > 0.0f ? 0 : 1)) * size[a];
        next[a] = double(near_face - origin[a]) / double(d[a]) + delta[a];
    }
    // Slots move by these strides along each axis.
    const int32_t stride[3] = {grid.ny * grid.nz, grid.nz, 1};
    int32_t slot = grid.grid_cell_at(index[0], index[1], index[2]);

    const double tmax = ray.tmax;
    const bool bounded = ray.shadow & !(tmax <= 0.0);
    // A cell's far end is its exit, or tmax when that comes first.
    const double cap = cap_of(tmax);
    rendering_object_class* const* const cells = grid.cells;
    double entry = tmin;
    while (!bounded || entry <= tmax) {
        // The axis of the nearest face; a tie goes to the later axis.
        const int m = next[1] <= next[0] ? 1 : 0;
        const int a = m ^ ((m ^ 2) & -at_or_below(next[2], next[m]));
        const double exit = next[a];
        if (const rendering_object_class* node = cells[slot]) {
            const double near = entry > tmin ? entry : tmin;
            if (node->kind() == rendering_kind_list) {
                const auto& list = *static_cast<const raytracing_list_class*>(node);
                const double far = cap < exit ? cap : exit;
                if (list.count > 0 && action(list, ray.origin, direction, near, far))
                    return true;
            } else if (node->kind() == rendering_kind_grid) {
                const auto& finer = *static_cast<const raytracing_grid_class*>(node);
                const int32_t finer_counts[3] = {finer.nx, finer.ny, finer.nz};
                grid_ray inner = ray;
                inner.tmin = near;
                const vec3 at = ray.origin + direction * float(entry);
                if (trace_in_grid(limits, action, inner, finer, point_to_cell(at, finer.box, finer_counts)))
                    return true;
            } else {
                throw_walk_node_error(__LINE__);
            }
        }
        next[a] += delta[a];
        index[a] += step[a];
        if (uint32_t(index[a]) >= uint32_t(counts[a]))
            return false;
        slot += step[a] * stride[a];
        entry = exit;
    }
    return false;
}
