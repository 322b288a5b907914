/*
 * Tests the shape export options dialog and the exporter. The dialog tests drive real controls
 * through window messages, with steps queued by push_modal_step acting as the user inside the
 * modal loop, and check the options kept in current_shape_export_options. The export tests write a
 * figure's shapes into a memory stream with shape_exporter_class and parse them back with
 * read_shape_stream, checking which shapes and surfaces come out, the effect of the older forms,
 * the positions, and that the stream's progress monitor is put back even when a write throws. The
 * kept options and the automation state are global, so every test resets them at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_tree.h"
#include "files/shape_stream.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/string_table.h"
#include "render/shape_export_dialog_class.h"
#include "render/shape_export_options.h"
#include "render/shape_exporter_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"

namespace {

class shape_export : public testing::Test {
protected:
    // The string table must be loaded before any dialog fills its list; the options start from
    // value-initialised defaults.
    void SetUp() override
    {
        load_string_table();
        reset_automation();
        current_shape_export_options() = {};
    }
    void TearDown() override
    {
        // Resetting again stops queued modal steps or changed options from leaking into the next
        // test.
        reset_automation();
        current_shape_export_options() = {};
    }
};

// Reads one combo box entry into a zeroed 64-byte buffer; the entries are short labels such as
// "Selected Objects".
std::string list_text(HWND list, int index)
{
    char text[64] = {};
    SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

TEST_F(shape_export, a_new_dialog_chooses_no_output_and_no_surfaces)
{
    shape_export_dialog_class dialog;
    // A fresh dialog object starts with no output chosen (-1) and surface attributes off, before
    // any window exists.
    EXPECT_EQ(dialog.output, -1);
    EXPECT_EQ(dialog.surface_attributes, 0);
    ASSERT_TRUE(dialog.Create(181));
    // An output of -1 leaves the list with no selection, and the box stays unchecked.
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, 1126), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog.m_hWnd, 1244), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    dialog.DestroyWindow();
}

TEST_F(shape_export, the_dialog_opens_with_the_kept_options_and_ok_keeps_the_new_ones)
{
    current_shape_export_options().output = 1;
    LRESULT shown_index = -1, shown_check = -1;
    std::string first, second;
    // Runs once the modal dialog is up: records what it shows, then picks the first entry,
    // unchecks the box and clicks OK.
    push_modal_step([&](HWND window) {
        HWND list = GetDlgItem(window, 1126), check = GetDlgItem(window, 1244);
        first = list_text(list, 0);
        second = list_text(list, 1);
        shown_index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        shown_check = SendMessageA(check, BM_GETCHECK, 0, 0);
        SendMessageA(list, CB_SETCURSEL, 0, 0);
        SendMessageA(check, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        return -1;
    });
    EXPECT_TRUE(shape_export_options_dialog());
    EXPECT_EQ(first, "Selected Objects");
    EXPECT_EQ(second, "All Objects");
    // The kept output 1 selects the second entry, "All Objects".
    EXPECT_EQ(shown_index, 1);
    EXPECT_EQ(shown_check, BST_CHECKED);
    // OK copies the edited controls back into the kept options: entry 0 and the cleared box.
    EXPECT_EQ(current_shape_export_options().output, 0);
    EXPECT_FALSE(current_shape_export_options().surface_attributes);

    // Unanswered, the scripted dialog cancels: nothing changes.
    EXPECT_FALSE(shape_export_options_dialog());
    EXPECT_EQ(current_shape_export_options().output, 0);
    EXPECT_FALSE(current_shape_export_options().surface_attributes);
}

namespace {

// Exports into memory and reads the shapes back.
class shape_file_export : public shape_export {
protected:
    // Reads back into a separate figure with its own keyframe list, so the parsed shapes never
    // join the figure being exported.
    read_shape_list exported()
    {
        shape_exporter_class exporter(&figure, stream);
        exporter.export_shapes();
        keyframe_list_class keyframes(&reader_figure);
        read_shape_list shapes;
        read_shape_stream(stream, keyframes, shapes, false, nullptr, true);
        return shapes;
    }
    figure_class figure;
    figure_class reader_figure;
    memory_stream_class stream;
};

}  // namespace

TEST_F(shape_file_export, selected_objects_with_nothing_selected_write_no_shapes)
{
    figure.root_part->insert_child(new sphere_class(&figure), -1);
    figure.selection.clear();
    // Output 0, selected objects, is the default after SetUp, and with nothing selected no shape
    // is written.
    EXPECT_TRUE(exported().empty());
    EXPECT_GT(stream.length(), 0);  // still a stream: head, hot spot, end

    current_shape_export_options().output = 1;
    // Output 1 exports everything: the root part comes back with the sphere as its child.
    const read_shape_list all = exported();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->kind(), shape_kind_part);
    ASSERT_NE(all[0]->first_child(), nullptr);
    EXPECT_EQ(all[0]->first_child()->kind(), shape_kind_sphere);
}

TEST_F(shape_file_export, surfaces_go_only_with_surface_attributes)
{
    auto* ball = new sphere_class(&figure);
    ball->surface.assign(new texture_class);
    figure.root_part->insert_child(ball, -1);
    figure.selection.assign_single(ball);
    for (bool attributes : {true, false}) {
        SCOPED_TRACE(attributes);
        current_shape_export_options().surface_attributes = attributes;
        const read_shape_list shapes = exported();
        // One shape that is not a part goes out in an enclosing part.
        ASSERT_EQ(shapes.size(), 1u);
        const shape_class* sphere = shapes[0]->first_child();
        ASSERT_NE(sphere, nullptr);
        ASSERT_EQ(sphere->kind(), shape_kind_sphere);
        // The sphere carries a surface exactly when surface attributes were on.
        EXPECT_EQ(sphere->surface.get() != nullptr, attributes);
    }
}

// "Backward Compatible File" adds the older forms (writer flag 0x20), as it does for documents.
TEST_F(shape_file_export, backward_compatible_file_adds_the_older_forms)
{
    auto* ball = new sphere_class(&figure);
    ball->surface.assign(new texture_class);
    figure.root_part->insert_child(ball, -1);
    figure.selection.assign_single(ball);
    int32_t lengths[2];
    // Each pass empties and rewinds the stream, so lengths[backward] measures one export only.
    for (uint8_t backward : {0, 1}) {
        preference_values.backward_compatible_file = backward;
        stream.set_length(0);
        stream.seek(0);
        ASSERT_EQ(exported().size(), 1u);
        lengths[backward] = stream.length();
    }
    // Leaves the global preference at 1 for the tests that follow.
    preference_values.backward_compatible_file = 1;
    // With the older forms added, the stream must be longer.
    EXPECT_GT(lengths[1], lengths[0]);
}

// The stream's own monitor comes back, also when writing fails.
TEST_F(shape_file_export, the_streams_monitor_comes_back_on_every_exit)
{
    progress_monitor_class own("own", false, 0);
    stream.progress_monitor = &own;
    current_shape_export_options().output = 1;
    exported();
    EXPECT_EQ(stream.progress_monitor, &own);

    struct failing_stream : memory_stream_class {
        // Every write throws, so export_shapes fails at its first write.
        void write(int32_t, const void*) override { throw zolve_error(417, "test", 1); }
    } failing;
    failing.progress_monitor = &own;
    shape_exporter_class exporter(&figure, failing);
    // The exception reaches the caller, and the monitor must be restored on the way out.
    EXPECT_THROW(exporter.export_shapes(), zolve_error);
    EXPECT_EQ(failing.progress_monitor, &own);
}

// Shapes go out with their view matrices: a chosen shape comes back where it
// stands in the scene, with the transformations of the parts above it.
TEST_F(shape_file_export, shapes_keep_where_their_parts_put_them)
{
    auto* moved = new part_class(&figure);
    // A row-major matrix with the translation (5, 0, 0) in its last row.
    moved->transformation = mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1);
    figure.root_part->insert_child(moved, -1);
    auto* ball = new sphere_class(&figure);
    moved->insert_child(ball, -1);
    figure.selection.assign_single(ball);
    current_shape_export_options().output = 0;
    const read_shape_list shapes = exported();
    ASSERT_EQ(shapes.size(), 1u);
    const shape_class* sphere = shapes[0]->first_child();
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(sphere->kind(), shape_kind_sphere);
    const mat4& m = static_cast<const sphere_class*>(sphere)->transformation;
    // The read-back sphere's last row holds that same translation, taken from the part above it.
    EXPECT_EQ(vec3(m.m[3][0], m.m[3][1], m.m[3][2]), vec3(5, 0, 0));
}
