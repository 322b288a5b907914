// The scene interface's tree moves, selection steps, enumerations and
// searches over a small tree:
//   root: A(a1 a2 a3) B() s1 s2

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/memory_stream_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/scene_interface.h"
#include "interfaces/shape_interface.h"
#include "scene/plugin_attribute_entry.h"
#include "scene/tree_links.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"

namespace {

// Members are initialised in declaration order, so the children come out as in the tree above: A
// holding a1, a2, a3, then B, s1 and s2 under the root.
struct scene_navigation : interface_test {
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    part_class* A = add_part(root(), "A");
    sphere_class* a1 = add_sphere(A, "a1");
    sphere_class* a2 = add_sphere(A, "a2");
    sphere_class* a3 = add_sphere(A, "a3");
    part_class* B = add_part(root(), "B");
    sphere_class* s1 = add_sphere(root(), "s1");
    sphere_class* s2 = add_sphere(root(), "s2");

    // Replaces the whole selection with the one shape.
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    std::vector<shape_class*> selection() const
    {
        // Copies the figure's selection so it can be compared as a vector.
        return std::vector<shape_class*>(figure.selection.items, figure.selection.items + figure.selection.count);
    }
    int32_t steps() const { return figure.undo_manager.step_count(); }
};

}  // namespace

TEST_F(scene_navigation, steps_walk_listed_siblings_and_stop_at_the_ends)
{
    select(a3);
    // a3 is last among A's children, so a step forward answers false and the selection stays; a
    // step of 0 succeeds without moving.
    EXPECT_FALSE(scene->select_next(1));
    EXPECT_EQ(selection(), std::vector<shape_class*>{a3});
    EXPECT_TRUE(scene->select_next(0));

    // Marking a2 unlisted makes the steps skip it.
    a2->listed = 0;
    EXPECT_TRUE(scene->select_previous(1));  // over the unlisted a2
    EXPECT_EQ(selection(), std::vector<shape_class*>{a1});
    // From a1 the one listed sibling further on is a3. The remaining steps run past the end, so
    // the call answers false yet leaves a3 selected.
    EXPECT_FALSE(scene->select_next(3));  // one listed sibling further, then the end
    EXPECT_EQ(selection(), std::vector<shape_class*>{a3});

    EXPECT_TRUE(scene->select_ancestor(1));
    EXPECT_EQ(selection(), std::vector<shape_class*>{A});
    EXPECT_TRUE(scene->select_ancestor(1));
    EXPECT_EQ(selection(), std::vector<shape_class*>{root()});
    // The root has no ancestor.
    EXPECT_FALSE(scene->select_ancestor(1));

    EXPECT_TRUE(scene->select_child(2));  // A, then B
    EXPECT_EQ(selection(), std::vector<shape_class*>{B});
    EXPECT_FALSE(scene->select_child(1));  // an empty part
    // s1 is a sphere, so it has no children to step into.
    select(s1);
    EXPECT_FALSE(scene->select_child(1));  // not a part
}

TEST_F(scene_navigation, steps_act_on_the_interfaces_own_figure_and_an_empty_selection_answers_false)
{
    // other is created after the fixture's figure; the steps must still act on the interface's own
    // figure.
    figure_class other;  // opened after, so it is the active figure
    select(a1);
    EXPECT_TRUE(scene->select_next(1));
    EXPECT_EQ(selection(), std::vector<shape_class*>{a2});

    // With nothing selected, each step answers false rather than being refused.
    figure.selection.clear();
    EXPECT_FALSE(scene->select_next(1));
    EXPECT_FALSE(scene->select_previous(1));
    EXPECT_FALSE(scene->select_ancestor(1));
    EXPECT_FALSE(scene->select_child(1));
}

TEST_F(scene_navigation, moves_relocate_the_active_shape_for_undo)
{
    select(a1);
    const int32_t before = steps();
    // a1 moves two places down to the end of A, and the move adds to the undo history.
    scene->move_shape_down(2);
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a2, a3, a1}));
    EXPECT_GT(steps(), before);
    // At the end of A a further move down is refused with the SHAPEOP tag.
    expect_zolve_error_in(414, "SHAPEOP", [&] { scene->move_shape_down(1); });
    scene->move_shape_up(1);
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a2, a1, a3}));

    scene->move_shape_out(1);  // first child of the root, before A
    EXPECT_EQ(children(root()).front(), a1);
    // a1 now sits in the root part, which has no parent to move out to.
    expect_zolve_error_in(414, "SHAPEOP", [&] { scene->move_shape_out(1); });

    scene->move_shape_into(1);  // the next sibling is A
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a1, a2, a3}));
    select(s1);
    expect_zolve_error_in(414, "SHAPEOP", [&] { scene->move_shape_into(1); });  // s2 is no part
    select(a3);
    // Moves a3 out of A to just after s1.
    scene->move_shape_after(s1);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{A, B, s1, a3, s2}));
}

