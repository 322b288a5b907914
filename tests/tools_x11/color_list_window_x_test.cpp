// The Color List window with real X input: a click on list 0's Load...
// button, the file's path typed into the Open dialog, and the colours of the
// .clt file in the left half.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "compat/automation.h"
#include "compat/special_folders.h"
#include "files/preference_records.h"
#include "foundation/ktthread_class.h"
#include "foundation/scratch_folder.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/toolkit_hooks.h"
#include "platform/tool_window_table.h"
#include "support/snapshot.h"
#include "toolwindows/color_list_window.h"
#include "x_input_fixture.h"

namespace {

class color_list_window_x : public x_input_test {
protected:
    static void save(ktwindow_class* window, const char* name)
    {
        // The picture is taken from the tool window's host window rather than from the tool window
        // object itself.
        save_snapshot(window->host_window(), name, true);
    }
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        // Content coordinates become screen coordinates joined by one space, so screen(toolbar,
        // 20, 6) yields "X Y", ready to follow "mousemove --sync" in an xdotool command.
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
};

TEST_F(color_list_window_x, load_reads_a_colour_list_file_into_the_left_half)
{
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    namespace fs = std::filesystem;
    ASSERT_NE(std::getenv("ZOLVE_TEST_DATA"), nullptr);
    // canonical makes the path absolute and strips the ".." parts; the same folder builds the
    // typed file name, which must later equal color_list_files[0].path character for character.
    const std::string resources = fs::canonical(std::string(std::getenv("ZOLVE_TEST_DATA")) + "/../../resources").string();
    // No start-up lists: the left half shows its one empty box.
    scratch_configuration no_user_lists;
    // The process id keeps concurrent runs from sharing the folder; it is removed again after the
    // checks.
    const fs::path empty_folder = fs::temp_directory_path() / ("color_list_x_" + std::to_string(getpid()));
    fs::create_directories(empty_folder);
    set_program_folder(empty_folder.c_str());
    color_list_files[0] = file_reference_class();
    color_list_files[1] = file_reference_class();
    create_color_list_window();
    color_list_window_class* window = color_list_window();
    ASSERT_NE(window, nullptr);
    // List 1 is loaded directly, so only list 0 goes through the Open dialog.
    load_color_list_file(1, (resources + "/pastel.clt").c_str());
    window->set_client_size(200, 260, 0);
    window->show();
    ASSERT_EQ(color_list_of(0).count, 1);
    const point corner = window->toolbars[0]->content_to_screen(point{5, 5});
    // No click is sent until the toolbar is the window under a point inside it; ten more loop
    // turns then let painting finish before the snapshot.
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window->toolbars[0]; }));
    int settle = 0;
    run_until([&] { return ++settle > 10; });
    save(window, "x-color-list-before");

    // The dialog runs its own loop: the typing comes from xdotool in the background.
    const std::string file = resources + "/rainbow.clt";
    // The trailing & backgrounds the whole chain, since the click opens a dialog whose loop blocks
    // this thread; the 1.5 second sleep lets the dialog appear before typing, and XDOTOOL, if set,
    // names the second command.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window->toolbars[0], 20, 6) +
                        " click 1 sleep 1.5 type --delay 15 '" + file + "' && " +
                        (std::getenv("XDOTOOL") ? std::getenv("XDOTOOL") : "xdotool") + " sleep 0.3 key Return &"));
    ASSERT_TRUE(run_until([&] { return color_list_of(0).count > 1; }));
    EXPECT_EQ(color_list_of(0).count, 16);
    EXPECT_STREQ(color_list_of(0).boxes.unchecked(0)->label.c_str(), "Red");
    EXPECT_STREQ(color_list_files[0].path.c_str(), file.c_str());
    settle = 0;
    run_until([&] { return ++settle > 20; });
    save(window, "x-color-list-loaded");

    // The program folder is reset before its folder is removed; list 0's reference is cleared and
    // the tool windows deleted.
    set_program_folder("");
    fs::remove_all(empty_folder);
    color_list_files[0] = file_reference_class();
    delete_tool_windows();
}

}  // namespace
