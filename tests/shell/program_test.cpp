// The program itself, started as a person starts it: headless with
// --screenshot, and under its own X server driven by xdotool.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "files/document_reader.h"
#include "files/document_writer.h"
#include "files/images/image_files.h"
#include "foundation/memory_stream_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/scratch_folder.h"
#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/sphere_class.h"
#include "support/child_process.h"
#include "support/ezdxf_reading.h"
#include "support/part_tree.h"

// The test's own environment, copied whole into each child ahead of the extras.
extern char** environ;

namespace {

// Outcome of one child run: its exit status and everything it wrote to standard error.
struct program_run {
    int status = -1;  // exit status; -1 when it did not end in time or was killed
    std::string errors;
};

// Runs the command with the extra environment; standard error goes to a file.
program_run run_program(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                        const std::string& error_file, int seconds)
{
    // Extras are appended after the inherited entries, so a name set both ways appears twice in
    // the child's list.
    std::vector<std::string> variables;
    for (char** at = environ; *at; ++at)
        variables.emplace_back(*at);
    for (const std::string& extra : environment)
        variables.push_back(extra);
    // Added to every run, ahead of the command's own extras.
    variables.emplace_back("ZOLVE_X_PROBE=" ZOLVE_X_PROBE);
    // posix_spawn takes char* arrays ending in nullptr. The pointers point into the strings held
    // by variables and arguments, which live until the function returns.
    std::vector<char*> variable_pointers;
    for (std::string& v : variables)
        variable_pointers.push_back(v.data());
    variable_pointers.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argument_pointers;
    for (std::string& a : arguments)
        argument_pointers.push_back(a.data());
    argument_pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is opened on the file and truncated, so the errors read back are this run's
    // only.
    posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A group of its own: a run out of time takes its X server and program with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group id 0 makes the child the leader of a new group whose id is its pid; kill(-child)
    // further down reaches that whole group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    program_run run;
    // posix_spawn does not search PATH, so the command's first element must be a path to the
    // program.
    const int spawned = posix_spawn(&child, argument_pointers[0], &actions, &attributes, argument_pointers.data(),
                                    variable_pointers.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn status stays -1 and errors stays empty.
    if (spawned != 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    pid_t ended = 0;
    // Polls every 20 ms without blocking until the child ends or the deadline passes. A 180 s
    // limit allows about 9,000 polls.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        // Kills the whole group, then reaps the child with a blocking wait; status stays -1.
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    }
    // Read only after the child has ended, so the file is complete.
    std::ifstream in(error_file);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    if (ended == 0)
        run.errors += "\n(killed after " + std::to_string(seconds) + " s)";
    // LeakSanitizer's account of the suppressed OpenGL library leaks is no error of the program.
    const std::string rule(53, '-');
    const size_t start = run.errors.find(rule + "\nSuppressions used:");
    if (start != std::string::npos) {
        // The search starts past the opening rule. Without a closing rule nothing is erased, but
        // the trailing newlines are still trimmed.
        const size_t end = run.errors.find(rule, start + rule.size());
        if (end != std::string::npos)
            run.errors.erase(start, end + rule.size() - start);
        // Trimming makes a run whose only output was that report come back as "", as the headless
        // test expects.
        while (!run.errors.empty() && run.errors.back() == '\n')
            run.errors.pop_back();
    }
    return run;
}

// Pixels are packed three bytes each, red first, row after row with no padding between rows.
struct png_picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // x and y must lie inside the picture.
    uint32_t at(int x, int y) const
    {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        // Packs one pixel as 0xRRGGBB, so white (255, 255, 255) gives 0xFFFFFF.
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

// Uses libpng's simplified API and returns false when either the header read or the pixel read
// fails.
bool read_png(const std::string& path, png_picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set after the header is read and before PNG_IMAGE_SIZE, which depends on the format; any
    // stored format is converted to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, the layout at() indexes.
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

// Tries three fixed folders in order and returns the first executable match, or "" if none holds
// one; PATH is not consulted.
std::string installed(const char* program)
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        std::string path = std::string(folder) + program;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return {};
}

// Runs one of the scripts beside this file under a fresh X server with the
// program, its settings in the folder; it must end with 0.
bool x_tools_installed()
{
    // Both programs must be present; every under-X test skips when this is false.
    return !installed("Xvfb").empty() && !installed("xdotool").empty();
}

// The program's standard error. The time limit is for a run that hangs: on
// a loaded machine a sound run took 50 s.
std::string drive_under_x(const char* script, const char* block, const scratch_folder& folder = scratch_folder(),
                          const char* program = ZOLVE_PROGRAM, const std::string& document = {},
                          int seconds = 180)
{
    // Returns "" without running anything; the tests check the same condition and skip first.
    if (!x_tools_installed())
        return "";
    // The with-xvfb script is given the test script and the program, plus the document as a fourth
    // argument only when one is given.
    std::vector<std::string> command = {ZOLVE_SOURCE_DIR "/scripts/with-xvfb",
                                        std::string(ZOLVE_SOURCE_DIR "/tests/shell/") + script, program};
    if (!document.empty())
        command.push_back(document);
    // ZOLVE_HEADLESS is set to an empty value here, unlike the headless test's 1. Settings go to
    // the scratch folder, and unique_name keeps the shared block's name apart from other runs'.
    program_run run = run_program(
        command, {"ZOLVE_HEADLESS=", "XDG_CONFIG_HOME=" + folder.path, "ZOLVE_SHARED_BLOCK=" + unique_name(block)},
        folder.file("errors.txt"), seconds);
    // The failure message carries standard error. The text is also returned so tests can search it
    // for the lines their scripts print.
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.errors;
}

}  // namespace

TEST(program, headless_screenshot_saves_the_main_frame_and_exits_cleanly)
{
    scratch_folder folder;
    const std::string picture_path = folder.file("first-screen.png");
    // Run directly, with no X server: ZOLVE_HEADLESS=1 and a 60 s limit.
    program_run run = run_program({ZOLVE_PROGRAM, "--screenshot", picture_path},
                                  {"ZOLVE_HEADLESS=1", "XDG_CONFIG_HOME=" + folder.path,
                                   "ZOLVE_SHARED_BLOCK=" + unique_name("headless-layout")},
                                  folder.file("errors.txt"), 60);
    EXPECT_EQ(run.status, 0);
    // The run must leave standard error empty once the sanitizer's suppression report has been
    // stripped.
    EXPECT_EQ(run.errors, "");
    png_picture picture;
    ASSERT_TRUE(read_png(picture_path, picture));
    EXPECT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    // The menu bar below the caption: grey with the dark letters of its items.
    int dark = 0;
    // The region spans x 8 to 119 and y 24 to 39, 112 by 16 = 1,792 pixels. A pixel counts as dark
    // when its blue byte is below 0x40, and more than 20 are needed.
    for (int y = 24; y < 40; ++y)
        for (int x = 8; x < 120; ++x)
            dark += (picture.at(x, y) & 0xFF) < 0x40 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // The modelling window below: white.
    EXPECT_EQ(picture.at(400, 300), 0xFFFFFFu);
}

TEST(program, under_x_it_opens_and_file_exit_ends_it)
{
    // Skipped rather than failed on machines without the X tools; the same check opens each
    // under-X test.
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("drive_program_under_x.sh", "x-layout");
}

TEST(program, under_x_a_right_click_in_the_top_pane_opens_menu_165)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("right_click_under_x.sh", "x-menu");
}

TEST(program, under_x_the_plug_in_entries_run_when_chosen_from_the_bar)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string errors =
        drive_under_x("plugin_menus_under_x.sh", "x-plugins", folder, ZOLVE_PLUGIN_PROGRAM);
    // Both lines must appear together and in this order: the importer first, then the plug-in
    // command.
    EXPECT_NE(errors.find("ran: importer 0\nran: plugin_command 0 0"), std::string::npos) << errors;
}