TEST_F(scene_navigation, every_move_is_an_undo_step_of_its_own_and_a_refused_one_adds_none)
{
    select(a1);
    // Starting a fresh step keeps the moves below from merging with the setup's history.
    figure.undo_manager.start_new_step(true);
    scene->move_shape_down(1);
    scene->move_shape_down(1);
    scene->move_shape_up(1);
    const int32_t after_three = steps();
    // Two moves in one call, the second refused: the first stays as a step.
    expect_zolve_error_in(414, "SHAPEOP", [&] { scene->move_shape_down(2); });
    EXPECT_EQ(children(A), (std::vector<shape_class*>{a2, a3, a1}));
    EXPECT_EQ(steps(), after_three + 1);

    // Each undo reverts one move, latest first.
    const std::vector<std::vector<shape_class*>> undone{
        {a2, a1, a3},  // the down of the refused call
        {a2, a3, a1},  // the up
        {a2, a1, a3},  // the second down
        {a1, a2, a3},  // the first down
    };
    for (const auto& expected : undone) {
        figure.undo_manager.undo();
        EXPECT_EQ(children(A), expected);
    }
}

TEST_F(scene_navigation, a_move_without_an_active_shape_or_of_the_root_part_is_refused)
{
    // Each move is a function pointer on the interface, so the same checks run for down, up, out
    // and into.
    const auto moves = {+[](scene_interface& s) { s.move_shape_down(1); }, +[](scene_interface& s) { s.move_shape_up(1); },
                        +[](scene_interface& s) { s.move_shape_out(1); }, +[](scene_interface& s) { s.move_shape_into(1); }};
    for (auto* move : moves) {
        figure.selection.clear();
        // No active shape.
        expect_zolve_error_in(414, "SHAPEOP", [&] { move(*scene.get()); });
        select(root());
        // The root part cannot be moved.
        expect_zolve_error_in(414, "SHAPEOP", [&] { move(*scene.get()); });
    }
    // The root is still selected from the loop, so moving it after s1 is refused too.
    expect_zolve_error_in(414, "SHAPEOP", [&] { scene->move_shape_after(s1); });
    // No refused move changed the tree.
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{A, B, s1, s2}));
}

TEST_F(scene_navigation, given_shapes_must_be_real_shapes_of_this_figure)
{
    figure_class other_figure;
    // A sphere linked into another figure.
    auto* stranger = new sphere_class(&other_figure);
    other_figure.root_part->insert_child(stranger, -1);
    // A's child ring head, passed as if it were a shape.
    shape_class* head = A->child_ring_head();
    select(a1);
    for (shape_class* bad : {static_cast<shape_class*>(nullptr), head, static_cast<shape_class*>(stranger)}) {
        SCOPED_TRACE(bad == nullptr ? "null" : bad == head ? "sentinel" : "other figure");
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shape(bad); });
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->move_shape_after(bad); });
        // One bad entry anywhere in a list is enough to refuse the whole list.
        shape_class* list[] = {a2, bad};
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shapes(2, list); });
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->set_selection_array(2, list); });
        expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->set_selection_list(2, list); });
        // Every refused call left a1 as the only selection.
        EXPECT_EQ(selection(), std::vector<shape_class*>{a1});
    }
    // A shape interface for the other figure's sphere, refused like the shape itself.
    interface_pointer_template<shape_interface> foreign(get_shape_interface(stranger));
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shape_interface(foreign.get()); });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shape_interface(nullptr); });
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{A, B, s1, s2}));
}

TEST_F(scene_navigation, select_shapes_keeps_the_first_of_nested_entries)
{
    // Entries nested in an earlier entry are dropped: a2 lies in A, and the root holds A, so only
    // A and s1 stay.
    shape_class* list[] = {A, a2, s1, root()};
    scene->select_shapes(4, list);
    EXPECT_EQ(selection(), (std::vector<shape_class*>{A, s1}));
    // Order decides which is kept: with the child first, a2 stays and its parent A is dropped.
    shape_class* child_first[] = {a2, A};
    scene->select_shapes(2, child_first);
    EXPECT_EQ(selection(), std::vector<shape_class*>{a2});
    // A zero count or a null list is refused, and the selection is left untouched.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shapes(0, list); });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->select_shapes(1, nullptr); });
    EXPECT_EQ(selection(), std::vector<shape_class*>{a2});
}

