/*
 * Tests point-level editing of shapes inside a figure. The tests cover reading and setting point
 * selections, stepping a cursor between points, handle edits, and moving, turning and scaling
 * selected points in world or view space. They also cover saving and reloading points through a
 * memory stream with error checks, element points of spheres, lights and joints, camera joint
 * keys, surface switching, ball joints, ironing and whole-load restore. The fixture owns a
 * figure_class whose root part holds every shape built through the part_tree_builder helpers, so
 * the shapes are released with the figure. selection_of turns a shape's selection into a string of
 * '0' and '1' for compact comparisons.
 */
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct shape_point_editing_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    // Setting owner makes the add_* helpers create their shapes inside this figure.
    shape_point_editing_test() { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }

    // Builds a selection list from literal bytes, in the form set_point_selection takes.
    static list_template<uint8_t> flags(std::initializer_list<uint8_t> values)
    {
        list_template<uint8_t> out;
        for (uint8_t v : values)
            out.append(v);
        return out;
    }
    static std::string selection_of(const shape_class* shape)
    {
        list_template<uint8_t> out;
        shape->get_point_selection(out);
        std::string text;
        for (int32_t i = 0; i < out.count; ++i)
            text += out[i] ? '1' : '0';
        return text;
    }
};

TEST_F(shape_point_editing_test, a_swept_line_has_one_selectable_point)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->sweep.assign(new shape_modification_class);
    line->sweep->kind = 1;
    // With a sweep, the line reports one selectable point although it has three control points.
    // Setting that single entry sets line_selected for the whole line.
    EXPECT_EQ(line->selectable_point_count(), 1);
    line->set_point_selection(flags({1}));
    EXPECT_EQ(line->line_selected, 1);
    EXPECT_EQ(selection_of(line), "1");
}

TEST_F(shape_point_editing_test, select_all_ignores_the_editable_flag_only_on_lines)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    sphere_class* sphere = add_sphere(root());
    auto* mesh = new polygon_mesh_class(&figure);
    mesh->mesh.add_vertex(mesh_vertex({0, 0, 0}, 1.0f));
    root()->insert_child(mesh, -1);
    // Every shape is made non-editable before select_all_points. Only the line still selects,
    // giving "11" for its two points, while the sphere and the mesh stay at "0".
    for (shape_class* s : {static_cast<shape_class*>(line), static_cast<shape_class*>(sphere),
                           static_cast<shape_class*>(mesh)}) {
        s->editable = 0;
        s->select_all_points(true, false);
    }
    EXPECT_EQ(selection_of(line), "11");
    EXPECT_EQ(line->line_selected, 1);
    EXPECT_EQ(selection_of(sphere), "0");
    EXPECT_EQ(selection_of(mesh), "0");
}