TEST(program, under_x_a_plug_in_script_dresses_and_lights_the_scene_for_the_rendering)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    drive_under_x("script_look_under_x.sh", "x-script-look", folder, ZOLVE_SCRIPT_LOOK_PROGRAM);
}

TEST(program, under_x_keys_bound_in_the_shortcut_window_render_all_and_run_a_plug_in)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    // No document ({}) and a 90 s limit instead of the default 180.
    const std::string errors =
        drive_under_x("shortcut_under_x.sh", "x-shortcut", folder, ZOLVE_SHORTCUT_PROGRAM, {}, 90);
    EXPECT_NE(errors.find("ran: counted command"), std::string::npos) << errors;
}

TEST(program, under_x_a_script_toggles_tool_windows_and_reads_back_what_was_typed_into_its_dialog)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string errors =
        drive_under_x("script_ask_under_x.sh", "x-script-ask", folder, ZOLVE_SCRIPT_ASK_PROGRAM);
    EXPECT_NE(errors.find("OK: Frames 120,"), std::string::npos) << errors;
}

TEST(program, under_x_the_distant_light_and_camera_windows_take_clicks_and_drags)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("sphere.zlv");
    {
        // The figure lives only inside the block; it is saved before the program starts.
        figure_class figure;
        auto* sphere = new sphere_class(&figure);
        // A sphere 1,500 units across each axis.
        sphere->transformation = scaling_matrix({1500, 1500, 1500});
        figure.root_part->insert_child(sphere, -1);
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("camera_light_under_x.sh", "x-camera-light", folder, ZOLVE_PROGRAM, document, 120);
}

