/*
 * Tests the geometry snapshots that make_geometry_saver takes and restore writes back. For each
 * kind, two identical shapes are made, one is moved and restored and then compared field by field
 * with the untouched one, twice, so one snapshot serves more than one restore. Sentinels and
 * inserts raise an error instead of giving a saver, and a master surface's restore leaves it as it
 * is. A sweep is removed or copied back to match the snapshot. A part whose motion point count has
 * changed raises an error after its transformation and joint points are restored, and a restore
 * that succeeds marks the motion dirty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/insert_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/undo/geometry_saver_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// A turn with a scale and a shift: every field a move reaches changes.
mat4 a_move()
{
    // A rotation about z, an unequal scale and a shift together, so matrices, points and
    // directions all come out different after apply_transform.
    return rotation_matrix(vec3(0, 0, 1), 0.7f) * scaling_matrix(vec3(2, 3, 1)) * translation_matrix(vec3(4, -5, 6));
}

shape_modification_class* new_sweep(int32_t kind, float first)
{
    // Returned raw and handed to sweep.assign by each caller.
    auto* sweep = new shape_modification_class;
    sweep->kind = kind;
    sweep->shape_block[0] = first;
    return sweep;
}

part_class* ball_with_motion(int32_t motion_points)
{
    // Every joint field is set away from its default, so a restore that skipped any one of them
    // shows up in the comparison.
    auto* part = new part_class(nullptr);
    part->transformation = translation_matrix(vec3(1, 2, 3));
    part->joint.set_type(false, joint_ball);
    part->joint.points[0] = vec3(0, 1, 0);
    part->joint.points[1] = vec3(0, 2, 0);
    // Both rotations are unit quaternions, since 0.8*0.8+0.6*0.6=1.
    part->joint.value.rotation = quaternion(0.8f, 0.6f, 0, 0);
    part->joint.rest_value.rotation = quaternion(0.6f, 0, 0.8f, 0);
    for (int32_t i = 0; i < motion_points; ++i) {
        motion_point_class point;
        point.value.rotation = quaternion(0.6f, 0, 0, 0.8f);
        // Each motion point gets a different offset x, so points restored in the wrong order would
        // not match.
        point.value.offset = vec3(float(i), 0, 0);
        part->joint.motion.append_point(point);
    }
    return part;
}

struct kind_case {
    const char* name;
    // Called twice per row: once for the shape that is moved and once for the untouched reference.
    std::function<shape_class*()> make;
    // Compares everything the saver keeps of the two shapes.
    std::function<void(shape_class*, shape_class*)> expect_same;
};

}  // namespace

TEST(geometry_saver, restore_undoes_a_move_for_every_kind)
{
    const kind_case cases[] = {
        {"part", [] { return ball_with_motion(2); },
         [](shape_class* a, shape_class* b) {
             auto* p = static_cast<part_class*>(a);
             auto* q = static_cast<part_class*>(b);
             expect_near(p->transformation, q->transformation);
             expect_near(p->joint.points[0], q->joint.points[0]);
             expect_near(p->joint.points[1], q->joint.points[1]);
             expect_near(p->joint.value.rotation, q->joint.value.rotation);
             expect_near(p->joint.rest_value.rotation, q->joint.rest_value.rotation);
             for (int32_t i = 0; i < 2; ++i) {
                 expect_near(p->joint.motion.points[i].value.rotation, q->joint.motion.points[i].value.rotation);
                 expect_near(p->joint.motion.points[i].value.offset, q->joint.motion.points[i].value.offset);
             }
         }},
        {"light",
         [] {
             auto* light = new light_class(nullptr);
             light->position = vec3(1, 2, 3);
             light->direction = vec3(0, 0, -1);
             return light;
         },
         [](shape_class* a, shape_class* b) {
             expect_near(static_cast<light_class*>(a)->position, static_cast<light_class*>(b)->position);
             expect_near(static_cast<light_class*>(a)->direction, static_cast<light_class*>(b)->direction);
         }},
        {"line",
         [] {
             auto* line = new line_class(nullptr);
             control_point_class point(vec3(1, 0, 0));
             point.handle_kind = 2;
             // The in, out and lateral handles are each at a different place, so a restore that
             // swapped any two of them would fail the check.
             point.in_handle_point = vec3(0, 1, 0);
             point.out_handle_point = vec3(2, -1, 0);
             point.lateral_kind = 1;
             point.lateral_in_handle_point = vec3(1, 0, 1);
             point.lateral_out_handle_point = vec3(1, 0, -1);
             line->control_points.append(point);
             line->control_points.append(control_point_class(vec3(3, 3, 3)));
             line->sweep.assign(new_sweep(1, 5));
             return line;
         },
         [](shape_class* a, shape_class* b) {
             auto& p = static_cast<line_class*>(a)->control_points;
             auto& q = static_cast<line_class*>(b)->control_points;
             for (int32_t i = 0; i < 2; ++i) {
                 expect_near(p[i].anchor_point, q[i].anchor_point);
                 expect_near(p[i].in_handle_point, q[i].in_handle_point);
                 expect_near(p[i].out_handle_point, q[i].out_handle_point);
                 expect_near(p[i].lateral_in_handle_point, q[i].lateral_in_handle_point);
                 expect_near(p[i].lateral_out_handle_point, q[i].lateral_out_handle_point);
             }
             EXPECT_EQ(a->sweep->shape_block[0], b->sweep->shape_block[0]);
         }},
        {"sphere",
         [] {
             auto* sphere = new sphere_class(nullptr);
             sphere->transformation = translation_matrix(vec3(0, 1, 0));
             return sphere;
         },
         [](shape_class* a, shape_class* b) { expect_near(a->transformation, b->transformation); }},
        {"disk",
         [] {
             auto* disk = new disk_class(nullptr);
             disk->transformation = translation_matrix(vec3(0, 0, 2));
             disk->sweep.assign(new_sweep(1, 7));
             return disk;
         },
         [](shape_class* a, shape_class* b) {
             expect_near(a->transformation, b->transformation);
             EXPECT_EQ(a->sweep->shape_block[0], b->sweep->shape_block[0]);
         }},
        {"polygon mesh",
         [] {
             auto* mesh = new polygon_mesh_class(nullptr);
             for (int32_t i = 0; i < 3; ++i)
                 mesh->mesh.add_vertex(mesh_vertex(vec3(float(i), 1, 0), 1.0f));
             return mesh;
         },
         [](shape_class* a, shape_class* b) {
             auto& p = static_cast<polygon_mesh_class*>(a)->mesh.vertices;
             auto& q = static_cast<polygon_mesh_class*>(b)->mesh.vertices;
             for (int32_t i = 0; i < 3; ++i)
                 expect_near(p[i].position, q[i].position);
         }},
    };
    for (const kind_case& row : cases) {
        SCOPED_TRACE(row.name);
        shared_pointer_template<shape_class> shape(row.make());
        shared_pointer_template<shape_class> untouched(row.make());
        // Taken before the move, so restore has the original geometry to write back.
        std::unique_ptr<geometry_saver_class> saver = make_geometry_saver(shape.get());
        shape->apply_transform(a_move());
        saver->restore(shape.get());
        row.expect_same(shape.get(), untouched.get());
        // The snapshot outlives one restore.
        shape->apply_transform(a_move());
        saver->restore(shape.get());
        row.expect_same(shape.get(), untouched.get());
    }
}

TEST(geometry_saver, sentinel_and_insert_have_no_saver)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    shared_pointer_template<shape_class> insert(new insert_class(nullptr));
    // The part's child ring head is a sentinel; both it and an insert raise error 414 "undo" 300
    // instead of getting a saver.
    expect_zolve_error(414, "undo", 300, [&] { make_geometry_saver(part->child_ring_head()); });
    expect_zolve_error(414, "undo", 300, [&] { make_geometry_saver(insert.get()); });
}

TEST(geometry_saver, master_surface_restores_nothing)
{
    shared_pointer_template<shape_class> surface(new master_surface_class(nullptr));
    surface->transformation = translation_matrix(vec3(1, 1, 1));
    auto saver = make_geometry_saver(surface.get());
    surface->transformation = translation_matrix(vec3(9, 9, 9));
    saver->restore(surface.get());
    // The transformation set after the snapshot stays, so this saver writes nothing back.
    expect_near(surface->transformation, translation_matrix(vec3(9, 9, 9)));
}

TEST(geometry_saver, a_sweep_is_taken_away_or_given_back_as_it_was_saved)
{
    for (bool disk : {false, true}) {
        SCOPED_TRACE(disk ? "disk" : "line");
        shared_pointer_template<shape_class> shape(disk ? static_cast<shape_class*>(new disk_class(nullptr))
                                                        : new line_class(nullptr));
        // None at the snapshot: a sweep added later goes.
        auto without = make_geometry_saver(shape.get());
        shape->sweep.assign(new_sweep(2, 3));
        auto with = make_geometry_saver(shape.get());
        without->restore(shape.get());
        EXPECT_FALSE(shape->sweep);

        // One at the snapshot: the shape gets a copy of its own each time, so
        // a later change of the shape's sweep leaves the snapshot alone.
        with->restore(shape.get());
        ASSERT_TRUE(shape->sweep);
        EXPECT_EQ(shape->sweep->kind, 2);
        // Changes only the shape's copy; the next restore gives back 3, so the snapshot's sweep is
        // kept apart from the shape's.
        shape->sweep->shape_block[0] = 99;
        with->restore(shape.get());
        EXPECT_EQ(shape->sweep->shape_block[0], 3);
    }
}

TEST(geometry_saver, a_part_whose_motion_changed_its_count_fails_after_writing_the_rest)
{
    // Runs once with one motion point added and once with one removed, so the saved and current
    // counts differ both ways.
    for (int32_t change : {+1, -1}) {
        SCOPED_TRACE(change);
        shared_pointer_template<part_class> part(ball_with_motion(2));
        auto saver = make_geometry_saver(part.get());
        const mat4 saved = part->transformation;
        const vec3 axis = part->joint.points[1];
        part->apply_transform(a_move());
        if (change > 0)
            part->joint.motion.append_point(motion_point_class());
        else
            part->joint.motion.points.pop_back();
        // Cleared so that the check at the end shows the failing restore did not set it.
        part->joint.motion.dirty = 0;
        // The count mismatch raises error 309, yet the transformation and the joint's axis point
        // are already back to their saved values.
        expect_zolve_error(414, "undo", 309, [&] { saver->restore(part.get()); });
        expect_near(part->transformation, saved);
        expect_near(part->joint.points[1], axis);
        EXPECT_EQ(part->joint.motion.dirty, 0);
    }
}

TEST(geometry_saver, restoring_a_part_marks_its_motion_for_new_interpolation)
{
    shared_pointer_template<part_class> part(ball_with_motion(1));
    auto saver = make_geometry_saver(part.get());
    // Cleared first, so a 1 afterwards can only come from restore.
    part->joint.motion.dirty = 0;
    saver->restore(part.get());
    EXPECT_EQ(part->joint.motion.dirty, 1);
}