TEST_F(shape_point_editing_test, a_surface_part_hands_each_line_its_own_entries)
{
    part_class* surface = add_part(root());
    surface->part_type = 1;
    line_class* a = add_line(surface, {{0, 0, 0}, {1, 0, 0}});
    line_class* b = add_line(surface, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    line_class* c = add_line(surface, {{0, 2, 0}, {1, 2, 0}});
    b->editable = 0;
    // The seven entries are split in child order: two for a, three for b and two for c. b is not
    // editable, so its three entries are dropped and it stays "000". a takes "10" and c takes
    // "01". Reading the surface back gives the concatenation "10" + "000" + "01".
    surface->set_point_selection(flags({1, 0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(selection_of(a), "10");
    EXPECT_EQ(selection_of(b), "000");
    EXPECT_EQ(selection_of(c), "01");
    EXPECT_EQ(selection_of(surface), "1000001");
}

TEST_F(shape_point_editing_test, the_forward_cursor)
{
    line_class* first = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    line_class* second = add_line(root(), {{0, 1, 0}, {1, 1, 0}});
    shape_class* shape = nullptr;
    int32_t index = -1;
    root()->find_next_selected_point(shape, index);  // nothing selected: the very first point
    EXPECT_EQ(shape, first);
    EXPECT_EQ(index, 0);
    // With point 1 of first selected, the tests expect the next point to be point 0 of second and
    // the previous point to be point 0 of first. last_point gives the final point of the last
    // line, at index 1.
    first->control_points[1].selected = 1;
    shape = nullptr;
    root()->find_next_selected_point(shape, index);
    EXPECT_EQ(shape, second);
    EXPECT_EQ(index, 0);
    shape = nullptr;
    root()->find_previous_selected_point(shape, index);
    EXPECT_EQ(shape, first);
    EXPECT_EQ(index, 0);
    shape = nullptr;
    root()->last_point(shape, index);
    EXPECT_EQ(shape, second);
    EXPECT_EQ(index, 1);
}

TEST_F(shape_point_editing_test, retracting_the_in_handle_when_the_out_handle_sits_on_the_anchor)
{
    line_class* line = add_line(root(), {{1, 1, 1}});
    control_point_class& p = line->control_points[0];
    // The handles are independent and the out handle sits exactly on the anchor. Editing by type 1
    // turns the point into handle_kind_none and pulls the in handle onto the anchor as well.
    p.handle_kind = handle_kind_independent;
    p.in_handle_point = {0, 1, 1};
    p.out_handle_point = {1, 1, 1};
    p.selected = 1;
    line->edit_selected_points_by_type(1);
    EXPECT_EQ(p.handle_kind, handle_kind_none);
    EXPECT_EQ(p.in_handle_point, p.anchor_point);
}

TEST_F(shape_point_editing_test, edit_at_the_mean_gathers_points_at_their_world_centre)
{
    part_class* moved = add_part(root());
    // The scale applies before the translation, so the local x = 1 becomes 2 * 1 + 10 = 12 in
    // world.
    moved->transformation = scaling_matrix({2, 2, 2}) * translation_matrix({10, 0, 0});
    line_class* line = add_line(moved, {{0, 0, 0}, {1, 0, 0}, {5, 5, 5}});
    sphere_class* sphere = add_sphere(root());
    sphere->transformation = translation_matrix({0, 6, 0});
    line->control_points[0].selected = line->control_points[1].selected = 1;
    sphere->point_selected = 1;
    // local_transformation acts as a view offset added to each accumulated point. It does not
    // change stored geometry.
    figure.settings.local_transformation = translation_matrix({0, 0, 1});
    int32_t count = 0;
    vec3 sum{0, 0, 0};
    root()->accumulate_selected_points(count, sum);
    ASSERT_EQ(count, 3);
    // World: (10, 0, 0), (12, 0, 0), (0, 6, 0); view adds (0, 0, 1).
    const vec3 mean = sum * (1.0f / 3.0f);
    // Sum x is 10 + 12 + 0 = 22, and 22 / 3 gives the expected x. y is 6 / 3 = 2, and z is the
    // view offset of 1.
    expect_near(mean, {22.0f / 3.0f, 2, 1}, 1e-4f);
    // Editing at the view-space mean puts the points at world z 0 once the view offset is removed.
    // The unselected third point keeps its local position (5, 5, 5).
    root()->edit_selected_points(mean);
    const mat4 world = shape_world_matrix(line, true);
    for (int32_t i = 0; i < 2; ++i)
        expect_near(transform_point(line->control_points[i].position(), world), {22.0f / 3.0f, 2, 0}, 1e-4f);
    expect_near(sphere->center(), {22.0f / 3.0f, 2, 0}, 1e-4f);
    expect_near(line->control_points[2].position(), {5, 5, 5});
}

TEST_F(shape_point_editing_test, moving_selected_points_in_view_space)
{
    part_class* moved = add_part(root());
    moved->transformation = scaling_matrix({2, 2, 2});
    line_class* line = add_line(moved, {{1, 0, 0}, {2, 0, 0}});
    line->control_points[1].selected = 1;
    // Only point 1 is selected, so point 0 stays where it was.
    line->move_selected_points(translation_matrix({0, 4, 0}), false);
    EXPECT_EQ(line->control_points[0].position(), (vec3{1, 0, 0}));
    expect_near(line->control_points[1].position(), {2, 2, 0});  // 4 in the world is 2 in the part
}

TEST_F(shape_point_editing_test, saved_points_come_back)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->control_points[1].selected = 1;
    memory_stream_class stream;
    // The point saved with the first flag true comes back when loaded with the same flag, undoing
    // the anchor change. With the flag false, the whole list is restored, including the removed
    // point and the count of three.
    line->save_points(stream, true, false);
    line->control_points[1].anchor_point = {9, 9, 9};
    stream.seek(0);
    line->load_points(stream, true, false);
    EXPECT_EQ(line->control_points[1].position(), (vec3{1, 0, 0}));

    memory_stream_class whole;
    line->save_points(whole, false, false);
    line->control_points.remove(0);
    whole.seek(0);
    line->load_points(whole, false, false);
    ASSERT_EQ(line->control_points.count(), 3);
    EXPECT_EQ(line->control_points[0].position(), (vec3{0, 0, 0}));

    // For a sphere, the saved data carries its transformation, so reloading puts the centre back
    // at (1, 2, 3) after the reset to identity.
    sphere_class* sphere = add_sphere(root());
    sphere->transformation = translation_matrix({1, 2, 3});
    memory_stream_class sphere_stream;
    sphere->save_points(sphere_stream, false, false);
    sphere->transformation = mat4_identity;
    sphere_stream.seek(0);
    sphere->load_points(sphere_stream, false, false);
    EXPECT_EQ(sphere->center(), (vec3{1, 2, 3}));
}

TEST_F(shape_point_editing_test, a_bad_terminator_raises_at_its_line_and_a_failed_whole_load_restores)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    memory_stream_class stream;
    // A stream holding only -2 is refused by the load with the first flag true, raising 414 with
    // number 2125.
    stream.write_int(-2);
    stream.seek(0);
    expect_zolve_error(414, "SHAPEOP", 2125, [&] { line->load_points(stream, true, false); });

    memory_stream_class whole;
    line->save_points(whole, false, false);
    // The last four bytes of a whole save hold the terminating int. Writing 5 there makes the load
    // fail after it has read the records.
    whole.seek(whole.length() - 4);
    whole.write_int(5);  // the terminator spoilt
    line->control_points[0].anchor_point = {7, 7, 7};
    whole.seek(0);
    expect_zolve_error(414, "SHAPEOP", 2135, [&] { line->load_points(whole, false, false); });
    // After the failure the line still has two points, and its anchor is the (7, 7, 7) set before
    // the load, not the saved (0, 0, 0). The load therefore restores the state from before it
    // began.
    ASSERT_EQ(line->control_points.count(), 2);
    EXPECT_EQ(line->control_points[0].position(), (vec3{7, 7, 7}));

    struct row {
        shape_class* shape;
        int32_t line;
    };
    sphere_class* sphere = add_sphere(root());
    // A sphere and the root's child_ring_head each refuse a stream holding -3, and each reports
    // its own number.
    const row rows[] = {{sphere, 2545}, {root()->child_ring_head(), 2772}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        memory_stream_class bad;
        bad.write_int(-3);
        bad.seek(0);
        expect_zolve_error(414, "SHAPEOP", r.line, [&] { r.shape->load_points(bad, false, false); });
    }
}

// Records come from plug-ins and saved streams: an index beyond the kind's
// points raises 414 and writes nothing.
TEST_F(shape_point_editing_test, a_loaded_index_outside_the_points_is_refused)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}});
    auto* mesh = new polygon_mesh_class(&figure);
    mesh->mesh.add_vertex(mesh_vertex({0, 0, 0}, 1.0f));
    root()->insert_child(mesh, -1);
    part_class* joint = add_part(root());
    joint->joint.set_type(false, joint_slider);
    struct row {
        shape_class* shape;
        int32_t index;
    };
    // Each index lies beyond its shape's points: the line has points 0 and 1, the mesh has vertex
    // 0 only, and index 1 is refused for the slider joint.
    const row rows[] = {{line, 3}, {mesh, 1}, {joint, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.index);
        memory_stream_class stream;
        stream.write_int(r.index);
        // Forty zero ints pad the stream, so the error cannot come from running out of data.
        for (int i = 0; i < 40; ++i)
            stream.write_int(0);
        stream.seek(0);
        try {
            r.shape->load_points(stream, true, false);
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 414);
            EXPECT_STREQ(error.detail, "Index out of range.");
        }
    }
    // Nothing was written before the refusal, so point 1 keeps (1, 0, 0).
    EXPECT_EQ(line->control_points[1].position(), (vec3{1, 0, 0}));
}