TEST(program, under_x_the_colour_window_follows_its_sliders_and_field_and_the_ruler_turns_vertical)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("inches.zlv");
    {
        figure_class figure;
        figure.settings.units[0].unit = 4;
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("colour_ruler_under_x.sh", "x-colour-ruler", folder, ZOLVE_PROGRAM, document, 120);
}

// The backdrop box's pop-up also loads a 24-bit picture and saves it again.
TEST(program, under_x_the_background_correction_and_backdrop_windows_take_clicks_and_drags)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string picture = folder.file("stripes.bmp");
    {
        // A 120 by 80, 24-bit picture. Red alternates every 10 columns (x / 10 % 2: columns 0–9
        // give 0, 10–19 give 1), green stays 0.5, and blue ramps from 0 at row 0 to 1 at row 79.
        offscreen_class stripes(120, 80, 24);
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 120; ++x)
                stripes.set_color(x, y, rgb(float(x / 10 % 2), 0.5f, float(y) / 79.0f));
        write_image_file(stripes, picture.c_str());
    }
    drive_under_x("background_correction_under_x.sh", "x-background-correction", folder, ZOLVE_PROGRAM, picture, 150);
    // If the run failed, the saved picture may not exist, so nothing more is checked.
    if (::testing::Test::HasFailure())
        return;
    // The script must have saved the picture under this name, and its size must match the one
    // loaded.
    shared_pointer_template<offscreen_class> saved(load_image_file(folder.file("stripes-saved.bmp").c_str()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 120);
    EXPECT_EQ(saved->height, 80);
}

TEST(program, under_x_image_size_previews_a_scale_that_cancel_takes_back_and_render_fills_the_view)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("image_window_under_x.sh", "x-image");
}

TEST(program, under_x_ctrl_q_over_the_top_pane_quick_renders_it_and_brings_the_wireframe_back)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("sphere.zlv");
    {
        figure_class figure;
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = scaling_matrix({1500, 1500, 1500});
        sphere->base_color = {0.2f, 0.2f, 0.3f};  // dark wherever it is lit
        figure.root_part->insert_child(sphere, -1);
        save_document_file(figure, document.c_str(), 0);
    }
    // The quick rendering takes seconds on a loaded machine under the sanitizers.
    drive_under_x("quick_render_under_x.sh", "x-quick", folder, ZOLVE_PROGRAM, document, 180);
}

TEST(program, under_x_the_panes_follow_a_resize_and_space_shows_the_scrolling_cursor)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("modelling_window_under_x.sh", "x-panes");
}

TEST(program, under_x_the_3d_cursor_and_its_ruler_mark_follow_the_pointer_and_leave_with_it)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("cursor_under_x.sh", "x-cursor");
}

TEST(program, under_x_pen_sphere_drags_out_a_sphere_in_the_front_pane_and_ctrl_z_takes_it_away)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("sphere_under_x.sh", "x-sphere");
}

TEST(program, under_x_the_tool_box_pen_button_opens_its_pop_up_whose_sphere_drags_out_a_sphere_in_the_top_pane)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("tool_box_under_x.sh", "x-tool-box");
}

TEST(program, under_x_a_sphere_from_the_tool_box_is_copied_and_pasted_into_a_second_row_dragged_above_the_first)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("clipboard_under_x.sh", "x-clipboard");
}

