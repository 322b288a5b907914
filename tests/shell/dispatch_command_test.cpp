// The executor's routing: the shortcut table first, the run-time menu blocks
// by range, then the commands by id; figure commands wait for a figure.

#include "shell/dispatch_command.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_hooks.h"
#include "compat/CFileDialog.h"
#include "compat/shell_execute.h"
#include "files/images/image_files.h"
#include "foundation/scratch_folder.h"
#include "foundation/errors.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "shell/shell_commands.h"
#include "support/box_capture.h"
#include "support/script_capture.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "toolwindows/tool_window_commands.h"
#include "views/quickrendering_scene_class.h"
#include "platform/offscreen_class.h"
#include "render/render_commands.h"
#include "foundation/preference_values.h"
#include "views/view_commands.h"

namespace {

using lines = std::vector<std::string>;

// Notes each clear call with its modifier bits, and adds " query" when a state buffer is passed,
// so routing to the figure's current tool shows up in the noted lines.
class recording_tool : public click_handler_class {
public:
    explicit recording_tool(figure_class* figure) : click_handler_class(figure) {}
    void clear(int32_t modifier_bits, command_state_buffer* state) override
    {
        hook_calls::note("clear " + std::to_string(modifier_bits) + (state ? " query" : ""));
    }
};

struct dispatch_test : box_capture {
    hook_calls hooks;
    std::unique_ptr<figure_class> figure;

