// The scene interface over a figure and its creation session: where created
// shapes go, what one session's undo step takes back, and what is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "foundation/lock_guard.h"
#include "interfaces/interface_factories.h"
#include "interfaces/fog_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// Each test gets a scene interface over the fixture's figure. steps counts the figure's undo
// steps, so a test can see how many a session adds.
struct scene_session : interface_test {
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    int32_t steps() const { return figure.undo_manager.step_count(); }
};

// Used where a shape's position does not matter.
const vec3 origin{0, 0, 0};

}  // namespace

TEST_F(scene_session, interfaces_over_one_figure_are_the_same_object_and_a_closed_figure_refuses)
{
    // Two interfaces over one figure compare as the same object, and interfaces over different
    // figures do not. Passing a root interface throws std::bad_cast rather than returning false.
    interface_pointer_template<scene_interface> again(make_scene_interface(&figure));
    EXPECT_TRUE(scene->is_same_object(again.get()));

    auto* other_figure = new figure_class;
    interface_pointer_template<scene_interface> other(make_scene_interface(other_figure));
    EXPECT_FALSE(scene->is_same_object(other.get()));

    interface_pointer_template<zolve_interface> root(new zolve_interface);
    root->AddRef();
    EXPECT_THROW(scene->is_same_object(root.get()), std::bad_cast);

    // Kept past its figure, the interface answers 414 instead of reaching it.
    delete other_figure;
    // After its figure is deleted, the interface raises 414 from sceneinterface on each call, and
    // figure() reports null.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { other->begin_creating(); });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { other->get_root_part(); });
    EXPECT_EQ(other->figure(), nullptr);
}

TEST_F(scene_session, a_second_begin_is_refused_and_leaves_the_first_session_open)
{
    scene->begin_creating();
    // An open session always has an insertion point. A second begin of either kind raises 414 with
    // the detail text shown and leaves that point in place.
    shape_class* point = scene->get_insertion_point();
    ASSERT_NE(point, nullptr);
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->begin_creating(); });
    try {
        scene->begin_creating_as_last_child();
    } catch (const zolve_error& error) {
        ASSERT_NE(error.detail, nullptr);
        EXPECT_STREQ(error.detail, "begin_creating has been called twice.");
    }
    EXPECT_EQ(scene->get_insertion_point(), point);
    // Another interface over the figure sees the same session and closes it.
    interface_pointer_template<scene_interface> other(make_scene_interface(&figure));
    // The session belongs to the figure, not to the interface. A second interface ends it, the
    // first then sees no insertion point, and a further end raises 414.
    other->end_creating();
    EXPECT_EQ(scene->get_insertion_point(), nullptr);
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->end_creating(); });
}

TEST_F(scene_session, one_session_is_one_undo_step_that_takes_back_every_shape_it_made)
{
    // Three shapes made in one session add exactly one undo step. The last shape made, "d", ends
    // up selected.
    const int32_t before = steps();
    scene->begin_creating();
    shape_class* a = scene->create_sphere("a", vec3{1, 2, 3}, 5.0f);
    scene->create_sphere("b", origin, 1.0f);
    scene->create_disk("d", origin, 2.0f, 1);
    scene->end_creating();

    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(steps(), before + 1);
    mat4 m;
    static_cast<sphere_class*>(a)->get_matrix(m);
    // For a sphere at (1,2,3) with radius 5, the matrix holds 5 on the diagonal and the position
    // in its last row.
    const float expected[4][4] = {{5, 0, 0, 0}, {0, 5, 0, 0}, {0, 0, 5, 0}, {1, 2, 3, 1}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(m.m[row][column], expected[row][column]) << row << "," << column;
    EXPECT_EQ(figure.first_selected()->name, "d");

    // One undo takes all three shapes away, and redo brings them back in the same order.
    figure.undo_manager.undo();
    EXPECT_TRUE(names(root()).empty());
    figure.undo_manager.redo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(scene_session, undo_takes_back_the_shapes_made_whatever_order_the_session_linked_them_in)
{
    shape_class* old = add_sphere(root(), "old");
    add_sphere(root(), "t1");
    add_sphere(root(), "t2");
    // With old selected, first is linked straight after old, ahead of t1 and t2.
    select(old);
    scene->begin_creating();
    shape_class* first = scene->create_sphere("first", origin, 1.0f);
    // Back before the first: the next shapes come earlier in the tree.
    interface_pointer_template<shape_interface> old_interface(get_shape_interface(old));
    // Moving the point back to old puts light after old, and spot after light, so both come before
    // first.
    scene->set_insertion_point(old_interface.get());
    scene->create_point_light("light", origin, 1.0f);
    scene->create_spotlight("spot", origin, vec3{0, 0, 10}, 2.0f);
    scene->end_creating();
    const std::vector<std::string> made{"old", "light", "spot", "first", "t1", "t2"};
    ASSERT_EQ(names(root()), made);
    // The third child is spot; is_spotlight tells it apart from the point light.
    EXPECT_TRUE(static_cast<light_class*>(root()->child_at(2))->is_spotlight());
    EXPECT_EQ(first->previous_sibling()->name, "spot");

    // The undo removes exactly the three new shapes even though they were not linked in creation
    // order.
    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"old", "t1", "t2"}));
    figure.undo_manager.redo();
    EXPECT_EQ(names(root()), made);
}