TEST_F(shape_point_editing_test, smoothing_and_unsmoothing_only_the_selected_points)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    line->control_points[1].selected = 1;
    line->control_points[2].selected = 1;
    // Only points 1 and 2 get linked handles. Point 1 lies at 1 between its neighbours at 0 and 2,
    // and its handles sit a third of a unit either side.
    line->smooth_selected_points(true);
    EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_none);
    EXPECT_EQ(line->control_points[3].handle_kind, handle_kind_none);
    const control_point_class& middle = line->control_points[1];
    EXPECT_EQ(middle.handle_kind, handle_kind_linked);
    expect_near(middle.in_handle_point, {2.0f / 3.0f, 0, 0});
    expect_near(middle.out_handle_point, {4.0f / 3.0f, 0, 0});
    line->smooth_selected_points(false);
    for (const control_point_class& p : line->control_points)
        EXPECT_EQ(p.handle_kind, handle_kind_none);
}

TEST_F(shape_point_editing_test, delete_and_restore_selections)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line->control_points[0].selected = 1;
    // The returned array comes from new[], and the caller frees it with delete[].
    uint8_t* saved = line->copy_point_selection();
    line->control_points[0].selected = 0;
    line->restore_point_selection(saved);
    delete[] saved;
    EXPECT_EQ(selection_of(line), "100");
    EXPECT_TRUE(line->has_point_selection());
    // Deleting the selected point 0 leaves two points and no selection.
    line->delete_selected_points();
    EXPECT_EQ(line->control_points.count(), 2);
    EXPECT_FALSE(line->has_point_selection());
}

}  // namespace