TEST(program, under_x_figure_numeric_takes_10_0_0_and_move_cursor_moves_the_cursor_10_units_along_x)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("numeric_under_x.sh", "x-numeric");
}

TEST(program, under_x_a_browser_row_dragged_above_another_moves_its_shape_before_it)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("two.zlv");
    {
        figure_class figure;
        for (float x : {-500.0f, 500.0f}) {
            auto* sphere = new sphere_class(&figure);
            sphere->transformation = scaling_matrix({300, 300, 300});
            // Row 3, column 0 holds the x offset, placing the two spheres' centres at -500 and
            // 500.
            sphere->transformation.m[3][0] = x;
            figure.root_part->insert_child(sphere, -1);
        }
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("browser_under_x.sh", "x-browser", folder, ZOLVE_PROGRAM, document);
}

namespace {

// A document of spheres 100 wide in rows of 40, 120 apart.
void write_spheres(const std::string& document, int32_t count)
{
    figure_class figure;
    for (int32_t i = 0; i < count; ++i) {
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = scaling_matrix({50, 50, 50});
        // i % 40 picks the column and i / 40 the row. i = 41 lands at x = 120 − 2400 = −2280 and y
        // = 120 − 1500 = −1380. With 100 spheres the rows hold 40, 40 and 20.
        sphere->transformation.m[3][0] = static_cast<float>(i % 40) * 120.0f - 2400.0f;
        sphere->transformation.m[3][1] = static_cast<float>(i / 40) * 120.0f - 1500.0f;
        figure.root_part->insert_child(sphere, -1);
    }
    save_document_file(figure, document.c_str(), 0);
}

}  // namespace

TEST(program, under_x_a_view_rotation_driven_faster_than_the_panes_paint_keeps_showing_frames)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("spheres.zlv");
    write_spheres(document, 100);
    // 100 spheres take this sanitized build longer to paint than the pointer
    // takes to move: without coalescing it showed 2 or 3 frames.
    drive_under_x("rotate_under_x.sh", "x-rotate", folder, ZOLVE_PROGRAM, document);
}

// By hand, with a program built for speed (the sanitized one paints 1,000
// spheres about 6 times in 2 seconds): ZOLVE_ROTATE_PROGRAM names it.
TEST(program, under_x_a_2_second_rotation_of_1000_spheres_shows_20_frames)
{
    // Skipped unless this variable names a program, and unless the X tools are present.
    const char* program = std::getenv("ZOLVE_ROTATE_PROGRAM");
    if (!program || !x_tools_installed())
        GTEST_SKIP() << "needs ZOLVE_ROTATE_PROGRAM (a Release build of the program), Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("spheres.zlv");
    write_spheres(document, 1000);
    // The script gets the document and "20", the frame count in the test's name, as arguments
    // after the program.
    const std::vector<std::string> command = {ZOLVE_SOURCE_DIR "/scripts/with-xvfb",
                                              ZOLVE_SOURCE_DIR "/tests/shell/rotate_under_x.sh", program, document,
                                              "20"};
    program_run run = run_program(
        command, {"ZOLVE_HEADLESS=", "XDG_CONFIG_HOME=" + folder.path, "ZOLVE_SHARED_BLOCK=" + unique_name("x-rotate")},
        folder.file("errors.txt"), 60);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Printed whether or not the run passed, for the person running this test by hand.
    std::printf("%s\n", run.errors.c_str());
}

TEST(program, under_x_the_modify_tool_drags_a_line_point_in_the_top_pane_and_ctrl_z_puts_it_back)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("line.zlv");
    {
        figure_class figure;
        auto* line = new line_class(&figure);
        // Three control points along x at -1000, 0 and 1000, with y 0 and z 100.
        for (float x : {-1000.0f, 0.0f, 1000.0f})
            line->append_control_point({x, 0, 100});
        figure.root_part->insert_child(line, -1);
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("modify_under_x.sh", "x-modify", folder, ZOLVE_PROGRAM, document);
}

TEST(program, under_x_typing_grosse_into_the_name_dialog_names_the_sphere_so)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string document = folder.file("named.zlv");
    {
        figure_class figure;
        auto* sphere = new sphere_class(&figure);
        sphere->transformation = scaling_matrix({1000, 1000, 1000});
        figure.root_part->insert_child(sphere, -1);
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("name_under_x.sh", "x-name", folder, ZOLVE_PROGRAM, document);
}