TEST_F(scene_session, parts_take_the_shapes_until_their_end_and_are_recorded_once_with_them)
{
    scene->begin_creating();
    // Shapes made after begin_part go into the part until end_part. After that, shapes follow the
    // part at its own level.
    shape_class* part = scene->begin_part("p");
    scene->create_sphere("in", origin, 1.0f);
    scene->end_part();
    scene->create_sphere("after", origin, 1.0f);
    scene->end_creating();
    ASSERT_EQ(names(root()), (std::vector<std::string>{"p", "after"}));
    EXPECT_EQ(names(part), (std::vector<std::string>{"in"}));
    // The session's step holds two actions, one for the part, which carries "in" with it, and one
    // for "after".
    ASSERT_EQ(figure.undo_manager.steps.last().actions.count, 2);

    figure.undo_manager.undo();
    EXPECT_TRUE(names(root()).empty());
    figure.undo_manager.redo();
    ASSERT_EQ(names(root()), (std::vector<std::string>{"p", "after"}));
    EXPECT_EQ(names(root()->first_child()), (std::vector<std::string>{"in"}));
}

TEST_F(scene_session, the_selection_decides_where_the_shapes_go)
{
    part_class* empty = add_part(root(), "empty");
    sphere_class* s = add_sphere(root(), "s");
    part_class* full = add_part(root(), "full");
    sphere_class* f = add_sphere(full, "f");
    make_master_surface(&figure, nullptr, false, rgb(1, 1, 1), 0, false, "m");
    part_class* holder = find_master_surface_part(&figure, nullptr);
    ASSERT_NE(holder, nullptr);

    // Each row gives the selected shape, the kind of begin, and the expected previous sibling of
    // the new shape. The new shape goes inside an empty part, after its ring head. Otherwise it
    // follows the selected shape. With as_last_child, a part with children takes it after its last
    // child, f. A selection inside the master-surface holder places it after the holder, outside
    // it.
    struct row {
        const char* what;
        shape_class* selected;
        bool as_last_child;
        shape_class* before;  // the new shape's previous sibling; null: the root's last child
    } rows[] = {
        {"an empty part", empty, false, empty->child_ring_head()},
        {"a shape", s, false, s},
        {"a part with children", full, false, full},
        {"a part with children, as last child", full, true, f},
        {"a shape, as last child", f, true, f},
        {"the root part", root(), false, nullptr},
        {"a shape in the master-surface part", holder->first_child(), false, holder},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        select(r.selected);
        // The root's children form a ring with a head, so the last child is the head's previous
        // sibling. It is read before the new sphere is made.
        shape_class* before = r.before ? r.before : root()->child_ring_head()->previous_sibling();
        if (r.as_last_child)
            scene->begin_creating_as_last_child();
        else
            scene->begin_creating();
        shape_class* made = scene->create_sphere("new", origin, 1.0f);
        scene->end_creating();
        EXPECT_EQ(made->previous_sibling(), before);
        // Unlinking the sphere returns the tree to the same state for the next row.
        made->unlink();
    }
}

