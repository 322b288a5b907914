/*
 * Checks the undo manager's transformation actions: moves of the selection or of one shape, part
 * offsets and sweep records. move_test builds a small tree and installs note_transform on the
 * refresh hook, so a test can see the command and shape count the refresh after undo got; TearDown
 * takes it away. move() does as the move tools do and orders its steps the same way. Tests cover
 * undo from stored matrices against undo by the inverse, a path now holding another kind of shape,
 * and copies kept of sweep records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/undo/action_copy_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/line_through.h"
#include "support/math_test_support.h"
#include "support/motion_test_support.h"

namespace {

// Last command and shape count passed to the refresh hook; global because the hook is a plain
// function, and reset in SetUp.
struct transform_seen {
    int32_t command = 0;
    int32_t count = 0;
};
transform_seen seen;

void note_transform(figure_class*, int32_t command, const shape_list& shapes)
{
    seen.command = command;
    seen.count = shapes.count;
}

// Root: a, b (spheres), p (a part holding the sphere c).
struct move_test : motion_test {
    undo_manager_class& undo = figure.undo_manager;
    sphere_class* a = nullptr;
    sphere_class* b = nullptr;
    part_class* p = nullptr;

    void SetUp() override
    {
        motion_test::SetUp();
        a = add_sphere(root(), "a");
        b = add_sphere(root(), "b");
        p = add_part(root(), "p");
        add_sphere(p, "c");
        a->transformation = translation_matrix(vec3(1, 2, 3));
        // b is rotated and translated so its matrix is not trivial to invert.
        b->transformation = rotation_matrix(vec3(0, 1, 0), 0.4f) * translation_matrix(vec3(-2, 0, 5));
        p->transformation = uniform_scaling_matrix(2.0f);
        seen = {};
        refresh_after_transform_hook.install(note_transform);
    }
    void TearDown() override
    {
        refresh_after_transform_hook.install(nullptr);
        motion_test::TearDown();
    }

    // What the move tools do: the selection saved, the move recorded, then applied.
    void move(std::initializer_list<shape_class*> shapes, const mat4& matrix)
    {
        // Saved before the selection changes, so the step records the selection from before the
        // move.
        undo.saved_selection = figure.selection;
        figure.selection.clear();
        for (shape_class* shape : shapes)
            figure.selection.append(shape);
        undo.start_new_step(true).record_move(matrix);
        figure.selection.transform(matrix, frame_world);
    }
};

// Exact byte comparison with no tolerance, for cases where undo must give back the very same
// matrix.
bool same_bits(const mat4& x, const mat4& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

TEST_F(move_test, undo_restores_the_shapes_and_the_selection_from_before_and_redo_moves_again)
{
    figure.selection.assign_single(p);
    const mat4 a0 = a->transformation, b0 = b->transformation;
    const mat4 m = rotation_matrix(vec3(0, 0, 1), 0.9f) * translation_matrix(vec3(3, -1, 2));
    // Only a and b are moved while p was selected; undo restores both matrices and the selection
    // p.
    move({a, b}, m);
    const mat4 a1 = a->transformation, b1 = b->transformation;

    undo.undo();
    expect_near(a->transformation, a0);
    expect_near(b->transformation, b0);
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], p);
    EXPECT_EQ(seen.command, 40045);
    EXPECT_EQ(seen.count, 2);

    undo.redo();
    expect_near(a->transformation, a1);
    expect_near(b->transformation, b1);
    EXPECT_EQ(figure.selection[0], p);
}

TEST_F(move_test, a_flattening_move_is_undone_from_the_savers_and_any_other_by_the_inverse)
{
    struct row {
        float z;
        bool from_savers;
    };
    // z of 0 and 0.00015 are undone from the saved matrices, 0.0003 and 0.5 by the inverse, so the
    // flattening limit lies between 0.00015 and 0.0003.
    for (const row& r : {row{0.0f, true}, row{0.00015f, true}, row{0.0003f, false}, row{0.5f, false}}) {
        SCOPED_TRACE(r.z);
        const mat4 before = a->transformation;
        figure.selection.assign_single(a);
        move({a}, scaling_matrix(vec3(1, 1, r.z)));
        // A change after the move: the inverse keeps it, the savers do not.
        transform_shape(a, translation_matrix(vec3(7, 0, 0)), frame_world);
        const mat4 moved = a->transformation;
        undo.undo();
        if (r.from_savers) {
            EXPECT_TRUE(same_bits(a->transformation, before));
        }
        else
            expect_near(a->transformation, moved * scaling_matrix(vec3(1, 1, 1 / r.z)), 1e-3f);
        // Resets a so each row starts from the same matrix.
        a->transformation = before;
    }
}

TEST_F(move_test, a_saver_is_not_written_into_another_kind_of_shape_at_its_path)
{
    figure.selection.assign_single(a);
    // A scale of 0 in x flattens a, so this move is undone from the saved matrices.
    move({a}, scaling_matrix(vec3(0, 1, 1)));
    // The sphere at the path gave way to a line (the tree changed under the history).
    figure.selection.clear();
    a->unlink();
    line_class* line = line_through({vec3(0, 0, 0), vec3(1, 0, 0)}, false, &figure);
    // The line takes index 0, the path a had, before undo runs.
    root()->insert_child(line, 0);
    const mat4 kept = line->transformation;
    undo.undo();
    EXPECT_TRUE(same_bits(line->transformation, kept));
    EXPECT_EQ(line->kind(), shape_kind_line);
}

TEST_F(move_test, a_move_of_one_shape_leaves_the_selection_out)
{
    figure.selection.assign_single(b);
    undo.saved_selection = figure.selection;
    const mat4 m = translation_matrix(vec3(0, 4, 0));
    // Records the move of a alone; b is selected but not part of the step.
    undo.start_new_step(true).record_move_shape(m, a);
    transform_shape(a, m, frame_world);
    const mat4 b0 = b->transformation;
    undo.undo();
    expect_near(a->transformation, translation_matrix(vec3(1, 2, 3)));
    EXPECT_TRUE(same_bits(b->transformation, b0));
    // The refresh after undo reaches only the one moved shape.
    EXPECT_EQ(seen.count, 1);
}

TEST_F(move_test, the_offset_goes_back_and_forth_between_its_two_values)
{
    p->joint.offset = vec3(1, 2, 3);
    const vec3 previous = p->joint.offset;
    p->joint.offset = vec3(4, 5, 6);
    // Recorded after the offset has changed, with the previous value passed in.
    undo.start_new_step(true).record_offset(p, previous);
    undo.undo();
    expect_near(p->joint.offset, vec3(1, 2, 3));
    undo.redo();
    expect_near(p->joint.offset, vec3(4, 5, 6));
}

TEST_F(move_test, a_sweep_change_swaps_copies_and_a_shape_without_one_loses_it)
{
    line_class* line = add_line(root(), {vec3(0, 0, 0), vec3(1, 0, 0)});
    struct row {
        int32_t before;  // 0: none
        int32_t after;
    };
    for (const row& r : {row{0, 1}, row{1, 2}, row{2, 0}}) {
        // Traces as 1, 12 and 20 for the rows none to 1, 1 to 2 and 2 to none.
        SCOPED_TRACE(r.before * 10 + r.after);
        line->sweep.release();
        shared_pointer_template<shape_modification_class> old;
        if (r.before != 0) {
            line->sweep.assign(new shape_modification_class);
            line->sweep->kind = r.before;
            line->sweep->shape_block[0] = 10.0f + r.before;
            // old holds a copy of the record as it was before the change.
            old.assign(new shape_modification_class(*line->sweep));
        }
        if (r.after != 0) {
            if (!line->sweep)
                line->sweep.assign(new shape_modification_class);
            line->sweep->kind = r.after;
            line->sweep->shape_block[0] = 10.0f + r.after;
        } else {
            line->sweep.release();
        }
        // The line already has its new state; old gives the state to go back to, null for none.
        undo.start_new_step(true).record_solid(old.get(), line);
        // The action keeps copies: a later change of the records reaches none of them.
        if (old)
            old->kind = 7;
        undo.undo();
        // Undo to no sweep must leave none at all, not an empty record.
        if (r.before == 0) {
            EXPECT_EQ(line->sweep.get(), nullptr);
        } else {
            ASSERT_NE(line->sweep.get(), nullptr);
            EXPECT_EQ(line->sweep->kind, r.before);
            EXPECT_EQ(line->sweep->shape_block[0], 10.0f + r.before);
        }
        undo.redo();
        if (r.after == 0) {
            EXPECT_EQ(line->sweep.get(), nullptr);
        } else {
            ASSERT_NE(line->sweep.get(), nullptr);
            EXPECT_EQ(line->sweep->kind, r.after);
            EXPECT_EQ(line->sweep->shape_block[0], 10.0f + r.after);
        }
    }
}

}  // namespace