TEST(program, under_x_move_translate_drags_the_selected_sphere_and_ctrl_z_puts_it_back)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    drive_under_x("move_under_x.sh", "x-move");
}

namespace {

// The "Scroll" setting (int 38 of record 55) of a stored preference value; -1 when absent.
int32_t stored_scroll_mode(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string head("\x03\x00\x26\x00\x04\x00\x00\x00", 8);
    // The first match of the eight head bytes is used. It needs 12 bytes from that point, 8 for
    // the head and 4 for the value.
    const size_t at = bytes.find(head);
    if (at == std::string::npos || at + 12 > bytes.size())
        return -1;
    int32_t value;
    // The four bytes after the head are copied as an int32_t in the host's byte order.
    std::memcpy(&value, bytes.data() + at + 8, 4);
    return value;
}

}  // namespace

TEST(program, under_x_a_cancelled_opengl_settings_choice_is_not_kept)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    drive_under_x("opengl_settings_under_x.sh", "x-opengl", folder);
    // With no run, or a failed one, the files read below may not exist.
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFailure())
        return;
    // Reopened after Cancel, the dialog still showed "From BGRA System Buffer".
    EXPECT_EQ(stored_scroll_mode(folder.file("after-cancel.value")), 4);
    // The same pick, confirmed, is kept: "From Offscreen Buffer".
    std::string stored;
    // Keeps the path of the last preference.value the walk meets. If none is found the path stays
    // "", the read finds no bytes and stored_scroll_mode returns -1.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path))
        if (entry.path().filename() == "preference.value")
            stored = entry.path().string();
    EXPECT_EQ(stored_scroll_mode(stored), 5);
}

// The save question and the error boxes on the screen, answered with keys
// (see save_question_under_x.sh for the steps).
TEST(program, under_x_the_save_question_and_error_boxes_do_what_the_answers_say)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    // Six starts of the program: run by a CTest entry of its own.
    if (!std::getenv("ZOLVE_SAVE_QUESTION_UNDER_X"))
        GTEST_SKIP() << "runs as the shell_save_question test";
    // doc.zlv holds an empty figure. text.txt is saved with flag 0x1000 after one sphere is added,
    // and is read back below with load_document's last argument true.
    scratch_folder folder;
    {
        figure_class figure;
        save_document_file(figure, folder.file("doc.zlv").c_str(), 0);
        figure.root_part->insert_child(new sphere_class(&figure), -1);
        save_document_file(figure, folder.file("text.txt").c_str(), 0x1000);
        // Some 48 KB: three times what the file-size limit lets a save write.
        while (std::filesystem::exists(folder.file("big.zlv")) == false ||
               std::filesystem::file_size(folder.file("big.zlv")) < 48 * 1024) {
            // Each pass adds 20 spheres and saves again until big.zlv reaches 48 × 1024 bytes. The
            // existence check runs first because file_size throws on a missing file.
            for (int i = 0; i < 20; ++i)
                figure.root_part->insert_child(new sphere_class(&figure), -1);
            save_document_file(figure, folder.file("big.zlv").c_str(), 0);
        }
    }
    // 48 bytes of 'Z', written as damaged.zlv.
    folder.write("damaged.zlv", std::string(48, 'Z'));
    // Six starts and some forty screen probes: on a busy machine each probe takes
    // seconds just to start, so the run gets far more than its quiet 100 s.
    drive_under_x("save_question_under_x.sh", "x-save-question", folder, ZOLVE_PROGRAM, folder.path, 600);
    // After a failed run the files may be half written, so the read-back is skipped.
    if (::testing::Test::HasFailure())
        return;
    // The text document saved with its new sphere reads again in its form.
    figure_class reread;
    // The whole text is written into the stream, which is rewound to 0 before load_document reads
    // it.
    memory_stream_class bytes;
    const std::string text = folder.read("text.txt");
    bytes.write(static_cast<int32_t>(text.size()), text.data());
    bytes.seek(0);
    load_document(reread, bytes, true);
    // Two children: the sphere written into text.txt above, plus the one the script added before
    // saving.
    EXPECT_EQ(children_of(reread.root_part.get()).size(), 2u);
}