TEST_F(scene_session, with_nothing_selected_the_shapes_are_appended_to_the_root_part)
{
    add_sphere(root(), "s");
    figure.selection.clear();
    for (bool as_last_child : {false, true}) {
        SCOPED_TRACE(as_last_child);
        if (as_last_child)
            scene->begin_creating_as_last_child();
        else
            scene->begin_creating();
        scene->create_sphere("new", origin, 1.0f);
        scene->end_creating();
        // With nothing selected, both kinds of begin append to the end of the root part.
        EXPECT_EQ(root()->child_ring_head()->previous_sibling()->name, "new");
        // Cleared again because the sphere just made became selected.
        figure.selection.clear();
    }
}

TEST_F(scene_session, a_given_insertion_point_does_not_select_and_must_lie_in_the_tree)
{
    sphere_class* s = add_sphere(root(), "s");
    part_class* surface = add_part(root(), "surface");
    // Setting part_type to 1 makes this the surface part that the insertion below leaves.
    surface->part_type = 1;
    shape_class* inside = add_sphere(surface, "inside");
    select(s);

    scene->begin_creating_at(inside);
    scene->create_sphere("new", origin, 1.0f);
    scene->end_creating();
    // Linked after the surface part, which the sphere leaves; s stays selected.
    EXPECT_EQ(names(root()), (std::vector<std::string>{"s", "surface", "new"}));
    EXPECT_EQ(figure.first_selected(), s);

    figure_class other_figure;
    sphere_class* foreign = new sphere_class(&other_figure);
    other_figure.root_part->insert_child(foreign, -1);
    interface_pointer_template<shape_interface> foreign_interface(get_shape_interface(foreign));
    interface_pointer_template<shape_interface> root_interface(get_shape_interface(root()));
    // The refused cases are null, a shape of another figure, the root's ring head, and the root
    // itself. Each raises 414 and opens no session, so the insertion point stays null.
    for (shape_class* refused :
         {static_cast<shape_class*>(nullptr), static_cast<shape_class*>(foreign),
          static_cast<shape_class*>(root()->child_ring_head()), static_cast<shape_class*>(root())}) {
        SCOPED_TRACE(refused ? refused->kind() : -1);
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->begin_creating_at(refused); });
        EXPECT_EQ(scene->get_insertion_point(), nullptr);
    }
    scene->begin_creating();
    // With a session open, set_insertion_point refuses null, a foreign shape and the root. Each
    // refusal keeps the session and its point.
    for (shape_interface* refused :
         {static_cast<shape_interface*>(nullptr), foreign_interface.get(), root_interface.get()})
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->set_insertion_point(refused); });
    EXPECT_NE(scene->get_insertion_point(), nullptr);
    scene->end_creating();
}

TEST_F(scene_session, an_end_part_too_many_is_refused_and_changes_nothing)
{
    scene->begin_creating();
    scene->begin_part("p");
    scene->end_part();
    shape_class* point = scene->get_insertion_point();
    // No part is left open, so the extra end_part raises 414. The sphere made next then lands at
    // root level after p.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->end_part(); });
    EXPECT_EQ(scene->get_insertion_point(), point);
    scene->create_sphere("next", origin, 1.0f);
    scene->end_creating();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"p", "next"}));
}