    // Each hook swaps a command's target for one that notes its name and argument, so a test reads
    // the routing from hook_calls::lines; the fixture's hooks member removes them all at its end.
    void SetUp() override
    {
        box_capture::SetUp();
        load_string_table();
        hooks.install(master_surface_command, +[](int32_t n) { hook_calls::note("master " + std::to_string(n)); });
        hooks.install(shortcut_window_command, +[](int32_t id) { hook_calls::note("shortcut " + std::to_string(id)); });
        hooks.install(select_camera, +[](figure_class*, int32_t n) { hook_calls::note("camera " + std::to_string(n)); });
        hooks.install(select_motion_group,
                      +[](figure_class*, int32_t n) { hook_calls::note("group " + std::to_string(n)); });
        hooks.install(skin_window_command, +[](int32_t n) { hook_calls::note("skin " + std::to_string(n)); });
        hooks.install(set_surface_plugin_interface,
                      +[](int32_t n) { hook_calls::note("surface plugin " + std::to_string(n)); });
        hooks.install(select_tool, +[](uint16_t id, int32_t bits) {
            hook_calls::note("tool " + std::to_string(id) + " " + std::to_string(bits));
        });
        hooks.install(figure_view.set_unit,
                      +[](figure_class*, int32_t unit) { hook_calls::note("unit " + std::to_string(unit)); });
        hooks.install(set_mapping_repeat_x, +[](int32_t k) { hook_calls::note("repeat x " + std::to_string(k)); });
        hooks.install(set_mapping_repeat_y, +[](int32_t k) { hook_calls::note("repeat y " + std::to_string(k)); });
    }
    void TearDown() override
    {
        // The figure is dropped before the capture's own teardown runs.
        figure.reset();
        box_capture::TearDown();
    }
    void open_figure()
    {
        // Gives the figure a recording tool as its current click handler, so Clear has a tool to
        // reach.
        figure = std::make_unique<figure_class>();
        figure->current_click_handler.owned_pointer_reset(new recording_tool(figure.get()));
    }
};

// One routing check holds the id and modifier bits passed in, whether a figure is open, the
// expected answer and the lines the hooks should note.
struct routing_case {
    uint16_t id;
    int32_t bits;
    bool with_figure;
    bool answer;
    lines calls;
};

TEST_F(dispatch_test, routes_each_id_by_its_range)
{
    // Each block passes on its offset from the block's start: 15000 gives master 0 and 19999 gives
    // master 4999, and 61000 reaches the shortcut window as 60000; the master, camera, group, skin
    // and surface plug-in blocks answer false even when they act.
    const routing_case cases[] = {
        {15000, 0, false, false, {"master 0"}},
        {19999, 0, false, false, {"master 4999"}},
        {61000, 0, false, true, {"shortcut 60000"}},
        {65535, 0, false, true, {"shortcut 64535"}},
        {60000, 5, false, true, {}},  // no plug-in entry holds these
        {60999, 16, false, true, {}},
        {5000, 0, false, false, {}},  // the camera block waits for a figure
        {5000, 0, true, false, {"camera 0"}},
        {20003, 0, false, false, {}},
        {20003, 0, true, false, {"group 3"}},
        {10007, 0, false, false, {"skin 7"}},
        {29999, 0, false, false, {"surface plugin 4999"}},
        {40027, 4, false, true, {"tool 40027 4"}},
        {33424, 1, false, true, {"tool 33424 1"}},
        {40121, 0, true, true, {"unit 0"}},
        {40128, 0, true, true, {"unit 7"}},
        {40124, 0, false, true, {}},  // units wait for a figure
        // The surface window's repeat menus count in menu order.
        {32772, 0, false, true, {"repeat x 1"}},
        {32868, 0, false, true, {"repeat x 6"}},
        {32872, 0, false, true, {"repeat x 10"}},
        {32781, 0, false, true, {"repeat y 1"}},
        {32863, 0, false, true, {"repeat y 10"}},
        {57632, 9, false, true, {}},  // Clear without a figure does nothing
        {57632, 9, true, true, {"clear 9"}},
        // Recognised by nobody.
        {32944, 0, true, false, {}},
        {32947, 0, true, false, {}},
        {33368, 0, true, false, {}},
        {32789, 0, true, false, {}},
        {32796, 0, true, false, {}},
        {32799, 0, true, false, {}},
        {32879, 0, true, false, {}},
        {32894, 0, true, false, {}},
        // Recognised, nothing to do.
        {32926, 0, true, true, {}},
    };
    // Each case starts with no noted lines and a fresh figure where asked, and the figure is reset
    // afterwards, so the next case starts without one.
    for (const routing_case& c : cases) {
        SCOPED_TRACE(c.id);
        hook_calls::lines().clear();
        if (c.with_figure)
            open_figure();
        EXPECT_EQ(dispatch_command(c.id, c.bits), c.answer);
        EXPECT_EQ(hook_calls::lines(), c.calls);
        figure.reset();
    }
}

TEST_F(dispatch_test, quick_rendering_commands_act_on_the_current_pane_and_invert_the_options)
{
    // Kept static because a lambda converted to a function pointer with + cannot capture, yet it
    // must read the value the test changes.
    static int32_t pane = -1;
    hooks.install(current_pane, +[](figure_class*) { return pane; });
    hooks.install(quickrendering.toggle_view, +[](quickrendering_scene_class*, int32_t p) {
        hook_calls::note("view " + std::to_string(p));
    });
    hooks.install(quickrendering.set_show_wireframe, +[](quickrendering_scene_class*, bool on) {
        hook_calls::note(std::string("wireframe ") + (on ? "on" : "off"));
    });
    EXPECT_TRUE(dispatch_command(32887, 0));  // no figure: nothing
    open_figure();
    auto* scene = static_cast<quickrendering_scene_class*>(figure->quickrendering_scene.get());
    ASSERT_NE(scene, nullptr);
    // With pane -1 the pop-up's item falls back to the perspective, noted as view 3; with pane 1
    // it is noted as view 1, while the Special menu's item gives view 3 whatever the pane.
    pane = -1;
    dispatch_command(32887, 0);  // the pop-up's item: the current pane, else the perspective
    pane = 1;
    dispatch_command(32887, 0);
    dispatch_command(33360, 0);  // the Special menu's: always the perspective
    // With the wireframe shown, the command inverts the option, so the hook is called with off.
    scene->show_wireframe = 1;
    dispatch_command(32884, 0);
    EXPECT_EQ(hook_calls::lines(), (lines{"view 3", "view 1", "view 3", "wireframe off"}));
}

TEST_F(dispatch_test, a_template_picture_is_kept_in_32_bits_and_recorded)
{
    script_capture script;
    scratch_folder folder;
    // A 24-bit picture, 4 by 3, is written to a scratch file and then chosen through the scripted
    // dialog answer.
    offscreen_class written(4, 3, 24);
    write_image_file(written, folder.file("side.bmp").c_str());
    clear_file_dialog_script();
    script_file_dialog_answer(folder.file("side.bmp").c_str());
    open_figure();
    EXPECT_TRUE(dispatch_command(32889, 0));  // Load Template > Side
    offscreen_class* side = figure->template_images[1].get();
    ASSERT_NE(side, nullptr);
    // The template is stored at 32 bits per pixel, even though the file held 24.
    EXPECT_EQ(side->bits_per_pixel(), 32);
    EXPECT_EQ(side->width, 4);
    EXPECT_EQ(side->height, 3);
    EXPECT_EQ(script.operations(), lines{"load_template"});
    EXPECT_EQ(script.texts(), lines{folder.file("side.bmp")});
    // The load is recorded as one load_template operation, with the chosen path as its text and
    // mode 2.
    EXPECT_EQ(script.records()[0].mode, 2);
    // The request offered pictures, no movies.
    EXPECT_EQ(last_file_dialog_request().filter.find("avi"), std::string::npos);

    // With the dialog cancelled, Load Template still answers true and leaves the first template
    // slot empty.
    script_file_dialog_cancel();
    EXPECT_TRUE(dispatch_command(32890, 0));
    EXPECT_EQ(figure->template_images[0].get(), nullptr);
    clear_file_dialog_script();
}

TEST_F(dispatch_test, rendering_commands_start_only_what_was_confirmed)
{
    // Static for the same reason as pane: the converted lambda cannot capture it.
    static bool confirm = false;
    // The dialog always picks all frames and answers confirm, so while confirm is false Render...
    // starts nothing.
    hooks.install(run_rendering_options_dialog, +[](figure_class*, bool* all_frames) {
        *all_frames = true;
        return confirm;
    });
    hooks.install(start_figure_rendering, +[](figure_class* f, bool all_frames) {
        hook_calls::note(std::string("render ") + (all_frames ? "all" : "one") + (f->image_window ? " in window" : ""));
    });
    hooks.install(abort_rendering_command, +[](figure_class*) { hook_calls::note("abort"); });
    open_figure();
    dispatch_command(32802, 0);  // Render... cancelled
    confirm = true;
    dispatch_command(32802, 0);  // confirmed, the dialog chose all frames
    dispatch_command(183, 0);
    dispatch_command(184, 0);
    std::unique_ptr<figure_class> second = std::make_unique<figure_class>();
    dispatch_command(189, 0);  // Ctrl+'.': every open figure
    second.reset();
    // Render... confirmed starts all frames, Render Selected starts one and Render All starts all,
    // each in the figure's image window; the second open figure makes Ctrl+'.' abort twice.
    EXPECT_EQ(hook_calls::lines(),
              (lines{"render all in window", "render one in window", "render all in window", "abort", "abort"}));
}

TEST_F(dispatch_test, a_control_bar_item_switches_its_preference)
{
    hooks.install(apply_control_bar_layout, +[] { hook_calls::note("layout"); });
    // The fifteenth item starts on; each item command flips its own entry between 1 and 0 and
    // applies the layout once.
    ASSERT_EQ(preference_values.control_bar_items[14], 1);
    EXPECT_TRUE(dispatch_command(33428, 0));  // Large Point, the last of the fifteen
    EXPECT_EQ(preference_values.control_bar_items[14], 0);
    EXPECT_TRUE(dispatch_command(33428, 0));
    EXPECT_EQ(preference_values.control_bar_items[14], 1);
    EXPECT_TRUE(dispatch_command(33410, 0));  // Coordinates, the first
    EXPECT_EQ(preference_values.control_bar_items[0], 0);
    // The preference is global, so the first entry is put back by hand.
    preference_values.control_bar_items[0] = 1;
    EXPECT_EQ(hook_calls::lines(), (lines{"layout", "layout", "layout"}));
}

TEST_F(dispatch_test, an_id_the_shortcut_table_takes_goes_no_further)
{
    // The table takes only 40027, so that id answers true and no tool is selected, while 15000
    // goes on to the master block.
    hooks.install(shortcut_table_command, +[](uint16_t id) { return id == 40027; });
    EXPECT_TRUE(dispatch_command(40027, 0));
    EXPECT_FALSE(dispatch_command(15000, 0));  // not taken: goes on to its block
    EXPECT_EQ(hook_calls::lines(), lines{"master 0"});
}

TEST_F(dispatch_test, a_failing_command_is_reported_and_answers_as_recognised)
{
    // The thrown error is caught inside dispatch_command, which still answers true.
    hooks.install(select_tool, +[](uint16_t, int32_t) { throw zolve_error(940, "tools", 1880); });
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(dispatch_command(40028, 0));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // Where it failed goes to standard error, not into the box.
    EXPECT_NE(logged.find("tools 1880"), std::string::npos) << logged;
    // A box is shown, but its text leaves out where the error came from, which goes to standard
    // error alone.
    EXPECT_FALSE(sink().shown().empty());
    EXPECT_EQ(sink().last_text().find("tools 1880"), std::string::npos) << sink().last_text();

    // Quiet failures end the command silently.
    sink().clear();
    hooks.install(select_tool, +[](uint16_t, int32_t) { throw quiet_error(); });
    EXPECT_TRUE(dispatch_command(40027, 0));
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(dispatch_test, help_contents_without_its_file_reports_it)
{
    // help_file_found is a global; with it false, the command reports the missing file in exactly
    // one box and opens nothing.
    help_file_found = false;
    EXPECT_TRUE(dispatch_command(32886, 0));
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_NE(sink().last_text().find("Could not find help file."), std::string::npos) << sink().last_text();
}

TEST_F(dispatch_test, help_contents_opens_its_file_or_reports_that_it_could_not)
{
    char name[] = "/tmp/zolve-help-XXXXXX";
    // mkstemp makes a real file so that the existence check passes; its descriptor is closed
    // because only the name is used.
    int descriptor = mkstemp(name);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    help_file_path.set(name);
    help_file_found = true;
    static std::string opened;
    static bool opens = true;
    // The opener is replaced, so no program is started; it records the verb and file and answers
    // with opens.
    set_shell_opener([](const char* verb, const char* file) {
        opened = std::string(verb) + " " + file;
        return opens;
    });
    EXPECT_TRUE(dispatch_command(32886, 0));
    EXPECT_EQ(opened, std::string("open ") + name);
    EXPECT_TRUE(sink().shown().empty());

    opens = false;
    EXPECT_TRUE(dispatch_command(32886, 0));
    EXPECT_NE(sink().last_text().find("Could not open help file."), std::string::npos) << sink().last_text();

    // Removed after start-up.
    std::remove(name);
    sink().clear();
    opens = true;
    EXPECT_TRUE(dispatch_command(32886, 0));
    // With help_file_found still true but the file gone, the command reports it missing again
    // rather than opening it.
    EXPECT_NE(sink().last_text().find("Could not find help file."), std::string::npos) << sink().last_text();
    // Both globals are put back for later tests.
    set_shell_opener(nullptr);
    help_file_found = false;
}

TEST_F(dispatch_test, document_commands_execute_and_record_through_the_script_interface)
{
    script_capture script;
    // script_mode starts at 0, and the last check shows that the commands leave it there.
    script_mode = 0;
    // The internal Open: the root asks for the file; a cancelled choice records nothing.
    EXPECT_TRUE(dispatch_command(186, 0));
    EXPECT_TRUE(dispatch_command(33362, 0));  // Export > Text waits for a figure
    // The internal Save As without a document: the script's 414 in a box, nothing recorded.
    // (the Open above is recorded when the test run answers its chooser.)
    sink().clear();
    // Recorded operations are counted before Save As, so the check after it shows the call
    // recorded nothing.
    const size_t recorded = script.operations().size();
    EXPECT_TRUE(dispatch_command(188, 0));
    EXPECT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(script.operations().size(), recorded);
    open_figure();
    // With a figure open, Save As is recorded as file_save_as, and the first record carries mode
    // 3.
    EXPECT_TRUE(dispatch_command(188, 0));
    ASSERT_FALSE(script.operations().empty());
    EXPECT_EQ(script.operations().back(), "file_save_as");
    EXPECT_EQ(script.records()[0].mode, 3);
    EXPECT_EQ(script.texts().back(), "<null>");  // Save As takes no path
    EXPECT_EQ(script_mode, 0);
}

}  // namespace