TEST_F(scene_navigation, enumerations_share_one_index)
{
    select(a1);
    figure.selection.append(a2);
    // The shape stack is the list the memory enumeration walks.
    figure.shape_stack.append(s1);
    EXPECT_EQ(scene->get_first_selected_shape(), a1);
    EXPECT_EQ(scene->get_next_selected_shape(), a2);
    EXPECT_EQ(scene->get_first_memory_shape(), s1);
    EXPECT_EQ(scene->get_next_selected_shape(), a2);  // the memory's first set the index to 1
    figure.shape_stack.clear();
    // An empty memory list refuses its first entry with the source/listtemplate tag.
    expect_zolve_error_in(414, "source/listtemplate", [&] { scene->get_first_memory_shape(); });
    EXPECT_EQ(scene->get_next_selected_shape(), a2);  // the index is 1 even so
    // After the two selected shapes have been read, one more step runs past the end.
    expect_zolve_error_in(414, "source/listtemplate", [&] { scene->get_next_selected_shape(); });
    expect_zolve_error_in(414, "source/listtemplate", [&] { scene->get_next_selected_shape_interface(); });
    // Indices outside 0..1 are refused for a selection of two.
    expect_zolve_error_in(414, "source/listtemplate", [&] { scene->get_selected_shape(-1); });
    expect_zolve_error_in(414, "source/listtemplate", [&] { scene->get_selected_shape_interface(2); });

    // Counting live interfaces shows that the interface from first_selected is released when its
    // pointer leaves the block.
    const int32_t live = live_interface_count();
    {
        interface_pointer_template<shape_interface> first(scene->first_selected());
        EXPECT_EQ(first->get_object(), a1);
        EXPECT_EQ(scene->count_selection(), 2);
    }
    EXPECT_EQ(live_interface_count(), live);
    shape_class* out[2] = {};
    // With a null buffer only the count is returned; with a buffer the shapes are copied in order.
    EXPECT_EQ(scene->get_selection(nullptr), 2);
    EXPECT_EQ(scene->get_selection(out), 2);
    EXPECT_EQ(out[1], a2);
}

TEST_F(scene_navigation, finding_by_index_name_and_attribute)
{
    // Indices follow a depth-first walk from the root: root 0, A 1, a1 2, a2 3, a3 4, B 5, s1 6,
    // s2 7; index 8 is past the end.
    EXPECT_EQ(scene->get_shape_at_index(0), root());
    EXPECT_EQ(scene->get_shape_at_index(4), a3);
    EXPECT_EQ(scene->get_shape_at_index(8), nullptr);
    EXPECT_EQ(scene->get_shape_at_index(-1), nullptr);

    EXPECT_EQ(scene->find_shape_by_name("a2"), a2);
    EXPECT_EQ(scene->find_shape_by_name("A2"), nullptr);  // case sensitive
    EXPECT_EQ(scene->find_shape_by_name(""), nullptr);
    EXPECT_EQ(scene->find_shape_by_name(nullptr), nullptr);
    // Selecting by name answers whether a shape was found.
    EXPECT_TRUE(scene->select_shape_by_name("s2"));
    EXPECT_EQ(selection(), std::vector<shape_class*>{s2});
    EXPECT_FALSE(scene->select_shape_by_name("nothing"));

    // An attribute with id 77 whose stream holds the three bytes "abc".
    plugin_attribute_entry entry;
    entry.id = 77;
    entry.stream = new memory_stream_class;
    entry.stream->add_reference();  // the shape's
    entry.stream->write(3, "abc");
    a3->plugin_attributes.append(entry);
    // A match needs the same id, the same length and the same bytes. A shorter prefix, another id,
    // another byte or no data all fail.
    EXPECT_EQ(scene->find_shape_by_attribute(77, 3, "abc"), a3);
    EXPECT_EQ(scene->find_shape_by_attribute(77, 2, "ab"), nullptr);
    EXPECT_EQ(scene->find_shape_by_attribute(78, 3, "abc"), nullptr);
    EXPECT_EQ(scene->find_shape_by_attribute(77, 3, "abd"), nullptr);
    EXPECT_EQ(scene->find_shape_by_attribute(77, 3, nullptr), nullptr);

    EXPECT_TRUE(scene->contains_shape(root()));
    EXPECT_TRUE(scene->contains_shape(a3));
    EXPECT_FALSE(scene->contains_shape(nullptr));
    // pass_through returns its argument unchanged.
    EXPECT_EQ(scene->pass_through(-7), -7);
}
