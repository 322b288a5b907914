// A Space drag in the modelling window's perspective pane, driven by
// injected input: what each step sends to the window, and the sight lines
// it keeps over the other panes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/preference_values.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/gl_scopes.h"
#include "platform/mouse_tracker_class.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "support/part_tree.h"
#include "support/pixel_compare.h"
#include "support/snapshot.h"
#include "tools/xor_overlay_scope.h"
#include "toolwindows/camera_window/camera_tracker.h"
#include "toolwindows/camera_window_operations.h"
#include "views/figure_window_class.h"

namespace {

class camera_drag_test : public testing::Test, public part_tree_builder {
protected:
    void SetUp() override
    {
        adopt_main_thread();
        reset_automation();
        install_manual_clock();
        load_string_table();
        load_cursors();
        install_camera_window_operations();
        figure_ = new figure_class;
        owner = figure_;
        window_ = new figure_window_class(figure_);
        figure_->figure_window.owned_pointer_reset(window_);
        window_->move_client_to(0, 0);
        window_->set_client_size(800, 600, 0);
        window_->show();
        add_line(figure_->root_part.get(), {{-1000, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}});
        window_->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        active_tracker_holder::set(nullptr);
        reset_key_table();
        delete figure_;
        reset_automation();
        uninstall_manual_clock();
        preference_values = preference_values_record{};
    }
    void save(const char* name)
    {
        save_snapshot(window_->host_window(), name, false);
    }
    POINT at(int32_t x, int32_t y) { return screen_point_of(window_->host_window(), x, y); }
    pixel_buffer picture() { return window_pixels(window_->host_window()); }
    // The sight lines of the camera as it stands, drawn over the panes on
    // their own, as a drag's first step draws them.
    void draw_sight_lines()
    {
        xor_overlay_scope scope(*window_);
        const camera_class& camera = current_camera(*figure_);
        for (int32_t pane = 0; pane < 3; ++pane) {
            if (!figure_->set_pane_view(pane, mat4_identity))
                continue;
            gl_begin(GL_LINES);
            emit_vertex(camera.eye_point());
            emit_vertex(camera.target_point());
            gl_end();
        }
    }
    // Steps of a Space drag in the perspective pane, then the picture they
    // left against a whole repaint of the same camera with the sight lines.
    void drag_and_compare()
    {
        const rectangle pane = figure_->pane_rect(3);
        const point press{(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2};
        set_key_down(VK_SPACE, true);
        inject_mouse_move(at(press.x, press.y));
        inject_mouse_down(at(press.x, press.y));
        run_until_idle();
        ASSERT_NE(dynamic_cast<camera_tracker_class*>(active_tracker_holder::get()), nullptr);
        const vec3 eye = current_camera(*figure_).eye_point();
        // Panes that wait for a repaint of their own when the step comes: the
        // step's paint repaints them with the perspective pane.
        const int32_t waiting[] = {0, 1, 0, -1, 6, 0};
        int32_t step = 0;
        for (int32_t panes : waiting) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", panes waiting " << panes);
            ++step;
            if (panes)
                window_->invalidate_panes(panes);
            const gl_swap_counts before = gl_swap_counters();
            inject_mouse_move(at(press.x + 9 * step, press.y + 4 * step));
            run_until_idle();
            const long long loaded = gl_swap_counters().pixels_read_from_window - before.pixels_read_from_window;
            if (window_->back_buffer) {
                // A kept back image reaches the window by a copy, not a
                // swap; it is loaded into OpenGL once for the step's paint.
                EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 0);
                EXPECT_LE(loaded, 800LL * 600);
            } else {
                EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
                EXPECT_EQ(loaded, 0);
            }
        }
        EXPECT_NE(current_camera(*figure_).eye_point(), eye);
        const pixel_buffer stepped = picture();
        save("camera_drag_steps");

        // The same camera repainted whole, the sight lines drawn over it.
        inject_mouse_up(at(press.x + 9 * step, press.y + 4 * step));
        run_until_idle();
        set_key_down(VK_SPACE, false);
        ASSERT_EQ(active_tracker_holder::get(), nullptr);
        window_->redraw();
        run_until_idle();
        const pixel_buffer bare = picture();
        draw_sight_lines();
        const pixel_buffer expected = picture();
        save("camera_drag_expected");
        EXPECT_NE(bare.pixels(), expected.pixels()) << "the sight lines show nowhere";
        EXPECT_EQ(count_differing_colours(stepped, expected), 0);
    }
    figure_class* figure_ = nullptr;
    figure_window_class* window_ = nullptr;
};

TEST_F(camera_drag_test, a_step_reaches_the_window_in_one_present_and_reads_nothing_from_it)
{
    drag_and_compare();
}

TEST_F(camera_drag_test, with_a_kept_back_image_a_step_loads_it_once_and_leaves_the_same_picture)
{
    preference_values.draw_without_back_buffer = 0;
    window_->set_client_size(801, 600, 0);
    window_->set_client_size(800, 600, 0);
    ASSERT_TRUE(window_->back_buffer);
    window_->redraw();
    run_until_idle();
    drag_and_compare();
}

}  // namespace
