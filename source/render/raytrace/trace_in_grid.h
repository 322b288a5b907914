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
#if defined(__SSE2__)
    const __m128 d = _mm_setr_ps(direction.x, direction.y, direction.z, 0.0f);
    const __m128 near_zero = _mm_and_ps(_mm_cmpgt_ps(d, _mm_set1_ps(-parallel_direction)),
                                        _mm_cmplt_ps(d, _mm_set1_ps(parallel_direction)));
    alignas(16) float walked[4];
    _mm_store_ps(walked, _mm_andnot_ps(near_zero, d));
    return vec3(walked[0], walked[1], walked[2]);
#else
    vec3 d = direction;
    for (int a = 0; a < 3; ++a) {
        float& v = a == 0 ? d.x : a == 1 ? d.y : d.z;
        if (v > -parallel_direction && v < parallel_direction)
            v = 0.0f;
    }
    return d;
#endif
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

// 1 / d per axis in doubles, worked out once a ray: every walk start and
// descent multiplies by it instead of dividing. An axis without direction
// gets an infinity, which the walk sets apart.
inline void walk_reciprocals(const float d[3], double inverse[3])
{
#if defined(__SSE2__)
    const __m128d one = _mm_set1_pd(1.0);
    _mm_storeu_pd(inverse, _mm_div_pd(one, _mm_setr_pd(d[0], d[1])));
    _mm_store_sd(inverse + 2, _mm_div_sd(one, _mm_set_sd(d[2])));
#else
    for (int a = 0; a < 3; ++a)
        inverse[a] = 1.0 / double(d[a]);
#endif
}

#if defined(__SSE2__)
// walk_start's three axes at once from the grid's low corner, cell size and
// start cell, each lane the arithmetic of the plain form.
inline void walk_start_lanes(__m128 low, __m128 size, __m128i index, const float origin[3], const float d[3],
                             const double inverse[3], double delta[3], double next[3], int32_t step[3])
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 dv = _mm_setr_ps(d[0], d[1], d[2], 1.0f);
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d inverse_xy = _mm_loadu_pd(inverse), inverse_z = _mm_load_sd(inverse + 2);
    const __m128d across_xy = _mm_andnot_pd(sign, _mm_mul_pd(_mm_cvtps_pd(size), inverse_xy));
    const __m128d across_z = _mm_andnot_pd(sign, _mm_mul_sd(_mm_cvtps_pd(_mm_movehl_ps(size, size)), inverse_z));
    // index + (d > 0 ? 0 : 1): the mask of d > 0 is -1.
    const __m128i face = _mm_add_epi32(_mm_add_epi32(index, _mm_set1_epi32(1)), _mm_castps_si128(_mm_cmpgt_ps(dv, zero)));
    const __m128 near_face = _mm_add_ps(low, _mm_mul_ps(_mm_cvtepi32_ps(face), size));
    const __m128 gap = _mm_sub_ps(near_face, _mm_setr_ps(origin[0], origin[1], origin[2], 0.0f));
    const __m128d next_xy = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(gap), inverse_xy), across_xy);
    const __m128d next_z = _mm_add_sd(_mm_mul_sd(_mm_cvtps_pd(_mm_movehl_ps(gap, gap)), inverse_z), across_z);
    _mm_storeu_pd(delta, across_xy);
    _mm_store_sd(delta + 2, across_z);
    _mm_storeu_pd(next, next_xy);
    _mm_store_sd(next + 2, next_z);
    // d <= 0 ? -1 : 1: the mask of d <= 0 is -1.
    const __m128i down = _mm_castps_si128(_mm_cmple_ps(dv, zero));
    alignas(16) int32_t steps[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(steps), _mm_add_epi32(_mm_set1_epi32(1), _mm_add_epi32(down, down)));
    step[0] = steps[0];
    step[1] = steps[1];
    step[2] = steps[2];
}
#endif