TEST_F(scene_session, joints_need_a_session_and_take_their_kind_and_points)
{
    // Outside a session, joint begins and ends raise 414 and create nothing.
    expect_zolve_error_in(414, "source/sceneinterface", [&] {
        scene->begin_scale_joint(origin, vec3{0, 1, 0}, "scale");
    });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->begin_surface_part("surface"); });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->end_rotator_joint(); });
    EXPECT_TRUE(names(root()).empty());

    scene->begin_creating();
    // The rows are built in order inside the session, so each joint nests in the one before.
    // Uniscale and ball keep their size in the x of the second point, for example (7,0,0). Light,
    // path, morph and custom joints have no points to check.
    struct row {
        int32_t kind;
        shape_class* part;
        vec3 first, second;
    } rows[] = {
        {10, scene->begin_rotator_joint(vec3{1, 0, 0}, vec3{2, 0, 0}, "rotator"), {1, 0, 0}, {2, 0, 0}},
        {2, scene->begin_slider_joint(vec3{0, 1, 0}, vec3{0, 2, 0}, "slider"), {0, 1, 0}, {0, 2, 0}},
        {3, scene->begin_scale_joint(vec3{0, 0, 1}, vec3{0, 0, 2}, "scale"), {0, 0, 1}, {0, 0, 2}},
        {4, scene->begin_uniscale_joint(vec3{1, 1, 1}, 7.0f, "uniscale"), {1, 1, 1}, {7, 0, 0}},
        {12, scene->begin_ball_joint(vec3{2, 2, 2}, 8.0f, "ball"), {2, 2, 2}, {8, 0, 0}},
        {5, scene->begin_light_joint("light"), {}, {}},
        {6, scene->begin_path_joint("path"), {}, {}},
        {9, scene->begin_morph_joint("morph"), {}, {}},
        {11, scene->begin_custom_joint("custom"), {}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        const part_class* part = as_part(r.part);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->joint.type, r.kind);
        if (r.kind != 5 && r.kind != 6 && r.kind != 9 && r.kind != 11) {
            EXPECT_EQ(part->joint.points[0], r.first);
            EXPECT_EQ(part->joint.points[1], r.second);
        }
    }
    // Each begin went one level down; the ends in any order of kinds come back up.
    scene->end_custom_joint();
    scene->end_morph_joint();
    scene->end_path_joint();
    scene->end_light_joint();
    scene->end_ball_joint();
    scene->end_uniscale_joint();
    scene->end_scale_joint();
    scene->end_slider_joint();
    scene->end_rotator_joint();
    // After the nine ends, the session stands at the outermost joint, the rotator, which is also
    // selected. That is why the camera begun next follows it at root level.
    EXPECT_EQ(scene->get_insertion_point(), rows[0].part);
    EXPECT_EQ(figure.first_selected(), rows[0].part);

    auto* camera = as_part(scene->begin_camera_joint(vec3{0, 100, -500}, vec3{0, 100, 0}, "camera"));
    scene->end_camera_joint();
    scene->end_creating();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->joint.type, 13);
    // The target minus the eye is (0,0,500), so the view vector should point along +z with x and y
    // near 0.
    EXPECT_EQ(camera->camera.eye_point(), (vec3{0, 100, -500}));
    const vec3 view = camera->camera.view_vector();
    EXPECT_NEAR(view.x, 0.0f, 1e-4f);
    EXPECT_NEAR(view.y, 0.0f, 1e-4f);
    EXPECT_GT(view.z, 0.0f);
    EXPECT_TRUE(camera->camera.show_volume && camera->camera.show_sight && camera->camera.show_path);
    EXPECT_EQ(names(root()), (std::vector<std::string>{"rotator", "camera"}));
}

TEST_F(scene_session, an_automatic_session_undoes_each_shape_on_its_own)
{
    // Without begin_creating, each create forms its own session. No insertion point remains
    // afterwards, the last shape is selected, and the shapes are undone one at a time from the
    // last.
    scene->create_sphere("a", origin, 1.0f);
    scene->create_disk("d", origin, 1.0f, 0);
    scene->create_point_light("l", origin, 1.0f);
    EXPECT_EQ(scene->get_insertion_point(), nullptr);
    EXPECT_EQ(figure.first_selected()->name, "l");
    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "d"}));
    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a"}));
    figure.undo_manager.undo();
    EXPECT_TRUE(names(root()).empty());
}

