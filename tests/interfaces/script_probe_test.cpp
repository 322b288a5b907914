// A plug-in built apart (tests/plugins_so/script_probe) drives the program
// through a script interface it asks the root for, calling by position: it
// selects, steps, moves in the tree, moves numerically and repeats. The tree,
// the selection, the recorded keys, Edit > Undo and the live interfaces are
// checked here.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interfaces/root_service_hooks.h"
#include "interfaces/unknown_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "shell/dispatch_command.h"
#include "support/interface_fixture.h"
#include "support/loaded_module.h"
#include "support/script_capture.h"

namespace {

constexpr uint16_t edit_undo = 57643;

using probe_function = int32_t (*)(zolve_interface* root, const char* name, float offset_x, int32_t* indexes,
                                   int32_t room);

struct script_probe_test : interface_test {
    part_class* A = add_part(root(), "A");
    sphere_class* a1 = add_sphere(A, "a1");
    sphere_class* a2 = add_sphere(A, "a2");
    sphere_class* a3 = add_sphere(A, "a3");
    root_service_hooks saved_hooks = installed_root_service_hooks();

    script_probe_test()
    {
        root_service_hooks hooks = saved_hooks;
        hooks.new_script_interface = make_script_interface;
        install_root_service_hooks(hooks);
        // The program's root and the held script interface live for the whole
        // program: made as at start-up, before anything is counted.
        script_root();
        make_global_script_interface();
    }
    ~script_probe_test() override { install_root_service_hooks(saved_hooks); }
    float x_of(shape_class* shape) { return (shape->transformation * shape_world_matrix(shape)).m[3][0]; }
};

}  // namespace

TEST_F(script_probe_test, a_loaded_module_steps_moves_repeats_and_enumerates_by_position)
{
    script_capture capture;
    const int32_t live_at_start = live_interface_count();
    const int32_t steps_before = figure.undo_manager.step_count();
    const float start_x = x_of(a2);
    int32_t indexes[4] = {};
    int32_t found = 0;
    {
        loaded_module module(SCRIPT_PROBE_MODULE);
        zolve_interface* root = new zolve_interface;
        root->AddRef();
        auto run = module.find<probe_function>("run_script_probe");
        ASSERT_NE(run, nullptr);
        found = run(root, "a1", 10.0f, indexes, 4);
        root->Release();
    }
    EXPECT_EQ(live_interface_count(), live_at_start);
    EXPECT_EQ(script_mode, script_mode_execute);

    // a2 was stepped to, moved below a3, and moved 10 + 2 x 10 along x.
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a1, a3, a2}));
    EXPECT_EQ(figure.first_selected(), a2);
    EXPECT_NEAR(x_of(a2) - start_x, 30.0f * static_cast<float>(figure.millimetres_per_unit()), 1e-3);
    ASSERT_EQ(found, 1);
    EXPECT_EQ(indexes[0], 4);  // root, A, a1, a3, a2
    EXPECT_EQ(figure.repeat.kind, repeat_class::moved);

    // The repeat reports itself once, recording only.
    const std::vector<std::string> keys = capture.operations();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "repeat_transformation"), 1);

    // One step each: the tree move, the move and the repeat.
    EXPECT_EQ(figure.undo_manager.step_count(), steps_before + 3);
    dispatch_command(edit_undo, 0);
    EXPECT_NEAR(x_of(a2) - start_x, 10.0f * static_cast<float>(figure.millimetres_per_unit()), 1e-3);
    dispatch_command(edit_undo, 0);
    EXPECT_NEAR(x_of(a2), start_x, 1e-3);
    dispatch_command(edit_undo, 0);
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a1, a2, a3}));
}
