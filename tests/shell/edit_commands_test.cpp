// Edit > Cut, Copy, Paste and Clear on the active figure's shapes, through the
// executor, with undo and redo; what Paste is offered.

#include "shell/edit_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/global_memory.h"
#include "foundation/string_table.h"
#include "platform/keys.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/part_class.h"
#include "shell/dispatch_command.h"
#include "shell/shape_clipboard.h"
#include "support/box_capture.h"
#include "support/motion_test_support.h"
#include "support/script_capture.h"

namespace {

constexpr uint16_t cut = 57635, copy = 57634, paste = 57637, clear = 57632;

// The fixture builds on motion_test, which supplies figure, root(), add_sphere and the key-frame
// helpers used below. Each test starts with an empty clipboard and an emptied message-box sink,
// with echo turned off until TearDown.
struct edit_commands_test : motion_test {
    void SetUp() override
    {
        motion_test::SetUp();
        load_string_table();
        // The clipboard and the sink are reset here so that nothing left by an earlier test
        // decides whether Paste is offered or how many boxes were shown.
        reset_clipboard();
        sink().clear();
        sink().set_echo(false);
    }
    // The sink is a singleton reached through instance(), so it outlives the fixture. Leaving its
    // boxes or echo setting, or shapes on the clipboard, would carry into the next test.
    void TearDown() override
    {
        reset_clipboard();
        sink().clear();
        sink().set_echo(true);
    }
    static headless_message_box_sink& sink() { return headless_message_box_sink::instance(); }

    // Gives the names of the root part's direct children in tree order, copied into std::string so
    // that whole vectors compare with ==. Shapes nested inside a part are not listed.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (shape_class* child : children(figure.root_part.get()))
            out.emplace_back(child->name.c_str());
        return out;
    }
    // Replaces the whole selection with this one shape, since the Edit commands act on
    // figure.selection.
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    void undo() { figure.undo_manager.undo(); }
    void redo() { figure.undo_manager.redo(); }
};

}  // namespace

// Each command is checked from both sides: one undo puts the tree back as it was before the
// command, and one redo gives the result again. This shows that each command is a single undo
// step.
TEST_F(edit_commands_test, cut_paste_and_clear_each_undo_and_redo_as_one_step)
{
    add_sphere(root(), "a");
    sphere_class* b = add_sphere(root(), "b");
    select(b);
    // script_capture records each script operation from here on. The list is compared at the end
    // of the test.
    script_capture capture;

    ASSERT_TRUE(dispatch_command(cut, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    redo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));

    // Paste goes after the first selected shape and selects what came.
    select(figure.root_part->first_child());
    // The clipboard still holds b from the cut, and a is selected, so the paste gives the order a,
    // b.
    ASSERT_TRUE(dispatch_command(paste, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_STREQ(figure.selection[0]->name.c_str(), "b");
    EXPECT_EQ(figure.active_shape, figure.selection[0]);
    undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    redo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));

    select(figure.root_part->first_child());
    // Clear removes the selected a and leaves b. The single undo after it restores a in front of
    // b.
    ASSERT_TRUE(dispatch_command(clear, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    undo();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));

    // Each is recorded after the cursor it was done at.
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"move_cursor", "cut", "move_cursor", "paste",
                                                               "move_cursor", "clear"}));
}