// File > Save As and File > Export > Pose... onto existing files: a question
// first, No keeps the file's bytes, Yes replaces it (see replace_under_x.sh).
TEST(program, under_x_save_as_and_pose_export_ask_before_they_replace_a_file)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!std::getenv("ZOLVE_REPLACE_UNDER_X"))
        GTEST_SKIP() << "runs as the shell_replace_under_x test";
    scratch_folder folder;
    {
        figure_class figure;
        // doc.zlv stays empty, while other.zlv gets three spheres for the script to replace.
        save_document_file(figure, folder.file("doc.zlv").c_str(), 0);
        for (int i = 0; i < 3; ++i)
            figure.root_part->insert_child(new sphere_class(&figure), -1);
        save_document_file(figure, folder.file("other.zlv").c_str(), 0);
    }
    drive_under_x("replace_under_x.sh", "x-replace", folder, ZOLVE_PROGRAM, folder.path);
    if (::testing::Test::HasFailure())
        return;
    // Yes replaced the three spheres with the open, empty document.
    figure_class reread;
    memory_stream_class bytes;
    const std::string other = folder.read("other.zlv");
    bytes.write(static_cast<int32_t>(other.size()), other.data());
    bytes.seek(0);
    load_document(reread, bytes, false);
    // The stored copy of other.zlv had three children; the replacement written from the open empty
    // document has none.
    EXPECT_EQ(children_of(reread.root_part.get()).size(), 0u);
}

// File > Export > DXF and > Text through the menus, the Export dialog, the
// DXF options and the Save As dialog (see export_under_x.sh).
TEST(program, under_x_file_export_writes_a_dxf_file_with_blocks_and_a_text_file)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!std::getenv("ZOLVE_EXPORT_UNDER_X"))
        GTEST_SKIP() << "runs as the shell_export_under_x test";
    scratch_folder folder;
    const std::string document = folder.file("cube.zlv");
    {
        figure_class figure;
        polygon_mesh_data data;
        // Bits 0, 1 and 2 of i pick x, y and z at ±1000, so i = 5 (binary 101) gives (1000, -1000,
        // 1000).
        for (int i = 0; i < 8; ++i)
            data.vertices.append(
                mesh_vertex(vec3(i & 1 ? 1000.0f : -1000.0f, i & 2 ? 1000.0f : -1000.0f, i & 4 ? 1000.0f : -1000.0f),
                            1.0f));
        // Six faces of four vertex numbers each, indexing the eight vertices above.
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& corners : faces) {
            polygon_mesh_face face;
            for (int c : corners)
                face.vertex_number.push_back(c);
            data.add_face(face);
        }
        auto* cube = new polygon_mesh_class(&figure, data);
        cube->name.assign("Cube");
        figure.root_part->insert_child(cube, -1);
        auto* sheet = new part_class(&figure);
        sheet->name.assign("Sheet");
        sheet->part_type = 1;
        // Two ribs in the Sheet part, at z 0 and z 1000, each with three points at x 0, 1000 and
        // 2000.
        for (float z : {0.0f, 1000.0f}) {
            auto* rib = new line_class(&figure);
            for (float x : {0.0f, 1000.0f, 2000.0f})
                rib->append_control_point({x, 0, z});
            sheet->insert_child(rib, -1);
        }
        figure.root_part->insert_child(sheet, -1);
        auto* path = new line_class(&figure);
        path->name.assign("Path");
        for (float x : {-1000.0f, 0.0f, 1000.0f})
            path->append_control_point({x, 500, 100});
        figure.root_part->insert_child(path, -1);
        auto* sphere = new sphere_class(&figure);
        sphere->name.assign("Sphere");
        sphere->transformation = scaling_matrix({500, 500, 500});
        figure.root_part->insert_child(sphere, -1);
        auto* disk = new disk_class(&figure);
        disk->name.assign("Disk");
        disk->transformation = scaling_matrix({800, 800, 800});
        figure.root_part->insert_child(disk, -1);
        save_document_file(figure, document.c_str(), 0);
    }
    drive_under_x("export_under_x.sh", "x-export", folder, ZOLVE_PROGRAM, document);
    if (::testing::Test::HasFailure())
        return;
    // Block and Long Name: a BLOCKS section first, a block per shape named by
    // its path, and the root part inserted.
    const std::string dxf = folder.read("cube.dxf");
    // rfind from position 0 tests for a prefix: the file must begin with the BLOCKS section
    // header, with CR LF line ends.
    EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n", 0), 0u) << dxf.substr(0, 80);
    EXPECT_NE(dxf.find("_Cube"), std::string::npos);
    EXPECT_NE(dxf.find("INSERT"), std::string::npos);
    // The exported file must contain no 3DFACE entity anywhere.
    EXPECT_EQ(dxf.find("3DFACE"), std::string::npos);
    // Another program reads it: the sphere and the disk are a mesh each.
    const std::vector<std::string> entities = read_with_ezdxf(folder.file("cube.dxf"));
    // For each layer name, exactly one entity must start with "POLYLINE polyface " and end with
    // that name. The size check comes first so the compare never starts before the string.
    for (const char* name : {"_Sphere", "_Disk"}) {
        const std::string layer_end = name;
        EXPECT_EQ(std::count_if(entities.begin(), entities.end(),
                                [&](const std::string& e) {
                                    return e.rfind("POLYLINE polyface ", 0) == 0 && e.size() > layer_end.size() &&
                                           e.compare(e.size() - layer_end.size(), layer_end.size(), layer_end) == 0;
                                }),
                  1)
            << name;
    }
    // The text form reads back into the same five shapes.
    const std::string text = folder.read("cube.txt");
    figure_class reread;
    memory_stream_class bytes;
    bytes.write(static_cast<int32_t>(text.size()), text.data());
    bytes.seek(0);
    load_document(reread, bytes, true);
    // Five children of the root: Cube, Sheet, Path, Sphere and Disk. Sheet's two ribs are its own
    // children and are not counted.
    EXPECT_EQ(children_of(reread.root_part.get()).size(), 5u);
}

