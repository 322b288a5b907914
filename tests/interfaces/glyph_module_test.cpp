// A creator plug-in built apart (tests/plugins_so/glyph) builds the letter
// "O" from quadratic outline points and a polygon mesh from a grid in one
// creation session; the modelling window shows the letter filled.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "compat/guid.h"
#include "files/document_writer.h"
#include "geometry/meshes_class.h"
#include "interfaces/creator_interface.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"
#include "support/loaded_module.h"
#include "views/modelling_window_fixture.h"
#include "views/quickrendering_scene_class.h"

namespace {

using take_grid_entry = void (*)(plugin_interface*, meshes_interface*);

class glyph_module_test : public figure_window_fixture {
protected:
    // A rows x columns flat grid right of the letter, in the plane z = 0.
    static meshes_interface* grid_interface(int32_t rows, int32_t columns)
    {
        auto* grid = new meshes_class;
        grid->set_size(rows, columns);
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c)
                grid->node(r, c).position = vec3(500.0f + 60.0f * float(c), -300.0f + 60.0f * float(r), 0.0f);
        auto* held = new meshes_interface(grid);
        held->AddRef();
        return held;
    }
    void run_glyph_module()
    {
        loaded_module module(GLYPH_MODULE);
        auto take_grid = module.find<take_grid_entry>("glyph_take_grid");
        ASSERT_NE(take_grid, nullptr);
        zolve_interface* root = new zolve_interface;
        root->AddRef();
        plugin_interface* component = nullptr;
        module.entries.create_interface(GUID{}, 0, &component, root, nullptr);
        ASSERT_NE(component, nullptr);
        meshes_interface* grid = grid_interface(10, 10);
        take_grid(component, grid);
        grid->Release();
        static_cast<creator_interface*>(component)->create(nullptr);
        component->Release();
        root->Release();
    }
    std::vector<shape_class*> children_of(shape_class* part)
    {
        std::vector<shape_class*> out;
        for (shape_class* child : children(part))
            out.push_back(child);
        return out;
    }
    // Pixels of the perspective pane neither background nor wireframe grey,
    // inside the given box of the pane's pixels.
    int shaded_pixels(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        const pixel_buffer p = window_pixels(window_->host_window());
        int n = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) {
                const uint32_t v = p.at(x, y) & 0x00FFFFFFu;
                n += v != 0xFFFFFFu && v != 0xD9D9D9u && v != 0x000000u;
            }
        return n;
    }
};

}  // namespace

TEST_F(glyph_module_test, the_letter_and_the_grid_mesh_are_built_in_one_session_and_shown_filled)
{
    const int32_t live_at_start = live_interface_count();
    const int32_t steps_before = figure_->undo_manager.step_count();
    run_glyph_module();
    EXPECT_EQ(live_interface_count(), live_at_start);
    EXPECT_EQ(figure_->undo_manager.step_count(), steps_before + 1);

    const std::vector<shape_class*> top = children_of(figure_->root_part.get());
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->name, "O");
    ASSERT_TRUE(top[0]->is_surface_part());
    const std::vector<shape_class*> letter = children_of(top[0]);
    ASSERT_EQ(letter.size(), 2u);
    const char* names[2] = {"outline", "counter"};
    const float radius_x[2] = {300.0f, 180.0f};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(names[k]);
        ASSERT_EQ(letter[k]->kind(), shape_kind_line);
        auto* line = static_cast<line_class*>(letter[k]);
        EXPECT_EQ(line->name, names[k]);
        EXPECT_TRUE(line->is_closed());
        EXPECT_EQ(line->is_hole(), k == 1);
        // One given on-curve point and seven implied ones (the repeated
        // first point makes none).
        ASSERT_EQ(line->control_points.count(), 8);
        const control_point_class& first = *line->control_points.begin();
        EXPECT_NEAR(first.position().x, radius_x[k], 1e-3f);
        EXPECT_EQ(first.handle_kind, handle_kind_independent);
        EXPECT_EQ((line->control_points.begin() + 2)->handle_kind, handle_kind_linked);
        EXPECT_NEAR((line->control_points.begin() + 2)->position().x, 0.0f, 1e-3f);
    }

    ASSERT_EQ(top[1]->kind(), shape_kind_polygon_mesh);
    auto* mesh = static_cast<polygon_mesh_class*>(top[1]);
    EXPECT_EQ(mesh->name, "grid");
    EXPECT_EQ(mesh->mesh.vertices.count, 100);
    EXPECT_EQ(mesh->mesh.faces.count, 81);
    EXPECT_EQ(mesh->mesh.edges.count, 180);
    EXPECT_FLOAT_EQ(mesh->mesh.threshold, 45.0f);
    EXPECT_EQ(figure_->selection.count, 1);
    EXPECT_EQ(figure_->first_selected(), mesh);

    // The perspective pane, quick-rendered: the letter's ring is filled and
    // its counter stays open.
    quickrendering_scene_class& scene = *quickrendering_scene_of_figure(figure_);
    scene.set_view(3, true);
    const rectangle& pane = figure_->panes.perspective_pixels;
    figure_->current_rendering_settings().width = pane.right + 1 - pane.left;
    figure_->current_rendering_settings().height = pane.bottom + 1 - pane.top;
    window_->redraw();
    run_until_idle();
    save("glyph_o");
    // The document too, to open in the program for a look with real input.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_document_file(*figure_, (std::string(folder) + "/glyph_o.zlv").c_str(), 0);
    EXPECT_GT(shaded_pixels(pane.left + 1, pane.top + 1, pane.right - 1, pane.bottom - 1), 2000);
}
