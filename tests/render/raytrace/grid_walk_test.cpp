/*
 * Tests how rays walk acceleration grids: clamping points to cells, entering the grid box, the
 * order and distances of the cells met, descending into finer grids, and the depth, distance, stop
 * and node-kind checks, finishing with a comparison against a plain per-axis walk. The
 * grid_walk_test fixture builds grids whose every cell holds a one-element list and registers each
 * list with a cell_recorder under its cell index. trace_in_grid is given the recorder as its cell
 * action, so each visit is logged in order with its near and far distances. use() must be called
 * before walk(), because walk() dereferences the grid that use() stores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "../../support/expect_zolve_error.h"
#include "grid_test_support.h"
#include "render/raytrace/acceleration_grid_builder.h"
#include "render/raytrace/trace_in_grid.h"

namespace {

// One call of the cell action: the index under which the list was registered (all -1 for a list
// the recorder does not know) and the distances along the ray at which the cell was entered and
// left.
struct cell_visit {
    int32_t x, y, z;
    double near, far;
};

// The cell action of the tests: notes every list it is given, as the cell it
// belongs to, and reports a hit at the chosen visit.
struct cell_recorder {
    // Filled by full_grid, so that a visited list can be traced back to its cell; descending tests
    // add the lists of finer grids under their own indices.
    std::map<const raytracing_list_class*, cell_visit> cells;
    std::vector<cell_visit> visits;
    // Collects the elements of every visited list, keeping duplicates, so tests can count how
    // often an element was met.
    std::vector<const raytracing_element_class*> elements;
    // Compared with the number of visits after the current one is appended; for example, hit_at 2
    // reports a hit on the second cell.
    size_t hit_at = 0;  // 1-based; 0: never

    // The origin and direction are ignored. Returning true reports a hit, and the walk then ends
    // (see a_hit_ends_the_walk).
    bool operator()(const raytracing_list_class& list, const vec3&, const vec3&, double near, double far)
    {
        // count() is checked first because operator[] would insert a default entry for an unknown
        // list.
        cell_visit visit = cells.count(&list) ? cells[&list] : cell_visit{-1, -1, -1, 0, 0};
        visit.near = near;
        visit.far = far;
        visits.push_back(visit);
        elements.insert(elements.end(), list.begin(), list.end());
        // When hit_at is 0 this is never true, because visits holds at least one entry at this
        // point.
        return visits.size() == hit_at;
    }

    // Only the indices, so a walk can be compared with a path literal.
    std::vector<std::array<int32_t, 3>> path() const
    {
        std::vector<std::array<int32_t, 3>> p;
        for (const cell_visit& v : visits)
            p.push_back({v.x, v.y, v.z});
        return p;
    }
};

using path = std::vector<std::array<int32_t, 3>>;

struct grid_walk_test : ::testing::Test {
    // The grid given to use() is released when the test ends; tests that switch grids release the
    // previous one themselves before calling use() again.
    ~grid_walk_test() override { raytracing_grid_class::release(grid); }

    // A grid whose every cell holds a list of one element, noted in the recorder.
    raytracing_grid_class* full_grid(const bounding_box& box, int32_t nx, int32_t ny, int32_t nz)
    {
        const int32_t counts[3] = {nx, ny, nz};
        raytracing_grid_class* g = raytracing_grid_class::make_grid_node(box, counts);
        raytracing_element_class* one = &element;
        for (int32_t x = 0; x < nx; ++x)
            for (int32_t y = 0; y < ny; ++y)
                for (int32_t z = 0; z < nz; ++z) {
                    // Every list refers to the same fixture sphere, so the element count after a
                    // walk equals the number of cells visited.
                    auto* list = raytracing_list_class::make_list_node(1, &one);
                    g->cells[g->grid_cell_at(x, y, z)] = list;
                    recorder.cells[list] = {x, y, z, 0, 0};
                }
        return g;
    }

    void use(raytracing_grid_class* g)
    {
        grid = g;
        // The walk limits get the grid's own box as the scene box, so both describe the same
        // region.
        limits.scene_box = g->box;
    }

    // With the defaults (tmin 0, tmax -1, empty start) the walk has no distance bound and finds
    // its starting cell itself; the depth and shadow fields of the fixture go into every ray.
    bool walk(const vec3& origin, const vec3& direction, double tmin = 0, double tmax = -1, grid_cell_index start = {})
    {
        grid_ray ray;
        ray.origin = origin;
        ray.direction = direction;
        ray.tmin = tmin;
        ray.tmax = tmax;
        ray.depth = depth;
        ray.shadow = shadow;
        return trace_in_grid(limits, recorder, ray, *grid, start);
    }

    sphere_element_class element;
    raytracing_grid_class* grid = nullptr;
    grid_walk_limits limits;
    cell_recorder recorder;
    int32_t depth = 0;
    bool shadow = false;
};

}  // namespace

TEST(point_to_cell, clamps_to_the_grid_and_takes_undefined_points_to_the_first_cell)
{
    // One cell per unit on each axis, so a cell index is the truncated coordinate. The corner
    // (5,3,1) clamps to (4,2,0), a point on the face x = 2 belongs to the upper cell 2, and a NaN
    // coordinate gives 0.
    const bounding_box box = box_of({0, 0, 0}, {5, 3, 1});
    const int32_t counts[3] = {5, 3, 1};
    struct row {
        vec3 p;
        int32_t x, y, z;
    };
    const float nan = std::nanf("");
    const row rows[] = {
        {{0.5f, 0.5f, 0.5f}, 0, 0, 0},    {{4.99f, 2.99f, 0.99f}, 4, 2, 0}, {{5, 3, 1}, 4, 2, 0},
        {{-7, 1.5f, 0.5f}, 0, 1, 0},      {{1e30f, -1e30f, 9}, 4, 0, 0},    {{nan, 2.5f, nan}, 0, 2, 0},
        {{2.0f, 1.0f, 0}, 2, 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p.x << " " << r.p.y << " " << r.p.z);
        const grid_cell_index cell = point_to_cell(r.p, box, counts);
        EXPECT_EQ(cell.x, r.x);
        EXPECT_EQ(cell.y, r.y);
        EXPECT_EQ(cell.z, r.z);
    }
}

TEST(ray_box_entry, enters_slab_by_slab_or_misses)
{
    const bounding_box box = box_of({0, 0, 0}, {2, 2, 2});
    struct row {
        const char* name;
        vec3 origin, direction;
        bool enters;
        vec3 entry;
        double distance;
    };
    // Distances are in units of the direction. In the corner row the x slab is crossed for t in
    // [1,3] and the y slab from t = 3, so the ray enters at (2,0) with distance 3; starting 0.5
    // lower in y, the y slab begins at 3.5, after the x slab has ended, and the ray misses.
    const row rows[] = {
        {"from inside", {0.5f, 1, 1.5f}, {-1, 0, 0}, true, {0.5f, 1, 1.5f}, 0},
        {"through the x face", {-1, 0.5f, 0.5f}, {1, 0, 0}, true, {0, 0.5f, 0.5f}, 1},
        {"in units of the direction", {-2, 0.5f, 0.5f}, {2, 0, 0}, true, {0, 0.5f, 0.5f}, 1},
        {"through the y face after x", {-1, -1, 0.5f}, {1, 2, 0}, true, {0, 1, 0.5f}, 1},
        {"box behind", {-1, 0.5f, 0.5f}, {-1, 0, 0}, false, {}, 0},
        {"parallel outside", {-1, 0.5f, 0.5f}, {0.0001f, 1, 0}, false, {}, 0},
        {"beside the box", {-1, 3, 0.5f}, {1, 0, 0}, false, {}, 0},
        {"leaves x before reaching y", {-1, -3.5f, 0.5f}, {1, 1, 0}, false, {}, 0},
        {"through a corner", {-1, -3, 0.5f}, {1, 1, 0}, true, {2, 0, 0.5f}, 3},
        {"down through the z face", {1, 1, 5}, {0, 0, -2}, true, {1, 1, 2}, 1.5},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        vec3 entry(9, 9, 9);
        double distance = -1;
        ASSERT_EQ(ray_box_entry(r.origin, r.direction, box, entry, distance), r.enters);
        if (!r.enters)
            continue;
        EXPECT_FLOAT_EQ(entry.x, r.entry.x);
        EXPECT_FLOAT_EQ(entry.y, r.entry.y);
        EXPECT_FLOAT_EQ(entry.z, r.entry.z);
        EXPECT_DOUBLE_EQ(distance, r.distance);
    }
}

TEST_F(grid_walk_test, a_ray_meets_the_cells_in_order_with_their_distances)
{
    // Five unit cells along x. From x = -1 the ray enters cell k at t = k + 1 and leaves it at t =
    // k + 2.
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    EXPECT_FALSE(walk({-1, 0.5f, 0.5f}, {1, 0, 0}));
    EXPECT_EQ(recorder.path(), (path{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    for (size_t k = 0; k < recorder.visits.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(recorder.visits[k].near, 1.0 + double(k));
        EXPECT_DOUBLE_EQ(recorder.visits[k].far, 2.0 + double(k));
    }
    EXPECT_EQ(recorder.elements.size(), 5u);

    // Backwards, from a known cell.
    recorder.visits.clear();
    // Given start cell 3 and an origin at 3.5 moving in -x, the first face is x = 3, reached at
    // 0.5.
    EXPECT_FALSE(walk({3.5f, 0.5f, 0.5f}, {-1, 0, 0}, 0, -1, {3, 0, 0}));
    EXPECT_EQ(recorder.path(), (path{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
    EXPECT_DOUBLE_EQ(recorder.visits[0].far, 0.5);
}

// The walk multiplies by 1 / d: signed zeros give infinities of their sign,
// which the walk sets apart. A ray along an axis from a face between two
// cells crosses that face at once.
TEST_F(grid_walk_test, zero_direction_components_and_a_start_on_a_face)
{
    const float d[3] = {0.0f, -0.0f, -0.25f};
    double inverse[3];
    // 1/+0 gives +inf and 1/-0 gives -inf; the walk tells these apart by their sign.
    walk_reciprocals(d, inverse);
    EXPECT_EQ(inverse[0], HUGE_VAL);
    EXPECT_EQ(inverse[1], -HUGE_VAL);
    EXPECT_EQ(inverse[2], -4.0);

    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    // The origin lies on the face x = 2, so it starts in cell 2 and crosses that face at once.
    // Cell 2 is therefore met with near = far = 0, then cell 1 over [0,1] and cell 0 over [1,2].
    EXPECT_FALSE(walk({2, 0.5f, 0.5f}, {-1, -0.0f, 0}));
    EXPECT_EQ(recorder.path(), (path{{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
    const double nears[] = {0, 0, 1}, fars[] = {0, 1, 2};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(recorder.visits[k].near, nears[k]);
        EXPECT_EQ(recorder.visits[k].far, fars[k]);
    }
}

TEST_F(grid_walk_test, a_miss_touches_no_cell)
{
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    // The first ray passes beside the box and the second points away from it; neither visits a
    // cell.
    EXPECT_FALSE(walk({-1, 5, 0.5f}, {1, 0, 0}));
    EXPECT_FALSE(walk({-1, 0.5f, 0.5f}, {-1, 0, 0}));
    EXPECT_TRUE(recorder.visits.empty());
}

TEST_F(grid_walk_test, at_equal_exits_y_goes_before_x_and_z_before_y)
{
    use(full_grid(box_of({0, 0, 0}, {3, 3, 1}), 3, 3, 1));
    // From the middle of cell (0,0) along (1,1), the x and y faces are reached together at t =
    // 0.5, 1.5 and so on. Each tie steps y first, so the path alternates y then x. The zero z
    // component never steps.
    walk({0.5f, 0.5f, 0.5f}, {1, 1, 0}, 0, -1, {0, 0, 0});
    EXPECT_EQ(recorder.path(), (path{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {2, 2, 0}}));

    raytracing_grid_class::release(grid);
    recorder = {};
    use(full_grid(box_of({0, 0, 0}, {3, 3, 3}), 3, 3, 3));
    // With all three faces tied, the order within each tie is z, then y, then x.
    walk({0.5f, 0.5f, 0.5f}, {1, 1, 1}, 0, -1, {0, 0, 0});
    EXPECT_EQ(recorder.path(),
              (path{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 1, 2}, {1, 2, 2}, {2, 2, 2}}));
}

TEST_F(grid_walk_test, a_nearly_parallel_axis_never_steps)
{
    use(full_grid(box_of({0, 0, 0}, {3, 3, 1}), 3, 3, 1));
    // The x component is below the parallel limit, so it is walked as zero and only y steps.
    walk({0.99f, -1, 0.5f}, {0.00019f, 1, 0});
    EXPECT_EQ(recorder.path(), (path{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}));
}

TEST_F(grid_walk_test, an_unknown_start_inside_the_box_is_the_origins_cell_unless_tmin_lies_past_it)
{
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    // With no start given and the origin inside the box, the walk begins in the origin's cell 2.
    walk({2.5f, 0.5f, 0.5f}, {1, 0, 0});
    EXPECT_EQ(recorder.path(), (path{{2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
    recorder.visits.clear();
    // With the same ray and a tmin of 0.1, nothing is visited and the walk reports no hit.
    EXPECT_FALSE(walk({2.5f, 0.5f, 0.5f}, {1, 0, 0}, 0.1));
    EXPECT_TRUE(recorder.visits.empty());
}

TEST_F(grid_walk_test, a_hit_ends_the_walk)
{
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    recorder.hit_at = 2;
    EXPECT_TRUE(walk({-1, 0.5f, 0.5f}, {1, 0, 0}));
    EXPECT_EQ(recorder.visits.size(), 2u);
}

TEST_F(grid_walk_test, the_walk_descends_into_finer_grids_and_skips_empty_cells)
{
    raytracing_grid_class* top = full_grid(box_of({0, 0, 0}, {3, 1, 1}), 3, 1, 1);
    use(top);
    // The finer grid covers top cell 1, x from 1 to 2, with four cells of width 0.25.
    raytracing_grid_class* finer = full_grid(box_of({1, 0, 0}, {2, 1, 1}), 4, 1, 1);
    // The list in top cell 1 is released before its slot is overwritten by the finer grid.
    release_node(top->cells[1]);
    top->cells[1] = finer;
    release_node(finer->cells[2]);
    // An empty cell in the finer grid: the walk passes over it without calling the action.
    finer->cells[2] = nullptr;
    walk({-1, 0.5f, 0.5f}, {1, 0, 0}, 0.5);
    // Top cell 0 over [1,2], then finer cells 0, 1 and 3, then top cell 2 over [3,4]. The finer
    // cell 2, [2.5,2.75], leaves a gap in the distances.
    EXPECT_EQ(recorder.path(), (path{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {2, 0, 0}}));
    const double nears[] = {1, 2, 2.25, 2.75, 3};
    const double fars[] = {2, 2.25, 2.5, 3, 4};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(recorder.visits[k].near, nears[k]);
        EXPECT_DOUBLE_EQ(recorder.visits[k].far, fars[k]);
    }
}

TEST_F(grid_walk_test, depth_limit_and_distance_bound)
{
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    limits.depth_limit = 2;
    depth = 2;
    // A ray at depth 2 with a limit of 2 is not walked at all.
    EXPECT_FALSE(walk({-1, 0.5f, 0.5f}, {1, 0, 0}));
    EXPECT_TRUE(recorder.visits.empty());

    // Shadow rays go twice as deep and stop at their bound.
    shadow = true;
    // The shadow ray at the same depth is walked, and with tmax 2.5 it stops in cell 1 (x from 1
    // to 2, t from 2 to 3), whose far end is cut to 2.5.
    walk({-1, 0.5f, 0.5f}, {1, 0, 0}, 0, 2.5);
    EXPECT_EQ(recorder.path(), (path{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_DOUBLE_EQ(recorder.visits[1].far, 2.5);

    // Other rays only shorten the far end of their cells.
    shadow = false;
    depth = 0;
    recorder.visits.clear();
    // An ordinary ray with the same bound still visits all five cells; only the far distances are
    // cut, so cell 4, which spans [5,6], reports 2.5.
    walk({-1, 0.5f, 0.5f}, {1, 0, 0}, 0, 2.5);
    EXPECT_EQ(recorder.visits.size(), 5u);
    EXPECT_DOUBLE_EQ(recorder.visits[4].far, 2.5);
}

TEST_F(grid_walk_test, a_stopped_or_finished_rendering_ends_the_walk_and_strange_nodes_are_refused)
{
    use(full_grid(box_of({0, 0, 0}, {5, 1, 1}), 5, 1, 1));
    shared_flag stop, rendering;
    limits.stop = &stop;
    limits.rendering = &rendering;
    // While the rendering flag is not set, the walk throws no_error; once rendering is set, a set
    // stop flag throws abort_error.
    EXPECT_THROW(walk({-1, 0.5f, 0.5f}, {1, 0, 0}), no_error);
    rendering.set();
    stop.set();
    EXPECT_THROW(walk({-1, 0.5f, 0.5f}, {1, 0, 0}), abort_error);
    stop.clear();
    EXPECT_FALSE(walk({-1, 0.5f, 0.5f}, {1, 0, 0}));

    rendering_object_class* kept = grid->cells[2];
    // A sphere element placed directly in a cell is neither a list nor a grid, so the walk raises
    // error 414 with a location under "source/Raytrace ".
    grid->cells[2] = &element;
    try {
        walk({-1, 0.5f, 0.5f}, {1, 0, 0});
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
        EXPECT_EQ(std::string(error.location).rfind("source/Raytrace ", 0), 0u);
    }
    // The original list is put back, so the grid holds its own node again before the fixture
    // releases it.
    grid->cells[2] = kept;
}

// The walk of one grid as plain per-axis arithmetic: next faces and cell
// indices in arrays, the grid left when an index leaves its range.
std::vector<cell_visit> reference_walk(const raytracing_grid_class& grid, const vec3& origin, const vec3& direction,
                                       grid_cell_index cell)
{
    // Near-parallel components are zeroed here just as in the walk, so both walks start from the
    // same arithmetic.
    const vec3 walked = walk_direction(direction);
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {walked.x, walked.y, walked.z};
    const int32_t counts[3] = {grid.nx, grid.ny, grid.nz};
    int32_t index[3] = {cell.x, cell.y, cell.z};
    double delta[3], next[3];
    int32_t step[3];
    double inverse[3];
    walk_reciprocals(d, inverse);
    walk_start(grid, o, d, inverse, index, delta, next, step);
    // A zero axis gets FLT_MAX for its face distance and step, so the other axes always reach
    // their faces first.
    for (int a = 0; a < 3; ++a)
        if (d[a] == 0.0f)
            delta[a] = next[a] = FLT_MAX;
    std::vector<cell_visit> visits;
    double entry = 0.0;
    for (;;) {
        // Ties go to y over x, then to z over the winner, matching the order tested above.
        const int m = next[1] <= next[0] ? 1 : 0;
        const int a = next[2] <= next[m] ? 2 : m;
        const double exit = next[a];
        // The first near distance is raised to 0 and the far distance is capped at HUGE_VAL.
        visits.push_back({index[0], index[1], index[2], entry > 0.0 ? entry : 0.0, HUGE_VAL < exit ? HUGE_VAL : exit});
        next[a] += delta[a];
        index[a] += step[a];
        // Only leaving the index range ends this reference walk; it has no distance bound, which
        // is why the test passes tmax -1.
        if (index[a] < 0 || index[a] >= counts[a])
            return visits;
        entry = exit;
    }
}

TEST_F(grid_walk_test, random_rays_meet_the_cells_of_the_plain_per_axis_walk)
{
    struct shape {
        int32_t nx, ny, nz, rays;
    };
    // The last: the most cells an axis can have.
    const shape shapes[] = {{1, 1, 1, 300}, {7, 3, 5, 300}, {40, 1, 2, 300}, {2, 300, 3, 300}, {1, 1, 32767, 14}};
    // A fixed seed, so every run walks the same rays.
    std::mt19937 engine{20261214u};
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), signed_unit(-1.0f, 1.0f);
    for (const shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.nx) + "x" + std::to_string(s.ny) + "x" + std::to_string(s.nz));
        raytracing_grid_class::release(grid);
        recorder = {};
        const vec3 low(-1.5f, 0.25f, 2.0f), high(3.0f, 7.0f, 2.5f);
        use(full_grid(box_of(low, high), s.nx, s.ny, s.nz));
        const int32_t counts[3] = {s.nx, s.ny, s.nz};
        for (int k = 0; k < s.rays; ++k) {
            SCOPED_TRACE(k);
            const vec3 origin(low.x + unit(engine) * (high.x - low.x), low.y + unit(engine) * (high.y - low.y),
                              low.z + unit(engine) * (high.z - low.z));
            vec3 direction(signed_unit(engine), signed_unit(engine), signed_unit(engine));
            // Axes without direction, nearly without, and rays along one axis.
            for (int a = 0; a < 3; ++a) {
                float& v = a == 0 ? direction.x : a == 1 ? direction.y : direction.z;
                // In turn each axis gets zero (kind 0) or a component scaled by 1e-5 (kind 1),
                // which is below the parallel limit. Since 0, 7 and 14 fall into different
                // residues mod 11, at most one axis is zeroed per ray.
                const int kind = (k + a * 7) % 11;
                v = kind == 0 ? 0.0f : kind == 1 ? 1e-5f * v : v;
            }
            // Every 13th ray runs along a single axis, alternating between -z and +y.
            if (k % 13 == 0)
                direction = (k / 13) % 2 ? vec3(0, 1, 0) : vec3(0, 0, -1);
            // Both walks start in the cell point_to_cell gives. The distances are then compared
            // with EXPECT_EQ, so they must agree bit for bit.
            const grid_cell_index start = point_to_cell(origin, grid->box, counts);
            recorder.visits.clear();
            EXPECT_FALSE(walk(origin, direction, 0, -1, start));
            const std::vector<cell_visit> expected = reference_walk(*grid, origin, direction, start);
            ASSERT_EQ(recorder.visits.size(), expected.size());
            for (size_t v = 0; v < expected.size(); ++v) {
                SCOPED_TRACE(v);
                EXPECT_EQ(recorder.visits[v].x, expected[v].x);
                EXPECT_EQ(recorder.visits[v].y, expected[v].y);
                EXPECT_EQ(recorder.visits[v].z, expected[v].z);
                EXPECT_EQ(recorder.visits[v].near, expected[v].near);
                EXPECT_EQ(recorder.visits[v].far, expected[v].far);
            }
        }
    }
}

TEST(acceleration_grid_walk, a_triangle_with_an_infinite_vertex_is_left_out_and_the_rest_builds_and_walks)
{
    install_manual_clock(1000);
    {
        figure_class figure;
        figure.rendering_active.set();
        renderer_class renderer(&figure);
        raytracing_element_store store(1);
        std::vector<raytracing_element_class*> finite;
        for (int32_t k = 0; k < 30; ++k)
            finite.push_back(store.add(make_triangle({float(k) * 0.3f, 0, 0.5f}, {float(k) * 0.3f + 0.2f, 0, 0.5f},
                                                     {float(k) * 0.3f, 1, 0.5f})));
        triangle_element_class broken;
        broken.corners[0] = vec3(1, 0, 0.5f);
        broken.corners[1] = vec3(std::numeric_limits<float>::infinity(), 0, 0.5f);
        broken.corners[2] = vec3(1, 1, 0.5f);
        broken.set_plane_from_corners();
        const raytracing_element_class* infinite = store.add(std::move(broken));
        // The store is destroyed before the renderer (reverse order of declaration), so this
        // pointer is cleared at the end of the scope.
        renderer.context.elements = &store;
        renderer.scene_box = box_of({-0.1f, -0.1f, 0.4f}, {9.1f, 1.1f, 0.6f});
        build_acceleration_grid(renderer, &figure);
        ASSERT_NE(renderer.grid_root, nullptr);

        grid_walk_limits limits = walk_limits_of(renderer);
        // The depth limit is one more than the renderer's ray cast level.
        EXPECT_EQ(limits.depth_limit, renderer.setting.ray_cast_level + 1);
        cell_recorder recorder;
        int32_t met = 0;
        for (int32_t k = 0; k < 30; ++k) {
            grid_ray ray;
            ray.origin = vec3(float(k) * 0.3f + 0.05f, 0.5f, 2);
            ray.direction = vec3(0, 0, -1);
            recorder.elements.clear();
            trace_in_grid(limits, recorder, ray, *renderer.grid_root, grid_cell_index{});
            // Counts the rays whose visited lists included their own triangle; all 30 must.
            met += std::count(recorder.elements.begin(), recorder.elements.end(), finite[size_t(k)]) > 0;
            EXPECT_EQ(std::count(recorder.elements.begin(), recorder.elements.end(), infinite), 0);
        }
        EXPECT_EQ(met, 30);
        renderer.context.elements = nullptr;
    }
    uninstall_manual_clock();
}