// Per axis: the step (-1 or 1), the distance across a cell and the distance
// to the first face crossed; an axis without direction gets what the
// infinite reciprocal gives (the walk then sets it apart).
inline void walk_start(const raytracing_grid_class& grid, const float origin[3], const float d[3],
                       const double inverse[3], const int32_t index[3], double delta[3], double next[3],
                       int32_t step[3])
{
#if defined(__SSE2__)
    const __m128 low = _mm_setr_ps(grid.box.minimum.x, grid.box.minimum.y, grid.box.minimum.z, 0.0f);
    const __m128 size = _mm_load_ps(grid.cell_extent);
    walk_start_lanes(low, size, _mm_setr_epi32(index[0], index[1], index[2], 0), origin, d, inverse, delta, next,
                     step);
#else
    const float minimum[3] = {grid.box.minimum.x, grid.box.minimum.y, grid.box.minimum.z};
    for (int a = 0; a < 3; ++a) {
        const float size = grid.cell_extent[a];
        step[a] = d[a] <= 0.0f ? -1 : 1;
        delta[a] = std::fabs(double(size) * inverse[a]);
        const float near_face = minimum[a] + float(index[a] + (d[a] > 0.0f ? 0 : 1)) * size;
        next[a] = double(near_face - origin[a]) * inverse[a] + delta[a];
    }
#endif
}

// Descending into a finer grid at a point: its cell (the point's offset
// times the grid's reciprocal cell size, clamped to the grid) and
// walk_start's values. A point on a face between two cells may land in
// either; the walk then crosses that face at once.
inline void descent_start(const raytracing_grid_class& grid, const vec3& at, const float origin[3], const float d[3],
                          const double inverse[3], int32_t index[3], double delta[3], double next[3],
                          int32_t step[3])
{
#if defined(__SSE2__)
    const __m128 low = _mm_setr_ps(grid.box.minimum.x, grid.box.minimum.y, grid.box.minimum.z, 0.0f);
    const __m128i n = _mm_setr_epi32(grid.nx, grid.ny, grid.nz, 1);
    const __m128 size = _mm_load_ps(grid.cell_extent);
    const __m128 position =
        _mm_mul_ps(_mm_sub_ps(_mm_setr_ps(at.x, at.y, at.z, 0.0f), low), _mm_load_ps(grid.cell_reciprocal));
    const __m128 last = _mm_cvtepi32_ps(_mm_sub_epi32(n, _mm_set1_epi32(1)));
    // The cell index goes through int16 as grid_cell_index holds it.
    const __m128i cell = _mm_srai_epi32(
        _mm_slli_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(position, _mm_setzero_ps()), last)), 16), 16);
    alignas(16) int32_t at_cell[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at_cell), cell);
    index[0] = at_cell[0];
    index[1] = at_cell[1];
    index[2] = at_cell[2];
    walk_start_lanes(low, size, cell, origin, d, inverse, delta, next, step);
#else
    const float offset[3] = {at.x - grid.box.minimum.x, at.y - grid.box.minimum.y, at.z - grid.box.minimum.z};
    const int32_t counts[3] = {grid.nx, grid.ny, grid.nz};
    for (int a = 0; a < 3; ++a)
        index[a] = int16_t(clamped_cell(offset[a] * grid.cell_reciprocal[a], counts[a]));
    walk_start(grid, origin, d, inverse, index, delta, next, step);
#endif
}

// The distances to the next face along each axis, kept in registers across
// a walk's steps (an array indexed by the axis went through memory on every
// step, each store read back by the next step's choice).
struct walk_faces {
#if defined(__SSE2__)
    __m128d next[3], delta[3];

    walk_faces(const double n[3], const double d[3])
        : next{_mm_set_sd(n[0]), _mm_set_sd(n[1]), _mm_set_sd(n[2])},
          delta{_mm_set_sd(d[0]), _mm_set_sd(d[1]), _mm_set_sd(d[2])}
    {
    }