TEST(program, under_x_the_example_plug_in_is_on_the_pen_menu_and_makes_a_sphere_and_a_world_writable_copy_is_named_in_a_box)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!std::getenv("ZOLVE_PLUGIN_SCAN_UNDER_X"))
        GTEST_SKIP() << "runs as the shell_plugin_scan_under_x test";
    // The example in the configuration folder's plugins, and a copy anyone may write.
    scratch_folder folder;
    // Under the folder that XDG_CONFIG_HOME names for the child, so the program finds the plug-ins
    // there.
    const std::string plugins = folder.file("zolve/plugins");
    // create_directories applies the umask; the chmod to 0755 after it sets the folder's mode
    // whatever the umask is.
    std::filesystem::create_directories(plugins);
    ::chmod(plugins.c_str(), 0755);
    std::filesystem::copy_file(SPHERE_CREATOR_MODULE, plugins + "/sphere_creator.so");
    // Two copies of the same module, later given modes 0755 and 0777.
    std::filesystem::copy_file(SPHERE_CREATOR_MODULE, plugins + "/open_sphere.so");
    ::chmod((plugins + "/sphere_creator.so").c_str(), 0755);
    ::chmod((plugins + "/open_sphere.so").c_str(), 0777);
    drive_under_x("plugin_scan_under_x.sh", "x-plugin-scan", folder);
}

// A box or chooser holds the keyboard while the main window has the X focus:
// G (the Grid key) then Enter with the start-up box about a module that could
// not be loaded up, G then Escape with the Shortcut window's Load... chooser
// up; Grid stays off (see modal_keys_under_x.sh).
TEST(program, under_x_a_box_or_chooser_takes_the_keys_typed_while_the_main_window_has_the_focus)
{
    if (!x_tools_installed())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    scratch_folder folder;
    const std::string plugins = folder.file("zolve/plugins");
    // The zolve and plugins folders are set to 0755 explicitly, as in the scan test.
    std::filesystem::create_directories(plugins);
    ::chmod(folder.file("zolve").c_str(), 0755);
    ::chmod(plugins.c_str(), 0755);
    {
        // A text file with a .so name, which the program cannot load as a module; its mode is then
        // set to 0644.
        std::ofstream broken(plugins + "/broken.so");
        broken << "not a module";
    }
    ::chmod((plugins + "/broken.so").c_str(), 0644);
    drive_under_x("modal_keys_under_x.sh", "x-modal-keys", folder);
}
