/*
 * Checks the shape interface that plug-ins hold on shapes of a figure's tree: walking a part's
 * child ring, casting, attribute streams, removal and where the selection goes after it,
 * positions, sweeps, batched updates and point selection. Interfaces come from get_shape_interface
 * and are kept in interface_pointer_template or released by hand. Several tests remove a shape and
 * then free its parent, joint or figure while the interface is still held, and check that the
 * shape then answers without the freed object. The fixture supplies figure, window and the add_
 * helpers; the last group builds and deletes its own figure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/line_interface.h"
#include "interfaces/part_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "interfaces/surface_interface.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/mapping_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"

namespace {

using shape_interface_test = interface_test;

TEST_F(shape_interface_test, walking_the_children_visits_each_once)
{
    auto* part = add_part(root());
    std::vector<shape_class*> kids{add_sphere(part), add_line(part, 2), add_sphere(part)};
    interface_pointer_template<shape_interface> face(get_shape_interface(part));
    std::vector<shape_class*> seen;
    // Each step hands out a new interface, released by hand before moving on, since the walk uses
    // raw pointers.
    shape_interface* at = face->first_child_interface();
    while (!at->is_ring_end()) {
        seen.push_back(at->get_object());
        shape_interface* next = at->next_sibling_interface();
        at->Release();
        at = next;
    }
    // The walk ends on the ring head, whose kind is the sentinel; it too must be released.
    EXPECT_EQ(at->kind_checked(), shape_kind_sentinel);
    at->Release();
    EXPECT_EQ(seen, kids);

    auto* empty = add_part(root());
    interface_pointer_template<shape_interface> empty_face(get_shape_interface(empty));
    // With no children, the first child is the ring head itself and the walk is already over.
    interface_pointer_template<shape_interface> head(empty_face->first_child_interface());
    EXPECT_EQ(head->get_object(), empty->child_ring_head());
    EXPECT_TRUE(head->is_ring_end());
}

TEST_F(shape_interface_test, navigation_ends_and_casts)
{
    interface_pointer_template<shape_interface> top(get_shape_interface(root()));
    // The root has no parent; a line has no child ring, so both of its child calls give null.
    EXPECT_EQ(top->parent_interface(), nullptr);
    EXPECT_FALSE(top->has_parent());
    interface_pointer_template<shape_interface> line(get_shape_interface(add_line(root(), 1)));
    EXPECT_EQ(line->child_ring_head_interface(), nullptr);
    EXPECT_EQ(line->first_child_interface(), nullptr);
    interface_pointer_template<part_interface> parent(line->parent_interface());
    EXPECT_EQ(parent->get_part_object(), root());
    interface_pointer_template<shape_interface> sphere(get_shape_interface(add_sphere(root())));
    // A sphere is not a line, so the cast throws; the line's own cast gives an interface over the
    // same object.
    EXPECT_THROW(sphere->as_line_interface(), std::bad_cast);
    interface_pointer_template<line_interface> as_line(line->as_line_interface());
    EXPECT_TRUE(as_line->is_same_object(line.get()));
}

TEST_F(shape_interface_test, attribute_streams_keep_one_entry_per_id)
{
    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    {
        interface_pointer_template<stream_interface> stream(face->set_attribute_stream(7, 1, 2));
        EXPECT_TRUE(stream->big_endian());
        stream->stream()->write(4, "abcd");
    }
    // Setting id 7 again replaces the entry: still one, with the new wireframe id and an empty
    // stream.
    interface_pointer_template<stream_interface> again(face->set_attribute_stream(7, 3, 4));
    ASSERT_EQ(sphere->plugin_attributes.count, 1);
    EXPECT_EQ(sphere->plugin_attributes[0].wireframe_id, 3);
    EXPECT_EQ(again->stream()->length(), 0);
    // Id 8 has no entry.
    EXPECT_EQ(face->get_attribute_stream(8), nullptr);
    interface_pointer_template<stream_interface> opened(face->get_attribute_stream(7));
    EXPECT_EQ(opened->figure(), &figure);
    // Removing the entry leaves the streams that plug-ins hold readable.
    EXPECT_TRUE(face->remove_attribute_stream(7));
    EXPECT_FALSE(face->remove_attribute_stream(7));
    EXPECT_EQ(sphere->plugin_attributes.count, 0);
    opened->stream()->write(2, "xy");
    EXPECT_EQ(opened->stream()->length(), 2);
}

TEST_F(shape_interface_test, removing_the_only_selected_shape_passes_the_selection_on)
{
    auto* part = add_part(root());
    auto* a = add_sphere(part);
    auto* b = add_sphere(part);
    auto* c = add_sphere(part);
    const struct {
        const char* name;
        shape_class* removed;
        shape_class* selected_after;
    } cases[] = {{"next", b, c}, {"previous", c, a}, {"parent", a, part}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        figure.selection.assign_single(row.removed);
        interface_pointer_template<shape_interface> face(get_shape_interface(row.removed));
        face->remove();
        ASSERT_EQ(figure.selection.count, 1);
        EXPECT_EQ(figure.selection[0], row.selected_after);
        // The removed shape is out of the tree.
        EXPECT_FALSE(face->has_parent());
    }
}

// A selected shape below the removed one would stay listed while out of the
// tree, and dangle once the last interface lets the removed part go; so
// would the last pick.
TEST_F(shape_interface_test, removing_a_part_drops_the_selected_shapes_below_it)
{
    // Indexes into shapes: child sits two levels below part, while after and other are the part's
    // siblings in holder.
    enum { part, child, after, other };
    const struct {
        const char* name;
        std::vector<int> selected;
        std::vector<int> selected_after;
    } cases[] = {{"only a child", {child}, {after}},
                 {"the part and a child", {child, part}, {after}},
                 {"a child and another", {child, other}, {other}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case builds its own holder, so cases share no shapes.
        auto* holder = add_part(root());
        shape_class* shapes[4];
        shapes[part] = add_part(holder);
        // The child is a sphere inside a part inside shapes[part].
        shapes[child] = add_sphere(add_part(as_part(shapes[part])));
        shapes[after] = add_sphere(holder);
        shapes[other] = add_sphere(holder);
        figure.selection.reset(0);
        for (int s : row.selected)
            figure.selection.append(shapes[s]);
        figure.pick_list.append(pick_entry{shapes[child], {}});
        shape_interface* face = get_shape_interface(shapes[part]);
        face->remove();
        EXPECT_EQ(figure.pick_list.count, 0);  // the next pick cycle would reach the freed child
        face->Release();  // the removed part goes, and its subtree with it
        std::vector<shape_class*> expected;
        for (int s : row.selected_after)
            expected.push_back(shapes[s]);
        // Selected shapes under the part are dropped; with nothing else left the selection passes
        // to the part's next sibling, after, and with other selected it stays on other alone.
        EXPECT_EQ(std::vector<shape_class*>(figure.selection.begin(), figure.selection.end()), expected);
    }
}

// A walk over a part's children ends on the ring head's interface; tree edits
// through it would unlink or copy the head, or list it as selected.
TEST_F(shape_interface_test, the_ring_head_is_neither_moved_selected_removed_nor_copied)
{
    auto* part = add_part(root());
    auto* empty = add_part(part);
    auto* sphere = add_sphere(part);
    const mat4 identity = mat4_identity;
    // One signature for every edit, so move_after can take the sphere and duplicate the matrix
    // while the rest ignore them.
    const struct {
        const char* name;
        void (*edit)(shape_interface*, shape_class*, const mat4&);
    } cases[] = {
        {"remove", [](shape_interface* f, shape_class*, const mat4&) { f->remove(); }},
        {"duplicate", [](shape_interface* f, shape_class*, const mat4& m) { f->duplicate(m); }},
        {"select", [](shape_interface* f, shape_class*, const mat4&) { f->select(); }},
        {"move_out", [](shape_interface* f, shape_class*, const mat4&) { f->move_out(1); }},
        {"move_into_next", [](shape_interface* f, shape_class*, const mat4&) { f->move_into_next(1); }},
        {"move_down", [](shape_interface* f, shape_class*, const mat4&) { f->move_down(1); }},
        {"move_up", [](shape_interface* f, shape_class*, const mat4&) { f->move_up(1); }},
        {"move_after", [](shape_interface* f, shape_class* s, const mat4&) { f->move_after(s); }},
    };
    interface_pointer_template<shape_interface> holder(get_shape_interface(empty));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        figure.selection.assign_single(sphere);
        // A fresh head interface each round: the empty part's only child, its ring head.
        interface_pointer_template<shape_interface> head(holder->first_child_interface());
        EXPECT_THROW(row.edit(head.get(), sphere, identity), zolve_error);
        // After the refused edit the empty part's ring still loops to itself, the part's children
        // keep their order, and the selection still holds just the sphere.
        EXPECT_EQ(empty->child_ring_head()->next_sibling(), empty->child_ring_head());
        EXPECT_EQ(part->first_child(), empty);
        EXPECT_EQ(empty->next_sibling(), sphere);
        ASSERT_EQ(figure.selection.count, 1);
        EXPECT_EQ(figure.selection[0], sphere);
    }
}

TEST_F(shape_interface_test, removing_the_root_or_a_removed_shape)
{
    interface_pointer_template<shape_interface> top(get_shape_interface(root()));
    // The root cannot be removed and stays the figure's root.
    EXPECT_THROW(top->remove(), zolve_error);
    EXPECT_EQ(figure.root_part.get(), root());
    auto* a = add_sphere(root());
    auto* b = add_sphere(root());
    interface_pointer_template<shape_interface> face(get_shape_interface(a));
    face->remove();
    // A second remove finds no ring, answers 0 and leaves the tree alone: b is the root's only
    // child, followed by the ring head.
    EXPECT_EQ(face->remove(), 0);  // no ring: left alone
    EXPECT_EQ(root()->first_child(), b);
    EXPECT_EQ(b->next_sibling(), root()->child_ring_head());
}

TEST_F(shape_interface_test, a_removed_shape_outlives_its_parent_and_answers_without_one)
{
    auto* part = add_part(root());
    part->transformation = translation_matrix(vec3{5, 0, 0});
    auto* sphere = add_sphere(part);
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    face->remove();
    part->unlink();  // the part dies now: nothing holds it
    EXPECT_EQ(face->parent_interface(), nullptr);
    EXPECT_FALSE(face->has_parent());
    EXPECT_TRUE(face->is_ring_end());
    mat4 world;
    // With no parent the world matrix is the identity, not the part's translation of 5 in x.
    face->get_world_matrix(world);
    EXPECT_EQ(std::memcmp(&world, &mat4_identity, sizeof world), 0);  // not the dead part's
    face->set_name("moved");
    EXPECT_STREQ(face->get_name(), "moved");
}

TEST_F(shape_interface_test, a_joint_that_goes_unbinds_shapes_held_outside_the_tree)
{
    auto* joint = add_part(root());
    // A rotator joint for the sphere's selected point to bind to.
    joint->joint.set_type(false, joint_rotator);
    add_sphere(root());  // a removed shape keeps its neighbours: not the joint
    auto* sphere = add_sphere(root());
    sphere->select_point(0, true);
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    interface_pointer_template<part_interface> joint_face(get_part_interface(joint));
    face->bind_selected_points(joint_face.get(), 1.0f);
    ASSERT_TRUE(sphere->has_skin_bindings());
    face->remove();
    // The removed sphere keeps its one binding until the joint goes.
    ASSERT_EQ(sphere->point_skin_bindings(0)->count(), 1);
    joint_face.release();
    joint->unlink();  // the joint part dies
    // Freeing the joint part clears the binding's joint, so the shape held outside the tree points
    // at nothing freed.
    EXPECT_EQ(sphere->point_skin_bindings(0)->entry(0).joint(), nullptr);
    mat4 world;
    face->get_world_matrix(world);  // reads no freed joint
}

TEST_F(shape_interface_test, position_of_parts_lines_and_meshes)
{
    auto* meshes_only = add_part(root());
    add_mesh(meshes_only, 3);
    interface_pointer_template<shape_interface> part(get_shape_interface(meshes_only));
    // Filled with 9s so a position left unwritten would show.
    vec3 p{9, 9, 9};
    part->get_position(p);
    // A part holding only a mesh gives the origin.
    EXPECT_EQ(p, (vec3{0, 0, 0}));
    auto* line = add_line(root(), 3);  // anchors 0, 1, 2 on x
    interface_pointer_template<shape_interface> line_face(get_shape_interface(line));
    line_face->get_position(p);
    // Anchors at 0, 1 and 2 on x give (1, 0, 0).
    EXPECT_EQ(p, (vec3{1, 0, 0}));
    // In the part's coordinates: those of its parent.
    auto* outer = add_part(root());
    outer->transformation = translation_matrix(vec3{10, 0, 0});
    auto* placed = add_part(outer);
    placed->transformation = translation_matrix(vec3{0, 7, 0});
    add_line(placed, 3);
    interface_pointer_template<shape_interface> placed_face(get_shape_interface(placed));
    placed_face->get_position(p);
    // The line's (1, 0, 0) is carried by placed's own (0, 7, 0) but not by outer's (10, 0, 0): x
    // stays 1, y is 7.
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 7.0f, 1e-5f);
}

TEST_F(shape_interface_test, sweeps_belong_to_lines_and_disks)
{
    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> ball(get_shape_interface(sphere));
    // A sphere takes no extrusion: the setter throws while the direction setter is ignored, and
    // neither makes a sweep.
    EXPECT_THROW(ball->set_extrusion(vec3{0, 0, 1}), zolve_error);
    EXPECT_EQ(sphere->sweep.get(), nullptr);
    ball->set_extrusion_direction(vec3{0, 0, 1});
    EXPECT_EQ(sphere->sweep.get(), nullptr);

    auto* line = add_line(root(), 2);
    interface_pointer_template<shape_interface> face(get_shape_interface(line));
    face->set_revolution_axis(vec3{0, 0, 0}, vec3{0, -5, 0});
    mat4 down;
    face->get_revolution_matrix(down);
    face->set_revolution_axis(vec3{0, 0, 0}, vec3{0, 5, 0});
    mat4 up;
    face->get_revolution_matrix(up);
    // An axis pointing down gives a byte-for-byte equal revolution matrix to one pointing up.
    EXPECT_EQ(std::memcmp(&down, &up, sizeof up), 0);
    EXPECT_TRUE(face->is_revolved());
    // A full turn, 2π, is the default end of the revolution.
    EXPECT_FLOAT_EQ(face->get_revolve_to(), 6.2831855f);
    face->clear_sweep();
    EXPECT_FALSE(face->is_revolved());
}

TEST_F(shape_interface_test, an_update_batch_redraws_once)
{
    auto* line = add_line(root(), 4);
    interface_pointer_template<shape_interface> face(get_shape_interface(line));
    face->begin_update();
    const int before = window->redraws;
    for (int i = 0; i < 4; ++i)
        face->set_point_checked(i, vec3{0, float(i), 0});
    // Inside the batch the four point changes do not redraw; end_update then redraws exactly once.
    EXPECT_EQ(window->redraws, before);
    face->end_update();
    EXPECT_EQ(window->redraws, before + 1);
}

TEST_F(shape_interface_test, the_shadow_type_setter_stores_its_value)
{
    auto* light = new light_class(&figure);
    root()->insert_child(light, -1);
    interface_pointer_template<shape_interface> face(get_shape_interface(light));
    face->set_shadow_type(2);
    EXPECT_EQ(face->get_shadow_type(), 2);
}

TEST_F(shape_interface_test, null_objects_and_arrays_are_refused)
{
    auto* line = add_line(root(), 2);
    interface_pointer_template<shape_interface> face(get_shape_interface(line));
    // Each null argument is refused with a throw; set_name(nullptr) leaves the name empty.
    EXPECT_THROW(face->set_name(nullptr), zolve_error);
    EXPECT_THROW(face->copy_surface_from(nullptr), zolve_error);
    EXPECT_THROW(face->move_after(nullptr), zolve_error);
    EXPECT_THROW(face->set_surface_interface(nullptr), zolve_error);
    EXPECT_THROW(face->bind_selected_points(nullptr, 1.0f), zolve_error);
    EXPECT_THROW(face->draw_outline_gl(mat4_identity, 3, nullptr, true), zolve_error);
    EXPECT_STREQ(face->get_name(), "");
}

TEST_F(shape_interface_test, duplicating_needs_a_ring_and_a_copy)
{
    interface_pointer_template<shape_interface> top(get_shape_interface(root()));
    // The root has no ring to copy into, and a master-surface part cannot be copied; neither adds
    // a child.
    EXPECT_THROW(top->duplicate(mat4_identity), zolve_error);
    auto* master = add_part(root());
    master->master_surface = 1;
    interface_pointer_template<shape_interface> holder(get_shape_interface(master));
    const int32_t children_before = root()->child_count();
    EXPECT_THROW(holder->duplicate(mat4_identity), zolve_error);
    EXPECT_EQ(root()->child_count(), children_before);
    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> ball(get_shape_interface(sphere));
    // The copy goes right after the original and takes the given matrix: its translation row reads
    // y = 2.
    shape_class* copy = ball->duplicate(translation_matrix(vec3{0, 2, 0}));
    EXPECT_EQ(sphere->next_sibling(), copy);
    EXPECT_FLOAT_EQ(copy->transformation.m[3][1], 2.0f);
}

TEST_F(shape_interface_test, an_own_surface_measures_its_layers_in_the_figure_unit)
{
    auto* sphere = add_sphere(root());
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    // Turning the surface off and on gives the sphere its own surface.
    face->set_has_surface(false);
    face->set_has_surface(true);
    ASSERT_NE(sphere->surface.get(), nullptr);
    // The scale under the figure's starting unit.
    const float millimetre_scale = sphere->surface->layers[0].mapping_scale;
    auto* other = add_sphere(root());
    figure.settings.units[0].unit = 2;  // metres
    interface_pointer_template<shape_interface> metre_face(get_shape_interface(other));
    metre_face->set_has_surface(true);
    EXPECT_FLOAT_EQ(other->surface->layers[0].mapping_scale,
                    static_cast<float>(millimetre_scale / figure.units_per_millimetre()));
}

TEST_F(shape_interface_test, point_selection_by_index_over_the_subtree)
{
    auto* part = add_part(root());
    auto* line = add_line(part, 2);
    auto* sphere = add_sphere(part);
    interface_pointer_template<shape_interface> face(get_shape_interface(part));
    // Two line points and one sphere point; indexes run over the subtree in that order, so 2 is
    // the sphere's point.
    EXPECT_EQ(face->total_point_count(), 3);
    EXPECT_TRUE(face->set_point_selected(2, true));
    // Index 3 is past the last point, so false.
    EXPECT_FALSE(face->set_point_selected(3, true));
    uint8_t selected = 0;
    EXPECT_TRUE(face->get_point_selected(2, selected));
    EXPECT_EQ(selected, 1);
    // Index 1 is the line's second point, still unselected.
    EXPECT_TRUE(face->get_point_selected(1, selected));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(line->control_points[1].selected, 0);
    interface_pointer_template<shape_interface> ball(get_shape_interface(sphere));
    EXPECT_TRUE(ball->is_point_selected(0));
}

}  // namespace

namespace {

TEST_F(shape_interface_test, a_shape_out_of_the_tree_is_neither_moved_nor_selected)
{
    auto* part = add_part(root());
    auto* line = add_line(part, 2);
    add_sphere(root());
    interface_pointer_template<line_interface> face(get_line_interface(line));
    face->remove();
    part->unlink();  // the old parent dies
    // With its old parent freed, the line can be neither moved out nor selected, and select leaves
    // the selection without it.
    EXPECT_THROW(face->move_out(1), zolve_error);
    EXPECT_THROW(face->select(), zolve_error);
    EXPECT_FALSE(figure.selection.contains(line));
    face->set_anchor_point(0, vec3{1, 1, 1});  // redraws without the dead parent
    // Edits to its own data still work.
    face->set_closed(true);
    EXPECT_TRUE(face->is_closed());
}

}  // namespace

namespace {

TEST_F(shape_interface_test, hiding_a_part_hides_its_subtree_and_showing_brings_it_back)
{
    auto* part = add_part(root());
    auto* sphere = add_sphere(part);
    interface_pointer_template<shape_interface> face(get_shape_interface(part));
    face->hide();
    // Hiding the part sets hidden on the sphere below; showing sets it back to 0.
    EXPECT_FALSE(face->is_visible());
    EXPECT_NE(sphere->hidden, 0);
    face->show();
    EXPECT_TRUE(face->is_visible());
    EXPECT_EQ(sphere->hidden, 0);
}

}  // namespace

namespace {

// A plug-in may hold a shape's interface while its document closes; the shape
// then answers without figure instead of reading the freed one.
TEST(shape_interface_past_its_figure, a_held_shape_forgets_the_figure_that_closed)
{
    auto* figure = new figure_class;
    auto* sphere = new sphere_class(figure);
    figure->root_part->insert_child(sphere, -1);
    interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
    // Deleting the figure clears the figure pointer of the shape still in its tree.
    delete figure;
    EXPECT_EQ(sphere->figure, nullptr);
    mat4 world;
    face->get_world_matrix(world);  // read the closed figure's drag state before
    face->set_name("kept");
    EXPECT_STREQ(face->get_name(), "kept");
    EXPECT_FALSE(face->has_parent());
}

// Taken out of the tree before the figure closes, a held shape is no longer
// reached by the tree's walk: the figure's list of held shapes makes it (and
// what it holds) forget the figure all the same. Each case ends by using
// the held shape after the close.
TEST(shape_interface_past_its_figure, a_held_shape_out_of_the_tree_forgets_the_figure_that_closed)
{
    {
        auto* figure = new figure_class;
        auto* part = new part_class(figure);
        figure->root_part->insert_child(part, -1);
        auto* sphere = new sphere_class(figure);
        part->insert_child(sphere, -1);
        interface_pointer_template<shape_interface> face(get_shape_interface(part));
        // Out of the tree the part is not reached by the figure's walk; the figure's list of held
        // shapes still clears both it and the sphere it holds.
        remove_shape_from_tree(part);
        delete figure;
        EXPECT_EQ(part->figure, nullptr);
        EXPECT_EQ(sphere->figure, nullptr);
        mat4 world;
        face->get_world_matrix(world);  // reads the figure's drag state when it has one
        EXPECT_FALSE(face->is_selected());
    }
    {
        // Made inside a creation bracket and taken out of the tree in it: the
        // session's list still holds it when the scene interface goes.
        auto* figure = new figure_class;
        interface_pointer_template<scene_interface> scene(make_scene_interface(figure));
        // Shapes made after begin_creating are kept on the session's list.
        scene->begin_creating();
        shape_class* made = scene->create_sphere("ball", vec3{0, 0, 0}, 1.0f);
        ASSERT_NE(made, nullptr);
        remove_shape_from_tree(made);
        delete figure;
        // The figure pointer is cleared even for a shape held only by the session.
        EXPECT_EQ(made->figure, nullptr);
        scene.release();  // the last hold: the shape goes without reading the freed figure
    }
}

// A plug-in may keep the stream of an attribute past the document: once
// the figure has closed the stream answers 414 instead of marking the freed
// figure modified.
TEST(shape_interface_past_its_figure, a_stream_kept_past_its_figure_answers_414)
{
    modified_document document;
    auto* figure = new figure_class;
    figure->document = &document;
    auto* sphere = new sphere_class(figure);
    figure->root_part->insert_child(sphere, -1);
    interface_pointer_template<stream_interface> stream;
    {
        interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
        // Creates the entry and drops the returned interface at once; the stream kept is the one
        // fetched after.
        face->set_attribute_stream(7, 0, 0)->Release();
        stream.assign(face->get_attribute_stream(7));
    }
    const int32_t value = 5;
    stream->write_long(&value);
    // While the figure lives, a write marks it modified.
    EXPECT_TRUE(figure->is_modified());
    delete figure;
    int32_t read = 0;
    // Once the figure is deleted, write, read and tell each raise 414 from the stream interface.
    expect_zolve_error_in(414, "source/streaminterface", [&] { stream->write_long(&value); });
    expect_zolve_error_in(414, "source/streaminterface", [&] { stream->read_long(&read); });
    expect_zolve_error_in(414, "source/streaminterface", [&] { stream->tell(); });
}

// A surface interface holds its shape as a shape interface does: deleted
// from the tree, the shape still gives its colour to a saved surface file,
// and once the figure closes changes mark nothing instead of the freed
// figure.
TEST(shape_interface_past_its_figure, a_surface_kept_past_its_shape_and_figure_still_works)
{
    modified_document document;
    auto* figure = new figure_class;
    figure->document = &document;
    auto* sphere = new sphere_class(figure);
    figure->root_part->insert_child(sphere, -1);
    sphere->surface.assign(new texture_class);
    set_shape_base_color(sphere, rgb{0, 1, 0}, 1.0f);
    interface_pointer_template<surface_interface> surface;
    {
        interface_pointer_template<shape_interface> face(get_shape_interface(sphere));
        surface.assign(face->get_surface_interface());
    }
    // Held by the surface interface, the removed shape still marks the figure when its surface
    // changes.
    remove_shape_from_tree(sphere);  // the tree's reference goes
    figure->clear_modified();
    surface->set_highlight(0.25f);
    EXPECT_TRUE(figure->is_modified());
    const std::string name = ::testing::TempDir() + "shape_interface_test_kept.sfc";
    const file_path_class path(name.c_str());
    surface->save_to_file(&path);  // reads the shape's own colour

    delete figure;
    // After the close the surface has no figure, yet setting, notifying and reading still work.
    EXPECT_EQ(surface->figure(), nullptr);
    surface->set_highlight(0.5f);
    surface->notify_changed();
    EXPECT_EQ(surface->get_highlight(), 0.5f);
    EXPECT_FALSE(surface->is_master_surface());
    // Deletes the saved surface file.
    std::remove(name.c_str());
}

}  // namespace