    // The axis of the nearest face (a tie goes to the later axis, a
    // comparison with not a number is false) and its distance.
    int nearest(double& exit, __m128d& y_first, __m128d& z_first) const
    {
        y_first = _mm_cmple_sd(next[1], next[0]);
        const __m128d near_xy = _mm_or_pd(_mm_and_pd(y_first, next[1]), _mm_andnot_pd(y_first, next[0]));
        z_first = _mm_cmple_sd(next[2], near_xy);
        exit = _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(z_first, next[2]), _mm_andnot_pd(z_first, near_xy)));
        const int m = _mm_movemask_pd(y_first) & 1;
        return m ^ ((m ^ 2) & -(_mm_movemask_pd(z_first) & 1));
    }

    // The chosen axis's next face moves on by its delta; the others stay.
    void move_on(__m128d y_first, __m128d z_first)
    {
        const __m128d all = _mm_castsi128_pd(_mm_set1_epi32(-1));
        const __m128d taken[3] = {_mm_andnot_pd(_mm_or_pd(y_first, z_first), all), _mm_andnot_pd(z_first, y_first),
                                  z_first};
        for (int a = 0; a < 3; ++a)
            next[a] = _mm_or_pd(_mm_and_pd(taken[a], _mm_add_sd(next[a], delta[a])), _mm_andnot_pd(taken[a], next[a]));
    }
#else
    double next[3], delta[3];
    int chosen = 0;

    walk_faces(const double n[3], const double d[3]) : next{n[0], n[1], n[2]}, delta{d[0], d[1], d[2]} {}

    int nearest(double& exit, int&, int&)
    {
        const int m = next[1] <= next[0] ? 1 : 0;
        chosen = m ^ ((m ^ 2) & -at_or_below(next[2], next[m]));
        exit = next[chosen];
        return chosen;
    }

    void move_on(int, int) { next[chosen] += delta[chosen]; }
#endif
};

// zolve_error 414 of the walk, for a node of another kind.
[[noreturn]] void throw_walk_node_error(int32_t line);

// What every grid of one ray's walk shares: the direction the walk steps
// along (and hands to its action), its axes without direction and the range
// of a shadow ray.
struct grid_walk_ray {
    const grid_ray* ray;
    vec3 direction;
    float origin[3], d[3];
    double inverse[3];  // walk_reciprocals of d
    bool parallel[3];
    bool bounded;  // a shadow ray with tmax > 0 ends there
    double cap;    // a cell's far end is its exit, or this when it comes first
};