#include "foundation/quaternion.h"
#include "scene/camera_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/light_class.h"

namespace {

TEST_F(shape_point_editing_test, element_codes_of_spheres_lights_and_joints)
{
    sphere_class* sphere = add_sphere(root());
    // The sphere's radii are (2, 3, 4) and its centre is (1, 1, 1). Type 5 gives x - 2 = -1, type
    // 6 gives x + 2 = 3, type 8 gives y + 3 = 4 and type 9 gives z - 4 = -3. Type 17 leaves the
    // output untouched.
    sphere->transformation = scaling_matrix({2, 3, 4}) * translation_matrix({1, 1, 1});
    struct row {
        int32_t type;
        vec3 expected;
    };
    const row sphere_rows[] = {{0, {1, 1, 1}}, {5, {-1, 1, 1}}, {6, {3, 1, 1}}, {8, {1, 4, 1}}, {9, {1, 1, -3}}};
    for (const row& r : sphere_rows) {
        SCOPED_TRACE(r.type);
        vec3 out{99, 99, 99};
        sphere->point_by_type(out, 0, r.type);
        expect_near(out, r.expected);
    }
    vec3 untouched{99, 99, 99};
    sphere->point_by_type(untouched, 0, 17);
    EXPECT_EQ(untouched, (vec3{99, 99, 99}));

    auto* light = new light_class(&figure);
    light->position = {0, 0, 1};
    light->intensity = 2;
    root()->insert_child(light, -1);
    // With intensity 2 and the position at (0, 0, 1), types 11, 14 and 16 offset the position by 2
    // along -x, +y and +z.
    const row light_rows[] = {{0, {0, 0, 1}}, {11, {-2, 0, 1}}, {14, {0, 2, 1}}, {16, {0, 0, 3}}};
    for (const row& r : light_rows) {
        SCOPED_TRACE(r.type);
        vec3 out;
        light->point_by_type(out, 0, r.type);
        expect_near(out, r.expected);
    }
    light->spotlight = 1;
    light->direction = {0, -1, 0};
    vec3 tip, side;
    // For a spotlight, the direction (0, -1, 0) scaled by the intensity 2 puts the tip at (0, -2,
    // 1).
    light->point_by_type(tip, 0, 18);
    light->point_by_type(side, 0, 12);
    expect_near(tip, {0, -2, 1});
    expect_near(side, {0.4f, 0, 1});  // handles of a spotlight sit at a fifth

    part_class* joint = add_part(root());
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[0] = {0, 0, 0};
    joint->joint.points[1] = {0, 0, 2};
    vec3 centre, second;
    joint->point_by_type(centre, 0, 0);
    joint->point_by_type(second, 0, 4);
    // Type 0 on a joint gives the midpoint of points 0 and 1, which is (0, 0, 1). Type 4 gives
    // point 1 itself.
    EXPECT_EQ(centre, (vec3{0, 0, 1}));
    EXPECT_EQ(second, (vec3{0, 0, 2}));
}

TEST_F(shape_point_editing_test, turning_and_scaling_a_selected_handle)
{
    line_class* line = add_line(root(), {{0, 0, 0}});
    control_point_class& p = line->control_points[0];
    p.handle_kind = handle_kind_linked;
    p.in_handle_point = {-1, 0, 0};
    p.out_handle_point = {1, 0, 0};
    p.selected = 1;
    quaternion quarter;
    quarter.set_from_matrix(rotation_about_matrix({0, 0, 0}, {0, 0, 1}, 0.5f * 3.1415927f));
    // A quarter turn about z maps the out handle (1, 0, 0) to (0, 1, 0), and the factor 2 then
    // gives (0, 2, 0).
    line->transform_selected_points(false, 2, quarter, 2.0f);
    expect_near(p.out_handle_point, {0, 2, 0}, 1e-5f);  // turned and scaled
    expect_near(p.in_handle_point, {0, -1, 0}, 1e-5f);  // the linked partner only turned

    sphere_class* sphere = add_sphere(root());
    sphere->point_selected = 1;
    // On a unit sphere, type 6 with factor 3 stretches only the x radius.
    sphere->transform_selected_points(false, 6, quaternion(), 3.0f);
    EXPECT_EQ(sphere->radii(), (vec3{3, 1, 1}));
}

TEST_F(shape_point_editing_test, a_selected_camera_joint_keys_its_value_at_the_current_time)
{
    part_class* camera_part = add_part(root());
    camera_part->make_camera_joint();
    camera_part->joint.selected = 1;
    figure.settings.current_frame = 12.0f;
    // The key is placed at current_frame 12. Calling again at the same time replaces the point, so
    // the count stays 1.
    root()->update_camera_joint(true);
    ASSERT_EQ(camera_part->joint.motion.count(), 1);
    const keyframe_class* key = camera_part->joint.motion.points[0].keyframe;
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->time, 12.0);
    EXPECT_EQ(key->selected, 1);
    root()->update_camera_joint(true);  // the same time: the point is replaced
    EXPECT_EQ(camera_part->joint.motion.count(), 1);
}