TEST_F(scene_session, one_undo_of_a_session_restores_the_selection_before_it_exactly)
{
    // The spheres go between the two selected shapes, so the second one's
    // place in the ring moves with each sphere undone.
    shape_class* a = add_sphere(root(), "a");
    shape_class* b = add_sphere(root(), "b");
    figure.selection = shape_list::from_shape(a);
    figure.selection.append(b);
    scene->begin_creating();
    scene->create_sphere("s1", origin, 1.0f);
    scene->create_sphere("s2", origin, 1.0f);
    scene->create_disk("d", origin, 1.0f, 0);
    scene->end_creating();
    // All three shapes are linked after a, the first selected shape, and before b.
    ASSERT_EQ(names(root()), (std::vector<std::string>{"a", "s1", "s2", "d", "b"}));
    const std::vector<shape_class*> before{a, b};
    const auto selected = [&] {
        return std::vector<shape_class*>(figure.selection.begin(), figure.selection.end());
    };

    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selected(), before);
    // Redo brings the shapes back and leaves the selection alone (recorded
    // without selecting); undoing again restores it as the first time.
    figure.undo_manager.redo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "s1", "s2", "d", "b"}));
    EXPECT_EQ(selected(), before);
    // A different shape is selected before the second undo. The undo still restores exactly a and
    // b, the selection recorded before the session.
    figure.selection.assign_single(root()->child_at(2));
    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(selected(), before);
}

TEST_F(scene_session, a_selected_shape_removed_during_the_session_is_left_out_of_the_restored_selection)
{
    shape_class* a = add_sphere(root(), "a");
    shape_class* b = add_sphere(root(), "b");
    figure.selection = shape_list::from_shape(a);
    figure.selection.append(b);
    scene->begin_creating();
    scene->create_sphere("s1", origin, 1.0f);
    {
        // A plug-in takes the second selected shape out and lets it go.
        interface_pointer_template<shape_interface> removed(get_shape_interface(b));
        // remove returns 1. The interface is released at the end of this block, so the shape is
        // let go.
        EXPECT_EQ(removed->remove(), 1);
    }
    scene->create_sphere("s2", origin, 1.0f);
    scene->end_creating();
    figure.undo_manager.undo();
    // b stays out of the tree after the undo, and it is left out of the restored selection.
    EXPECT_EQ(names(root()), std::vector<std::string>{"a"});
    EXPECT_EQ(std::vector<shape_class*>(figure.selection.begin(), figure.selection.end()),
              std::vector<shape_class*>{a});
}

TEST_F(scene_session, a_removed_insertion_point_leaves_the_session_where_the_shape_was)
{
    add_sphere(root(), "a");
    part_class* part = add_part(root());
    shape_class* x = add_sphere(part, "x");
    add_sphere(root(), "z");
    // A plug-in takes a shape out of the tree and lets it go.
    const auto remove = [](shape_class* shape) {
        interface_pointer_template<shape_interface> held(get_shape_interface(shape));
        EXPECT_EQ(held->remove(), 1);
    };
    // The session starts at x, inside the part. Removing a shape the session made leaves the point
    // at x.
    scene->begin_creating_at(x);
    remove(scene->create_sphere("in", origin, 1.0f));
    EXPECT_EQ(scene->get_insertion_point(), x);
    remove(x);
    // When x goes, the point falls back to the part's ring head, so "first" becomes the part's
    // first child.
    EXPECT_EQ(scene->get_insertion_point(), part->child_ring_head());
    scene->create_sphere("first", origin, 1.0f);
    // The part holding the insertion point goes: the session goes on after "a".
    remove(part);
    ASSERT_NE(scene->get_insertion_point(), nullptr);
    // With the part gone, the point moves to the shape before it, so "next" follows "a" and "z"
    // stays last.
    EXPECT_EQ(scene->get_insertion_point()->name, "a");
    scene->create_sphere("next", origin, 1.0f);
    scene->end_creating();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"a", "next", "z"}));
}