TEST_F(edit_commands_test, clear_with_shift_leaves_no_undo_record_and_nothing_while_rendering)
{
    add_sphere(root(), "a");
    sphere_class* b = add_sphere(root(), "b");
    select(b);
    // With Shift held, Clear still deletes b but records nothing. So can_undo is false even though
    // the tree changed.
    ASSERT_TRUE(dispatch_command(clear, static_cast<int32_t>(modifier_shift)));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(figure.undo_manager.can_undo());

    // Only whether a renderer is present is read.
    figure.running_renderer = reinterpret_cast<renderer_class*>(&figure);
    select(figure.root_part->first_child());
    // While a renderer is set, Clear and Cut both report handled but leave a in place. Cut also
    // puts nothing on the clipboard, as the format check below shows.
    ASSERT_TRUE(dispatch_command(clear, 0));
    ASSERT_TRUE(dispatch_command(cut, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(IsClipboardFormatAvailable(shape_clipboard_format()));
    ASSERT_TRUE(dispatch_command(copy, 0));  // Copy still works
    EXPECT_TRUE(IsClipboardFormatAvailable(shape_clipboard_format()));
    // The field is set back to null so the figure is not left pointing at itself as a renderer.
    figure.running_renderer = nullptr;
}

// Copying a keyed part and pasting it duplicates the part's key frame, so the count goes from 1 to
// 2. The new frame is owned by the pasted part. Undo removes both the part and the new frame. Redo
// brings them back, with the motion point again tied to the second frame at time 5.0.
TEST_F(edit_commands_test, pasted_key_frames_go_with_the_paste_undo_and_come_back_pinned_on_redo)
{
    part_class* arm = joint_part(root());
    arm->rename("arm");
    keyframe_class* used = keyframe(5.0, arm);
    key(arm, used, 0.5f);
    select(arm);
    ASSERT_TRUE(dispatch_command(copy, 0));
    ASSERT_EQ(figure.keyframes.count(), 1);

    ASSERT_TRUE(dispatch_command(paste, 0));
    ASSERT_EQ(figure.keyframes.count(), 2);
    auto* pasted = as_part(figure.selection[0]);
    ASSERT_NE(pasted, arm);
    EXPECT_EQ(pasted->joint.motion.points[0].keyframe, figure.keyframes.keyframes[1]);
    EXPECT_EQ(figure.keyframes.keyframes[1]->owner, pasted);

    undo();
    EXPECT_EQ(figure.keyframes.count(), 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"arm"}));
    // The original arm's motion point still refers to the frame it was keyed with, so undoing the
    // paste did not disturb it.
    EXPECT_EQ(arm->joint.motion.points[0].keyframe, used);

    redo();
    ASSERT_EQ(figure.keyframes.count(), 2);
    ASSERT_EQ(names(), (std::vector<std::string>{"arm", "arm"}));
    // After redo the pasted part is found by its position, as the second root child, rather than
    // through the selection.
    pasted = as_part(figure.root_part->first_child()->next_sibling());
    ASSERT_EQ(pasted->joint.motion.count(), 1);
    EXPECT_EQ(pasted->joint.motion.points[0].keyframe, figure.keyframes.keyframes[1]);
    EXPECT_EQ(figure.keyframes.keyframes[1]->owner, pasted);
    EXPECT_EQ(figure.keyframes.keyframes[1]->time, 5.0);
}

// can_paste follows only the shape format. The empty picture that Copy puts beside it does not
// count, and once another program's text replaces the clipboard contents, Paste is still reported
// handled but adds nothing.
TEST_F(edit_commands_test, paste_is_offered_for_the_shape_format_only)
{
    EXPECT_FALSE(can_paste());  // empty clipboard
    select(add_sphere(root(), "a"));
    ASSERT_TRUE(dispatch_command(copy, 0));
    EXPECT_TRUE(can_paste());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));  // an empty picture beside the shapes

    // Another program's text replaces the shapes.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // EmptyClipboard drops both the shape format and the picture. Only the four zeroed bytes of
    // CF_TEXT remain.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    EXPECT_FALSE(can_paste());
    ASSERT_TRUE(dispatch_command(paste, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"a"}));

}

// can_paste also needs an active figure. Once the local figure's block has ended and
// active_figure() is null, Paste is not offered, though the shape format is still on the
// clipboard.
TEST(edit_commands, paste_is_not_offered_without_a_figure)
{
    load_string_table();
    reset_clipboard();
    {
        // This figure lives only in this block. The ASSERT after the block checks that no figure
        // is active once it is gone.
        figure_class figure;
        part_tree_builder tree{&figure};
        copy_shapes_to_clipboard(&figure, shape_list::from_shape(tree.add_sphere(figure.root_part.get(), "a")), false);
        EXPECT_TRUE(can_paste());
    }
    ASSERT_EQ(active_figure(), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(shape_clipboard_format()));
    EXPECT_FALSE(can_paste());
    reset_clipboard();
}
