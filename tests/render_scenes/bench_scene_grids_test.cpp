// The measuring scenes' grids come out the same, cell for cell and element
// for element, whichever number of threads converts the shapes and builds the
// grid: the threads share the work, never the outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_rendering.h"
#include "bench/support/bench_scenes.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_pass.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/raytrace/raytracing_list_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/rendering_settings_record.h"

namespace {

// The tree as text: a grid is its box, counts and cells; a list the places
// of its elements in the pass's element list; an empty cell "-".
struct tree_text {
    std::unordered_map<const raytracing_element_class*, int32_t> place;
    std::string text;

    void node(const rendering_object_class* at)
    {
        if (!at) {
            text += '-';
            return;
        }
        if (at->kind() == rendering_kind_list) {
            const auto* list = static_cast<const raytracing_list_class*>(at);
            text += '(';
            for (const raytracing_element_class* element : *list) {
                const auto found = place.find(element);
                text += std::to_string(found == place.end() ? -1 : found->second) + ' ';
            }
            text += ')';
            return;
        }
        const auto* grid = static_cast<const raytracing_grid_class*>(at);
        char box[160];
        std::snprintf(box, sizeof box, "%a %a %a %a %a %a %dx%dx%d[", grid->box.minimum.x, grid->box.minimum.y,
                      grid->box.minimum.z, grid->box.maximum.x, grid->box.maximum.y, grid->box.maximum.z, grid->nx,
                      grid->ny, grid->nz);
        text += box;
        for (int32_t s = 0; s < grid->cell_count(); ++s) {
            text += ' ';
            node(grid->cells[s]);
        }
        text += ']';
    }
};

// The pass's set-up on the given threads: elements converted, grid built.
std::string grid_of(bench_rendering& rendering, int32_t threads, int32_t& elements, int32_t& grids)
{
    rendering.figure().current_rendering_settings().number_of_threads = threads;
    renderer_class& renderer = rendering.prepare();
    build_light_list(renderer);
    ray_trace_pass(renderer, true);
    tree_text tree;
    const raytracing_element_list& list = renderer.context.elements->elements();
    for (int32_t k = 0; k < list.count; ++k)
        tree.place.emplace(list.items[k], k);
    tree.node(renderer.grid_root);
    elements = list.count;
    grids = 0;
    for (size_t at = tree.text.find('['); at != std::string::npos; at = tree.text.find('[', at + 1))
        ++grids;
    return tree.text;
}

}  // namespace

TEST(bench_scene_grids, every_thread_count_builds_the_grid_one_thread_builds)
{
    struct row {
        const char* name;
        int32_t scene, mesh_rows;
        std::vector<int32_t> threads;
    };
    // 158 rows: a mesh of 49,928 triangles. S2's 200k take seconds a build.
    const row rows[] = {
        {"S1", 1, 316, {3, 8}}, {"S2", 2, 316, {8}}, {"S3", 3, 316, {3, 8}}, {"50k mesh", 2, 158, {3, 8}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        bench_render_options options;
        options.width = 64;
        options.height = 48;
        bench_rendering rendering(make_bench_scene(r.scene, r.mesh_rows), options);
        int32_t elements = 0, grids = 0;
        const std::string one = grid_of(rendering, 1, elements, grids);
        // Refined below the top grid, or the comparison says little.
        EXPECT_GT(grids, 1);
        for (int32_t threads : r.threads) {
            SCOPED_TRACE(threads);
            int32_t more_elements = 0, more_grids = 0;
            const std::string more = grid_of(rendering, threads, more_elements, more_grids);
            EXPECT_EQ(more_elements, elements);
            EXPECT_EQ(more_grids, grids);
            // Not EXPECT_EQ: the text runs to megabytes.
            EXPECT_TRUE(more == one) << "the grids part at character " << std::mismatch(one.begin(), one.end(),
                                                                                      more.begin(), more.end())
                                                                            .first -
                                                                        one.begin();
        }
    }
}
