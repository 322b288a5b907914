// A resident module built as an outside author builds it (resident_probe.so)
// hears the model's edits through the broadcasts: it hands a line per
// notification back to this program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "files/shape_records.h"
#include "files/shape_snapshot_reading.h"
#include "foundation/ktthread_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "platform/platform_hooks.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "render/rendering_plugins.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/selection_change_notice.h"
#include "scene/selection_navigation.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "tools/mover_class.h"
#include "tools/transform_selection.h"

namespace {
// Every line the module hands back, in arrival order. SetUp empties it, and the test compares the
// whole sequence, so a missing, extra or reordered notification fails.
std::vector<std::string> heard;
}

// C linkage and default visibility let the loaded module find this function by its plain name in
// the running program. Pushing the `const char*` into a vector of strings copies the text, so the
// module's buffer only has to live through the call.
extern "C" __attribute__((visibility("default"))) void resident_probe_heard(const char* line)
{
    heard.push_back(line);
}

namespace {

struct resident_probe_test : ::testing::Test {
    void SetUp() override
    {
        reset_automation();
        load_string_table();
        install_shape_record_writer();
        install_shape_snapshot_reader();
        adopt_main_thread();
        clear_plugin_registries();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
        // The broadcasts go in before the module is registered. `heard` is cleared after
        // registration, so anything the module reports while loading is dropped.
        install_plugin_broadcasts();
        // `register_plugin_files` takes an array of names and a count; here the array holds one
        // entry, the module named by the build macro.
        const char* module = RESIDENT_PROBE_MODULE;
        register_plugin_files(&module, 1);
        heard.clear();
    }
    // Every hook the broadcasts set is reset to null. The message box echo is turned back on,
    // because SetUp turned it off.
    void TearDown() override
    {
        // Nothing else in this program runs with the broadcasts installed.
        shapes_transformed_hook.install(nullptr);
        shapes_duplicated_hook.install(nullptr);
        shapes_changed_hook.install(nullptr);
        shape_added_hook.install(nullptr);
        shape_removed_hook.install(nullptr);
        shape_renamed_hook.install(nullptr);
        selection_changed_hook.install(nullptr);
        sequence_time_changed_hook.install(nullptr);
        plugin_idle.install(nullptr);
        open_figure_list.clear();
        clear_plugin_registries();
        headless_message_box_sink::instance().set_echo(true);
        reset_automation();
    }
};

}  // namespace

TEST_F(resident_probe_test, it_hears_moves_copies_renames_deletions_undo_selection_time_and_idle)
{
    figure_class figure;  // the active figure
    auto* ball = new sphere_class(&figure);
    figure.root_part->insert_child(ball, -1);
    const mat4 step = translation_matrix({100, 0, 0});

    // The selection starts empty so the first notification reads "selection 0 -> 1".
    figure.selection.clear();
    add_to_selection(&figure, ball);
    transform_selection(&figure, move_translate, step);
    duplicate_shape(ball, step);
    // The first rename reports "from (none)" because the new sphere had no name. The second
    // reports the previous name, "Ball".
    ball->rename("Ball");
    ball->rename("Round");
    // The deletion is heard as "removed 1". Undoing it puts the ball back, which is heard as
    // "added 1".
    figure.delete_selection();
    figure.undo_manager.undo();
    {
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        scene->set_sequence_time(12);
    }
    plugin_idle();

    EXPECT_EQ(heard, (std::vector<std::string>{"selection 0 -> 1", "transformed 1", "duplicated 1",
                                                "renamed from (none)", "renamed from Ball", "removed 1", "added 1",
                                                "time 12, 0 parts", "update"}));
    // No message box may be shown during the run; if one is, its last text is printed.
    EXPECT_TRUE(headless_message_box_sink::instance().shown().empty())
        << headless_message_box_sink::instance().last_text();
}