TEST(scene_spotlight, keeps_its_direction_as_given_and_renders_as_the_unit_direction_does)
{
    // A spotlight at the eye, aimed off the sphere so that its cone's edge
    // crosses it; the distant light is off.
    starter_scene scene;
    scene.add_grey_sphere();
    // Only the spotlight lights the sphere.
    scene.figure.distant_lights[0].intensity = 0.0f;
    const vec3 axis = scene.target - scene.eye;
    const float distance = vec3_length(axis);
    vec3 side = vec3_cross(axis, vec3{0, 1, 0});
    // side is perpendicular to the axis, and its length is distance·tan 35°, with 57.29578 being
    // degrees per radian. So axis + side aims 35° off the target; at a distance of 10, side has
    // length about 7.0.
    side = side.scaled(std::tan(35.0f / 57.29578f) * distance / vec3_length(side));
    const vec3 far_target = scene.eye + (axis + side).scaled(100.0f);
    interface_pointer_template<scene_interface> interface(make_scene_interface(&scene.figure));
    auto* light = static_cast<light_class*>(interface->create_spotlight("spot", scene.eye, far_target, distance));
    vec3 stored;
    light->get_direction(stored);
    // The direction is kept exactly as given, not normalised.
    EXPECT_EQ(stored, far_target - scene.eye);

    // Collects every pixel row by row, then drops the figure's rendered image after reading it.
    const auto render = [&] {
        std::vector<uint32_t> pixels;
        const shared_pointer_template<offscreen_class> image = render_figure(scene.figure, scene.setting).image;
        for (int32_t y = 0; y < scene.setting.height; ++y)
            for (int32_t x = 0; x < scene.setting.width; ++x)
                pixels.push_back(image->get_pixel(x, y));
        scene.figure.rendered_image = nullptr;
        return pixels;
    };
    const std::vector<uint32_t> as_given = render();
    light->set_direction(stored);  // the unit vector
    const std::vector<uint32_t> unit = render();
    // Identical pixels show that the rendering does not depend on the length of the direction.
    EXPECT_EQ(as_given, unit);
    // Part of the sphere in the light, part out of it.
    const uint32_t dark = as_given.front();
    const auto lit = std::count_if(as_given.begin(), as_given.end(), [&](uint32_t p) { return p != dark; });
    EXPECT_GT(lit, 20);
}

TEST_F(scene_session, shapes_are_linked_under_the_scene_lock)
{
    // While a rendering holds the lock, a creation waits before it links.
    scene->begin_creating();
    std::atomic<bool> created{false};
    std::thread creator;
    {
        // While this thread holds the scene lock, the creator thread's sphere is not yet made
        // after 100 ms. It finishes only once the block releases the lock, and the join comes
        // before end_creating.
        lock_guard held(&figure.scene_lock, "scene_creation_session_test", __LINE__);
        creator = std::thread([&] {
            scene->create_sphere("in", origin, 1.0f);
            created = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(created.load());
    }
    creator.join();
    scene->end_creating();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"in"}));
}

TEST_F(scene_session, a_master_surface_goes_to_the_interfaces_own_figure)
{
    figure_class active;  // made last: the active figure
    ASSERT_EQ(active_figure(), &active);
    // The master surface goes to the interface's figure, not the active one, and it is placed in
    // that figure's master-surface part.
    shape_class* master = scene->create_master_surface(nullptr);
    ASSERT_NE(master, nullptr);
    EXPECT_NE(find_master_surface_part(&figure, nullptr), nullptr);
    EXPECT_EQ(find_master_surface_part(&active, nullptr), nullptr);
    EXPECT_EQ(master->parent(), find_master_surface_part(&figure, nullptr));
}

TEST_F(scene_session, the_root_part_interface_and_the_unbuilt_factories)
{
    EXPECT_EQ(scene->get_root_part(), root());
    interface_pointer_template<shape_interface> a(scene->get_root_part_interface());
    interface_pointer_template<shape_interface> b(scene->get_root_part_interface());
    // Each call returns a fresh interface object, yet both wrap the root part. The fog interface
    // sits over the same figure.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->get_object(), root());
    interface_pointer_template<fog_interface> fog(scene->get_fog_interface());
    EXPECT_EQ(fog->figure(), scene->figure());
}
