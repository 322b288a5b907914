// The exporter base, the Export dialog over the five export settings, and
// the text exporter read back by the shape reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "files/chunk_text_form.h"
#include "files/preference_records.h"
#include "files/shape_stream.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/string_table.h"
#include "render/exporter_class.h"
#include "render/exporter_dialog_class.h"
#include "render/text_exporter_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

// Values read from the dialog's controls while it is up. check starts false and
// binary_text_enabled starts true, the opposite of what the first test expects, so those checks
// fail if the modal step never ran.
struct shown_export_dialog {
    std::string line_end, output, subdivision, binary_text;
    bool check = false;
    bool binary_text_enabled = true;
};

// Returns the text of the combo box item currently selected in control id, read into a zeroed
// 64-byte buffer.
std::string shown_choice(HWND window, int id)
{
    HWND list = GetDlgItem(window, id);
    char text[64] = {};
    SendMessageA(list, CB_GETLBTEXT, SendMessageA(list, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
    return text;
}

class export_dialog : public testing::Test {
protected:
    // Settings and queued automation are reset both before and after each test, so neither a
    // changed global nor an unused modal step carries into the next test.
    void SetUp() override
    {
        load_string_table();
        reset_automation();
        reset_settings();
    }
    void TearDown() override
    {
        reset_automation();
        reset_settings();
    }
    // Line end mode 1 is what the dialog shows as DOS; the tests map 0 to Mac and 2 to Unix.
    static void reset_settings()
    {
        export_settings = export_settings_record();
        set_text_line_end_mode(1);
        export_surface_attributes = 1;
    }
    // Looks at the dialog, then ends it with the answer.
    void look(shown_export_dialog& shown, int answer)
    {
        // The step runs once the dialog is shown and captures shown by reference, so
        // run_export_dialog must be called while shown is in scope, as each test does right after
        // look().
        push_modal_step([&shown, answer](HWND window) {
            shown.line_end = shown_choice(window, 1117);
            shown.output = shown_choice(window, 1126);
            shown.subdivision = shown_choice(window, 1130);
            shown.binary_text = shown_choice(window, 1127);
            shown.check = SendMessageA(GetDlgItem(window, 1244), BM_GETCHECK, 0, 0) == BST_CHECKED;
            shown.binary_text_enabled = IsWindowEnabled(GetDlgItem(window, 1127)) != 0;
            // A screenshot is saved only when ZOLVE_PNG_DIR is set and not empty.
            if (const char* folder = std::getenv("ZOLVE_PNG_DIR"); folder && *folder)
                save_png((std::string(folder) + "/export_dialog.png").c_str(), window_pixels(window, true));
            // For OK, the step selects item 2 of the line end list, shown as Unix, then sends the
            // OK button's click as WM_COMMAND and returns -1; any other answer is returned as it
            // is.
            if (answer == IDOK) {
                // A disabled list would still take a change sent to it: what is stored is what it shows.
                SendMessageA(GetDlgItem(window, 1117), CB_SETCURSEL, 2, 0);
                SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
                return -1;
            }
            return answer;
        });
    }
};

}  // namespace

// With the second and third arguments false, the binary/text list is disabled and shows Text even
// though export_settings.binary is 1; OK still stores the line end choice.
TEST_F(export_dialog, a_fresh_dialog_shows_the_initial_settings_and_text_only_leaves_binary)
{
    export_settings.binary = 1;
    shown_export_dialog shown;
    look(shown, IDOK);
    EXPECT_TRUE(run_export_dialog(true, false, false, true, true));
    EXPECT_EQ(shown.line_end, "DOS");
    EXPECT_EQ(shown.output, "All Objects");
    EXPECT_EQ(shown.subdivision, "Regular");
    EXPECT_EQ(shown.binary_text, "Text");
    EXPECT_TRUE(shown.check);
    EXPECT_FALSE(shown.binary_text_enabled);
    EXPECT_EQ(export_settings.binary, 1);  // not possible: left as it was
    EXPECT_EQ(text_line_end_mode(), 2);    // "Unix" was chosen
}

// Each of the five settings is moved off its default so Cancel can be seen to keep them all:
// subdivision 4 shows Very Fine, whole_scene 0 shows Selected Objects, line end mode 0 shows Mac,
// and surface attributes 0 leave the box unchecked.
TEST_F(export_dialog, both_forms_possible_show_binary_and_cancel_leaves_all_five)
{
    export_settings.binary = 1;
    export_settings.whole_scene = 0;
    export_settings.subdivision = 4;
    export_surface_attributes = 0;
    set_text_line_end_mode(0);
    shown_export_dialog shown;
    look(shown, IDCANCEL);
    EXPECT_FALSE(run_export_dialog(true, true, true, true, true));
    EXPECT_EQ(shown.binary_text, "Binary");
    EXPECT_EQ(shown.output, "Selected Objects");
    EXPECT_EQ(shown.line_end, "Mac");
    EXPECT_EQ(shown.subdivision, "Very Fine");
    EXPECT_FALSE(shown.check);
    EXPECT_EQ(export_settings.binary, 1);
    EXPECT_EQ(export_settings.whole_scene, 0);
    EXPECT_EQ(export_settings.subdivision, 4);
    EXPECT_EQ(export_surface_attributes, 0);
    EXPECT_EQ(text_line_end_mode(), 0);

    // OK with both possible stores the list: "Binary" is kept.
    look(shown, IDOK);
    // With the list enabled, OK stores what it shows, Binary, so binary stays 1.
    EXPECT_TRUE(run_export_dialog(true, true, true, true, true));
    EXPECT_EQ(export_settings.binary, 1);
}

TEST_F(export_dialog, the_per_shape_step_advances_the_streams_monitor_only_with_a_stream)
{
    figure_class figure;
    memory_stream_class stream;
    progress_monitor_class monitor("export", false, 0);
    // A range of 0 to 10 makes each step_progress one tenth of the bar.
    monitor.set_range(0, 10);
    stream.progress_monitor = &monitor;
    exporter_class with_stream(&figure, &stream);
    ASSERT_NE(with_stream.text_stream, nullptr);
    with_stream.step_progress();
    with_stream.step_progress();
    EXPECT_EQ(monitor.bar_position(), 200);  // two of ten, in thousandths
    exporter_class without(&figure, nullptr);
    EXPECT_EQ(without.text_stream, nullptr);
    // Without a stream there is no monitor to move; the test only requires the call to return.
    without.step_progress();
}

TEST_F(export_dialog, text_export_without_surface_attributes_reads_back_without_surfaces)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    figure.root_part->insert_child(part, -1);
    auto* ball = new sphere_class(&figure);
    ball->surface.assign(new texture_class);
    part->insert_child(ball, -1);
    figure.selection.assign_single(part);
    // whole_scene 0 exports only the selection, here the part holding the sphere.
    export_settings.whole_scene = 0;
    // Exported with surface attributes on, then off; the sphere read back has a surface only in
    // the first pass.
    for (uint8_t attributes : {1, 0}) {
        SCOPED_TRACE(attributes);
        export_surface_attributes = attributes;
        memory_stream_class stream;
        text_exporter_class(&figure, stream).export_figure();
        const std::string text(static_cast<const char*>(stream.buffer), static_cast<size_t>(stream.length()));
        EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text.substr(0, 40);

        figure_class read;
        // The export leaves the stream at its end, so reading starts again from offset 0.
        stream.seek(0);
        import_shape_file(&read, stream, true, true);
        shape_class* copy = read.root_part->first_child();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kind(), shape_kind_part);
        ASSERT_NE(copy->first_child(), nullptr);
        EXPECT_EQ(copy->first_child()->kind(), shape_kind_sphere);
        EXPECT_EQ(copy->first_child()->surface.get() != nullptr, attributes != 0);
    }
}