// The walk through one grid from the cell whose start walk_start (or
// descent_start) worked out, beyond tmin; descends into finer grids. A finer
// grid's walk checks the figure's two flags as a ray's does.
template <typename cell_list_action>
bool walk_grid_from(const grid_walk_limits& limits, cell_list_action& action, const grid_walk_ray& walk,
                    double tmin, const raytracing_grid_class& grid, const int32_t index[3], double delta[3],
                    double next[3], const int32_t step[3])
{
    const grid_ray& ray = *walk.ray;
    const int32_t counts[3] = {grid.nx, grid.ny, grid.nz};
    for (int a = 0; a < 3; ++a)
        if (walk.parallel[a])
            delta[a] = next[a] = FLT_MAX;
    // A step along each axis moves the slot by this much.
    const int32_t slot_step[3] = {step[0] * grid.ny * grid.nz, step[1] * grid.nz, step[2]};
    int32_t slot = grid.grid_cell_at(index[0], index[1], index[2]);
    // The faces each axis may still cross before the ray leaves the grid,
    // as three counters in one word: field a (21 bits from bit 21 a) holds
    // 2^20 - 1 - the steps left and reaches its top bit at the step out.
    uint64_t crossed = 0;
    for (int a = 0; a < 3; ++a) {
        const int32_t left = step[a] > 0 ? counts[a] - 1 - index[a] : index[a];
        crossed |= uint64_t((int32_t(1) << 20) - 1 - left) << (21 * a);
    }
    const uint64_t one_step[3] = {uint64_t(1), uint64_t(1) << 21, uint64_t(1) << 42};
    const uint64_t out_of_grid = uint64_t(1) << 20 | uint64_t(1) << 41 | uint64_t(1) << 62;
    walk_faces faces(next, delta);

    const double tmax = ray.tmax;
    const bool bounded = walk.bounded;
    const double cap = walk.cap;
    rendering_object_class* const* const cells = grid.cells;
    double entry = tmin;
    while (!bounded || entry <= tmax) {
        double exit;
#if defined(__SSE2__)
        __m128d y_first, z_first;
#else
        int y_first = 0, z_first = 0;
#endif
        const int a = faces.nearest(exit, y_first, z_first);
        if (const rendering_object_class* node = cells[slot]) {
            const double near = entry > tmin ? entry : tmin;
            if (node->kind() == rendering_kind_list) {
                const auto& list = *static_cast<const raytracing_list_class*>(node);
                const double far = cap < exit ? cap : exit;
                if (list.count > 0 && action(list, ray.origin, walk.direction, near, far))
                    return true;
            } else if (node->kind() == rendering_kind_grid) {
                if (limits.stop && limits.stop->is_set())
                    throw abort_error();
                if (limits.rendering && !limits.rendering->is_set())
                    throw no_error();
                const auto& finer = *static_cast<const raytracing_grid_class*>(node);
                const vec3 at = ray.origin + walk.direction * float(entry);
                int32_t finer_index[3], finer_step[3];
                double finer_delta[3], finer_next[3];
                descent_start(finer, at, walk.origin, walk.d, walk.inverse, finer_index, finer_delta, finer_next,
                              finer_step);
                if (walk_grid_from(limits, action, walk, near, finer, finer_index, finer_delta, finer_next,
                                   finer_step))
                    return true;
            } else {
                throw_walk_node_error(__LINE__);
            }
        }
        faces.move_on(y_first, z_first);
        crossed += one_step[a];
        if (crossed & out_of_grid)
            return false;
        slot += slot_step[a];
        entry = exit;
    }
    return false;
}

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

    double tmin = ray.tmin;
    if (!cell.known()) {
        const int32_t counts[3] = {grid.nx, grid.ny, grid.nz};
        vec3 entry;
        double distance = 0.0;
        if (!ray_box_entry(ray.origin, ray.direction, limits.scene_box, entry, distance) || tmin > distance)
            return false;
        cell = point_to_cell(entry, grid.box, counts);
        tmin = distance;
    }

    grid_walk_ray walk;
    walk.ray = &ray;
    walk.direction = walk_direction(ray.direction);
    walk.origin[0] = ray.origin.x;
    walk.origin[1] = ray.origin.y;
    walk.origin[2] = ray.origin.z;
    walk.d[0] = walk.direction.x;
    walk.d[1] = walk.direction.y;
    walk.d[2] = walk.direction.z;
    for (int a = 0; a < 3; ++a)
        walk.parallel[a] = walk.d[a] == 0.0f;

    const int32_t limit = ray.shadow ? 2 * limits.depth_limit : limits.depth_limit;
    if (ray.depth >= limit)
        return false;

    walk.bounded = ray.shadow & !(ray.tmax <= 0.0);
    walk.cap = cap_of(ray.tmax);
    const int32_t index[3] = {cell.x, cell.y, cell.z};
    double delta[3], next[3];
    int32_t step[3];
    walk_reciprocals(walk.d, walk.inverse);
    walk_start(grid, walk.origin, walk.d, walk.inverse, index, delta, next, step);
    return walk_grid_from(limits, action, walk, tmin, grid, index, delta, next, step);
}
