// The root's choices of the background and distant-light windows (positions
// 47-52) with the program's services and the windows made: what the root
// sets the pop-ups show, and what the user picks the root reads.

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/zolve_interface.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "shell/install_root_services.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "toolwindows/background_window/background_window.h"
#include "toolwindows/light_window/light_window.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/settings_window_state.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Fixture that brings up the program's services, the light-window operations, a figure with a
// document and then the background and distant-light windows before each test, and takes them down
// again afterwards.
struct root_window_choices : ::testing::Test {
    figure_class* figure = nullptr;
    modified_document document;
    script_capture script;
    // Taken when the fixture is constructed, before SetUp runs install_root_services, so TearDown
    // can put back the hooks that were there before.
    root_service_hooks saved_hooks = installed_root_service_hooks();
    // The AddRef in SetUp is matched by the Release in TearDown; the fixture never deletes this
    // object directly.
    zolve_interface* root = new zolve_interface;

    // Built once for the whole suite; SetUp never builds it again.
    static void SetUpTestSuite() { build_preview_sphere_table(); }
    void SetUp() override
    {
        root->AddRef();
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        install_root_services();
        install_light_window_operations();
        // Starts from a default-constructed settings state, the same value TearDown puts back, so
        // choices left by one test do not reach the next test's pop-ups.
        settings_windows = settings_window_state();
        figure = new figure_class;
        figure->document = &document;
        // The windows are created only after the services, the light-window operations and a
        // figure with a document are in place.
        create_background_window();
        create_distant_light_window();
    }
    void TearDown() override
    {
        delete_tool_windows();
        // Cleared by hand after the windows are deleted so that no later test reads the old
        // pointer.
        light_window = nullptr;
        delete figure;
        settings_windows = settings_window_state();
        install_root_service_hooks(saved_hooks);
        root->Release();
        reset_automation();
    }
};

}  // namespace

// Values go through the root's setters (hemisphere 1, layer 3, light 4) and must come back from
// both the root's getters and the pop-up values. Values picked through the windows' select
// functions (0, 2, 7) must then come back from the getters.
TEST_F(root_window_choices, the_root_sets_and_reads_the_pop_ups_of_the_windows)
{
    ASSERT_NE(background_window, nullptr);
    ASSERT_NE(light_window, nullptr);
    root->set_background_hemisphere(1);
    root->set_background_layer(3);
    root->set_distant_light(4);
    EXPECT_EQ(root->get_background_hemisphere(), 1);
    EXPECT_EQ(root->get_background_layer(), 3);
    EXPECT_EQ(root->get_distant_light(), 4);
    EXPECT_EQ(background_window->hemisphere_menu->value, 1);
    EXPECT_EQ(background_window->texture_menu->value, 3);
    EXPECT_EQ(light_window->light_number_popup->value, 4);

    // What the user picks in the windows is what the root answers.
    select_background_hemisphere_now(0);
    select_background_layer_now(2);
    select_current_distant_light(7);
    EXPECT_EQ(root->get_background_hemisphere(), 0);
    EXPECT_EQ(root->get_background_layer(), 2);
    EXPECT_EQ(root->get_distant_light(), 7);
}
