// A creator plug-in built apart (tests/plugins_so/creator_probe) builds shapes
// through a scene interface it asks the root for; Edit > Undo takes its whole
// session back and Edit > Redo brings it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/guid.h"
#include "interfaces/creator_interface.h"
#include "interfaces/unknown_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/child_range.h"
#include "script/script_interface.h"
#include "shell/dispatch_command.h"
#include "support/interface_fixture.h"
#include "support/loaded_module.h"

namespace {

constexpr uint16_t edit_undo = 57643, edit_redo = 57644;

struct creator_probe_test : interface_test {
    // name(child names) for each shape under the part, in ring order.
    static std::string tree(shape_class* part)
    {
        std::string out;
        for (shape_class* child : children(part)) {
            if (!out.empty())
                out += " ";
            out += child->name.c_str();
            if (child->kind() == shape_kind_part)
                out += "(" + tree(child) + ")";
        }
        return out;
    }
};

}  // namespace

TEST_F(creator_probe_test, a_loaded_creator_builds_one_undoable_step_and_balances_its_references)
{
    global_script_interface();  // the held object lives for the whole program
    const int32_t live_at_start = live_interface_count();
    const int32_t steps_before = figure.undo_manager.step_count();
    {
        loaded_module module(CREATOR_PROBE_MODULE);
        zolve_interface* root = new zolve_interface;
        root->AddRef();
        plugin_interface* component = nullptr;
        module.entries.create_interface(GUID{}, 0, &component, root, nullptr);
        ASSERT_NE(component, nullptr);
        static_cast<creator_interface*>(component)->create(nullptr);
        component->Release();
        root->Release();
    }
    EXPECT_EQ(live_interface_count(), live_at_start);
    EXPECT_EQ(tree(root()), "Ball Hinge(Lid) Eye()");
    EXPECT_EQ(figure.undo_manager.step_count(), steps_before + 1);

    dispatch_command(edit_undo, 0);
    EXPECT_EQ(tree(root()), "");
    dispatch_command(edit_redo, 0);
    EXPECT_EQ(tree(root()), "Ball Hinge(Lid) Eye()");
}
