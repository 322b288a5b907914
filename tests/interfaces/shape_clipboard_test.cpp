// Shapes through the clipboard: a shape's copy and paste reach the shell's
// clipboard, which keeps the shapes' place relative to the 3-D cursor.

#include "shell/shape_clipboard.h"

#include <gtest/gtest.h>

#include <string>

#include "compat/clipboard/clipboard.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/shape_list.h"
#include "scene/world_matrices.h"
#include "support/box_capture.h"
#include "support/model_seams_environment.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

namespace {

// SetUp loads the string table for the message checked below and empties the clipboard, as
// TearDown does too, so no test sees another's data; owner makes the add_ helpers build into this
// figure.
struct shape_clipboard_test : box_capture, part_tree_builder {
    figure_class figure;
    void SetUp() override
    {
        box_capture::SetUp();
        load_string_table();
        reset_clipboard();
        owner = &figure;
    }
    void TearDown() override
    {
        reset_clipboard();
        box_capture::TearDown();
    }
    part_class* root() { return figure.root_part.get(); }
    // Carries the origin through the shape's transformation and its view matrix, giving where the
    // shape sits.
    static vec3 place_of(const shape_class* shape)
    {
        return transform_point(vec3(0, 0, 0), shape->transformation * shape_view_matrix(shape));
    }
};

}  // namespace

TEST_F(shape_clipboard_test, copied_shapes_paste_at_the_same_offset_from_the_moved_cursor)
{
    sphere_class* one = add_sphere(root(), "one");
    sphere_class* two = add_sphere(root(), "two");
    two->transformation = translation_matrix(vec3(0, 4, 0));
    // One at the origin, two 4 up in y, the cursor at (1, 1, 1).
    figure.cursor.position = vec3(1, 1, 1);
    shape_list both;
    both.append(one);
    both.append(two);
    copy_shapes_to_clipboard(both);  // a shape's copy, through the model's seam
    EXPECT_TRUE(IsClipboardFormatAvailable(shape_clipboard_format()));

    // The cursor moves 10 in x, and the pasted shapes keep their offset from it: (0, 0, 0) becomes
    // (10, 0, 0) and (0, 4, 0) becomes (10, 4, 0).
    figure.cursor.position = vec3(11, 1, 1);
    paste_shapes_from_clipboard(two);
    ASSERT_EQ(figure.selection.count, 2);
    EXPECT_STREQ(figure.selection[0]->name.c_str(), "one");
    EXPECT_EQ(figure.selection[0]->previous_sibling(), two);  // inserted after the relative shape
    EXPECT_EQ(place_of(figure.selection[0]), vec3(10, 0, 0));
    EXPECT_EQ(place_of(figure.selection[1]), vec3(10, 4, 0));
    EXPECT_TRUE(figure.undo_manager.can_undo());
}

TEST_F(shape_clipboard_test, the_master_surface_part_is_never_copied)
{
    part_class* masters = add_part(root(), "masters");
    masters->master_surface = 1;
    const shape_list list = shape_list::from_shape(masters);
    try {
        // Without the message flag the refusal is thrown as error 98; with it, the call returns
        // false and shows the message.
        copy_shapes_to_clipboard(&figure, list, false);
        ADD_FAILURE() << "copied";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 98);
    }
    EXPECT_FALSE(copy_shapes_to_clipboard(&figure, list, true));
    EXPECT_EQ(sink().last_text(), "You cannot copy or cut master surface.");
    // Neither attempt put shapes on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(shape_clipboard_format()));
}

TEST_F(shape_clipboard_test, a_stream_without_shapes_selects_the_root_and_no_format_pastes_nothing)
{
    sphere_class* ball = add_sphere(root(), "ball");
    figure.selection = shape_list::from_shape(ball);
    // Nothing was copied, so pasting leaves the selection on the ball.
    paste_shapes_from_clipboard(&figure, root());
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], ball);

    // A copy of no shapes still puts the format on the clipboard, and pasting it selects the root.
    copy_shapes_to_clipboard(&figure, shape_list(), false);
    paste_shapes_from_clipboard(&figure, root());
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], root());
}

TEST_F(shape_clipboard_test, copy_and_cut_are_recorded_once_each_after_the_cursor)
{
    script_capture capture;
    const int32_t mode_before = script_mode;
    sphere_class* ball = add_sphere(root(), "ball");
    figure.selection = shape_list::from_shape(ball);
    EXPECT_TRUE(copy_shapes_to_clipboard(&figure, figure.selection, true));
    EXPECT_TRUE(cut_shapes_to_clipboard(&figure, true));
    // Each copy and cut is recorded once, each after a cursor move.
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"move_cursor", "copy", "move_cursor", "cut"}));
    EXPECT_TRUE(children_of(root()).empty());
    // Recording leaves script_mode as it found it.
    EXPECT_EQ(script_mode, mode_before);
}