TEST_F(shape_point_editing_test, switching_a_surface_from_its_line)
{
    part_class* surface = add_part(root());
    surface->part_type = 1;
    add_line(surface, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line_class* second = add_line(surface, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    second->control_points[2].selected = 1;
    figure.selection.assign_single(second);
    // A line that is not inside a surface part returns nullptr.
    EXPECT_EQ(add_line(root(), {})->switch_surface_keeping_selection(), nullptr);
    // After the switch, the surface holds three lines, one for each point position of the former
    // rows. The figure's selection moves to the line for the selected point's column.
    EXPECT_EQ(second->switch_surface_keeping_selection(), surface);
    std::vector<shape_class*> lines = children_of(surface);
    ASSERT_EQ(lines.size(), 3u);
    auto* chosen = static_cast<line_class*>(lines[2]);  // column 2, point of row 1
    EXPECT_EQ(figure.first_selected(), chosen);
    EXPECT_EQ(selection_of(chosen), "01");
}

}  // namespace

#include "scene/motion_point_class.h"

namespace {

TEST_F(shape_point_editing_test, moving_a_ball_joint_or_its_selected_keys)
{
    part_class* ball = add_part(root());
    ball->joint.set_type(false, joint_ball);
    ball->joint.points[0] = {1, 0, 0};
    ball->joint.value.offset = {0, 1, 0};
    sphere_class* child = add_sphere(ball);
    child->transformation = translation_matrix({2, 0, 0});
    // The ball joint's offset (0, 1, 0) shifts the child, so its local translation (2, 0, 0)
    // appears at (2, 1, 0) in world.
    const vec3 seen = transform_point(child->transformation.translation_row(), shape_world_matrix(child, true));
    expect_near(seen, {2, 1, 0});
    ball->joint.selected = 1;
    // The selected joint moves by 3 on z. Its point 0 follows, and the child's world position
    // stays where it was, as checked below.
    ball->move_selected_points(translation_matrix({0, 0, 3}), false);
    EXPECT_EQ(ball->joint.points[0], (vec3{1, 0, 3}));
    EXPECT_EQ(ball->joint.value.offset, (vec3{0, 1, 0}));  // a direction: no translation
    expect_near(transform_point(child->transformation.translation_row(), shape_world_matrix(child, true)), seen,
                1e-4f);

    ball->joint.selected = 0;
    auto* key = new keyframe_class(5.0, ball, true);
    figure.keyframes.append(key);
    motion_point_class point;
    point.init_from_joint_value(ball->joint.value, key, false);
    ball->joint.motion.insert_sorted(point);
    // With the joint deselected, the move goes to the motion point's offset, which gains z 3. The
    // joint point keeps its earlier (1, 0, 3).
    ball->move_selected_points(translation_matrix({0, 0, 3}), false);
    EXPECT_EQ(ball->joint.motion.points[0].value.offset, (vec3{0, 1, 3}));
    EXPECT_EQ(ball->joint.points[0], (vec3{1, 0, 3}));
}

}  // namespace

namespace {

TEST_F(shape_point_editing_test, ironing_selected_points_of_a_closed_line_wraps_around)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line->control_points.set_closed(true);
    line->control_points[0].selected = 1;
    // On a closed line, point 0's neighbours are the last point (2, 2, 0) and point 1 (2, 0, 0).
    // Its handles lie halfway toward each of them, and point 1 is left unchanged.
    root()->iron_selected_points();
    const control_point_class& p = line->control_points[0];
    EXPECT_EQ(p.handle_kind, handle_kind_linked);
    EXPECT_EQ(p.in_handle_point, (vec3{1, 1, 0}));
    EXPECT_EQ(p.out_handle_point, (vec3{1, 0, 0}));
    EXPECT_EQ(p.position(), (vec3{1, 0.5f, 0}));  // the middle of its handles
    EXPECT_EQ(line->control_points[1].handle_kind, handle_kind_none);
}

}  // namespace

namespace {

TEST_F(shape_point_editing_test, a_failed_whole_mesh_load_restores_the_vertices)
{
    auto* mesh = new polygon_mesh_class(&figure);
    mesh->mesh.add_vertex(mesh_vertex({1, 2, 3}, 1.0f));
    root()->insert_child(mesh, -1);
    memory_stream_class stream;
    mesh->save_points(stream, false, false);
    stream.seek(stream.length() - 4);
    stream.write_int(0);  // the terminator spoilt
    // The vertex is changed after saving, so finding (7, 7, 7) after the failed load shows the
    // load put back the state from before it began.
    mesh->mesh.vertices[0].position = {7, 7, 7};
    stream.seek(0);
    expect_zolve_error(414, "SHAPEOP", 2402, [&] { mesh->load_points(stream, false, false); });
    EXPECT_EQ(mesh->mesh.vertices[0].position, (vec3{7, 7, 7}));
}

}  // namespace
