// The Skin window over a 1,000-point line whose points are bound to a joint:
// rebuilding its rows, and one scroll step of the bindings with its repaint.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "toolwindows/skin_window_class.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// One joint part and a 1,000-point line, both under the root, with every point bound to the joint
// at weight 0.5 and the line selected when the Skin window is created.
struct bound_line_scene {
    figure_class figure;
    skin_window_class* window = nullptr;

    bound_line_scene()
    {
        // Thread, fonts, brushes, toolkit hooks and string table are set up before any window
        // exists.
        adopt_main_thread();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        load_string_table();
        auto* joint = new part_class(&figure);
        joint->rename("Joint");
        joint->joint.set_type(false, joint_rotator);
        figure.root_part->insert_child(joint, -1);
        auto* line = new line_class(&figure);
        for (int i = 0; i < 1000; ++i)
            line->control_points.append(control_point_class(vec3{10.0f * i, 0, 0}));
        figure.root_part->insert_child(line, -1);
        // Bindings are added after the line is in the tree, one entry per point through its
        // per-point list.
        for (int i = 0; i < 1000; ++i)
            line->point_skin_bindings(i)->append(joint, 0.5f);
        figure.selection.assign_single(line);
        create_skin_window();
        window = skin_window();
        window->move_client_to(50, 50);
        window->set_client_size(360, 400, 0);
        window->show();
        window->refresh();
        // Drains pending messages so the first show and paint are not counted in the first timed
        // iteration.
        run_until_idle();
    }
    // The body runs before the figure member is destroyed, so the tool windows are deleted while
    // the figure still exists.
    ~bound_line_scene() { delete_tool_windows(); }
};

void skin_window_rebuild_1000_points(benchmark::State& bench)
{
    bound_line_scene scene;
    for (auto _ : bench)
        scene.window->bindings->rebuild();
}
BENCHMARK(skin_window_rebuild_1000_points)->Unit(benchmark::kMillisecond);

void skin_window_scroll_step_with_repaint(benchmark::State& bench)
{
    bound_line_scene scene;
    // Alternating down and up keeps the view one line from where it started instead of running off
    // the end; running until idle inside the loop puts the repaint in the time.
    bool down = true;
    for (auto _ : bench) {
        scene.window->bindings->handle_scroll(1, down ? scroll_line_down : scroll_line_up);
        run_until_idle();
        down = !down;
    }
}
BENCHMARK(skin_window_scroll_step_with_repaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
