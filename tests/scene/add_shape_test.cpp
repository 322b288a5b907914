/*
 * Checks where `figure.add_shape` puts a new shape. By default it becomes the first child of the
 * root part, or goes right after the first selected shape. A leading-underscore name sends it into
 * the first shape of exactly that name, or before it when that shape refuses children of its kind;
 * a parent that refuses the shape sends it after the parent. The tests build trees with
 * `insert_shape` and read them back through sibling rings. They also check that adding copies the
 * parent's colour, marks every pane dirty, keeps the cursor state and leaves mapping mode.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "scene/cursor_class.h"
#include "scene/figure_class.h"
#include "scene/insert_shape.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "support/figure_windows.h"
#include "support/part_tree.h"
#include "tools/click_handler_class.h"
#include "views/figure_window_class.h"

namespace {

part_class* add_part(figure_class& figure, const char* name)
{
    auto* part = new part_class(&figure);
    part->rename(name);
    // With nullptr as the second argument, the place comes from the selection or a placement mark.
    figure.add_shape(part, nullptr);
    return part;
}

TEST(add_shape, with_the_root_selected_the_shape_becomes_the_first_child)
{
    figure_class figure;
    part_class* a = add_part(figure, "A");
    // B lands before A: with the root selected, each new shape becomes the root's first child.
    part_class* b = add_part(figure, "B");
    std::vector<shape_class*> expected{b, a};
    EXPECT_EQ(children_of(figure.root_part.get()), expected);
    EXPECT_EQ(a->parent(), figure.root_part.get());
}

TEST(add_shape, goes_after_the_first_selected_shape)
{
    figure_class figure;
    part_class* a = add_part(figure, "A");
    part_class* b = add_part(figure, "B");
    figure.selection.clear();
    figure.selection.append(b);
    // C goes right after the selected B, before the older A.
    part_class* c = add_part(figure, "C");
    std::vector<shape_class*> expected{b, c, a};
    EXPECT_EQ(children_of(figure.root_part.get()), expected);
}

TEST(add_shape, a_placement_mark_puts_the_shape_into_the_part_of_that_name)
{
    figure_class figure;
    part_class* other = add_part(figure, "other");
    part_class* target = add_part(figure, "_P");
    // The extra child shows that the sphere goes in as the first child of `_P`, ahead of it.
    auto* first_child = new part_class(&figure);
    insert_shape(first_child, target, insert_first_child);
    figure.selection.clear();
    // The selected `other` is ignored: the mark wins over the selection.
    figure.selection.append(other);

    auto* sphere = new sphere_class(&figure);
    sphere->rename("_P");
    figure.add_shape(sphere, nullptr);

    std::vector<shape_class*> expected{sphere, first_child};
    EXPECT_EQ(children_of(target), expected);
    EXPECT_EQ(sphere->parent(), target);
}

TEST(add_shape, a_placement_mark_without_a_match_uses_the_selection)
{
    figure_class figure;
    part_class* a = add_part(figure, "A");
    figure.selection.clear();
    figure.selection.append(a);
    auto* sphere = new sphere_class(&figure);
    sphere->rename("_nowhere");
    figure.add_shape(sphere, nullptr);
    std::vector<shape_class*> expected{a, sphere};
    EXPECT_EQ(children_of(figure.root_part.get()), expected);
}

TEST(add_shape, a_shape_that_the_parent_refuses_goes_after_the_parent)
{
    figure_class figure;
    part_class* surface = add_part(figure, "surface");
    // The selected `inside` would put the sphere into the surface part, which refuses it, so the
    // sphere goes right after the surface part, in the root.
    surface->part_type = 1;  // a surface part takes only lines
    auto* inside = new part_class(&figure);
    insert_shape(inside, surface, insert_first_child);
    part_class* last = add_part(figure, "last");
    (void)last;
    figure.selection.clear();
    figure.selection.append(inside);
    auto* sphere = new sphere_class(&figure);
    figure.add_shape(sphere, nullptr);
    EXPECT_EQ(sphere->parent(), figure.root_part.get());
    EXPECT_EQ(surface->next_sibling(), sphere);
}

// The placement mark: the new shape goes into the first shape of its exact
// name (marks included) that takes it, else right before that shape; a name
// whose underscore is not leading carries no mark and follows the selection.
struct placement_case {
    const char* name;
    bool is_line;
    // Both names index `named`, where "" maps to nullptr.
    const char* parent;  // expected parent, "" for the root part
    const char* next;    // expected next sibling, "" for the end of the ring
};

class add_shape_placement : public testing::TestWithParam<placement_case> {};

TEST_P(add_shape_placement, follows_the_mark)
{
    const placement_case& c = GetParam();
    figure_class figure;
    std::map<std::string, shape_class*> named{{"", nullptr}};
    // Renames, inserts at the given place and records the shape by name; a later shape of the same
    // name overwrites the entry.
    auto link = [&](shape_class* shape, const char* name, shape_class* place, int32_t position) {
        shape->rename(name);
        insert_shape(shape, place, position);
        named[name] = shape;
    };
    // root: A, _P (X, _N), _S, _Surf (part type 1), _N
    part_class* root = figure.root_part.get();
    link(new part_class(&figure), "A", root, insert_first_child);
    link(new part_class(&figure), "_P", named["A"], insert_after);
    link(new sphere_class(&figure), "X", named["_P"], insert_first_child);
    link(new part_class(&figure), "_N", named["X"], insert_after);
    shape_class* inner_n = named["_N"];
    link(new sphere_class(&figure), "_S", named["_P"], insert_after);
    auto* surface = new part_class(&figure);
    surface->part_type = 1;
    link(surface, "_Surf", named["_S"], insert_after);
    link(new part_class(&figure), "_N", surface, insert_after);
    // Restores the first `_N`, which the second link overwrote, since the mark targets the first
    // match in pre-order.
    named["_N"] = inner_n;  // the first in pre-order is the one inside _P
    figure.selection.clear();
    figure.selection.append(named["A"]);

    shape_class* shape =
        c.is_line ? static_cast<shape_class*>(new line_class(&figure)) : new sphere_class(&figure);
    shape->rename(c.name);
    figure.add_shape(shape, nullptr);

    shape_class* parent = *c.parent ? named[c.parent] : root;
    EXPECT_EQ(shape->parent(), parent);
    // An empty expected next sibling means the shape is last in its parent's ring, whose next
    // wraps to the ring head.
    shape_class* next = *c.next ? named[c.next] : parent->child_ring_head();
    EXPECT_EQ(shape->next_sibling(), next);
}

INSTANTIATE_TEST_SUITE_P(
    names, add_shape_placement,
    testing::Values(placement_case{"_P", false, "_P", "X"},       // into the part, first
                    placement_case{"_S", false, "", "_S"},        // a sphere takes no child: before it
                    placement_case{"_Surf", false, "", "_Surf"},  // a surface part refuses a sphere
                    placement_case{"_Surf", true, "_Surf", ""},   // and takes a line
                    placement_case{"_N", false, "_N", ""},        // the first in pre-order
                    placement_case{"P", false, "", "_P"},         // no mark: after the selection
                    placement_case{"a_P", false, "", "_P"},       // the underscore is not leading
                    placement_case{"_p", false, "", "_P"},        // names compare exactly
                    placement_case{"_P ", false, "", "_P"}));     // the whole text

TEST(add_shape, the_new_shape_takes_its_parents_colour)
{
    figure_class figure;
    part_class* part = add_part(figure, "coloured");
    part->own_base_color = 1;
    part->base_color = rgb(0.5f, 0.25f, 0.125f);
    part->base_color_word = 7;
    figure.selection.clear();
    auto* sphere = new sphere_class(&figure);
    // Here the second argument is the part's child ring head, so the sphere goes into the coloured
    // part, which has its own base colour set.
    figure.add_shape(sphere, part->child_ring_head());
    EXPECT_EQ(sphere->base_color, rgb(0.5f, 0.25f, 0.125f));
    EXPECT_EQ(sphere->base_color_word, 7u);
}

TEST(add_shape, redraws_and_keeps_the_cursor_state)
{
    figure_class figure;
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    figure.cursor.drawer.shown = 1;
    add_part(figure, "A");
    // -1 marks every pane for redrawing.
    EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, -1);
    EXPECT_EQ(figure.cursor.drawer.shown, 1);
    EXPECT_EQ(figure.cursor.drawer.enabled, 1);
}

TEST(add_shape, leaves_the_mapping_mode)
{
    figure_class figure;
    figure.current_click_handler->set_mapping_mode(true);
    add_part(figure, "A");
    EXPECT_FALSE(figure.current_click_handler->is_mapping_mode());
}

TEST(insert_shape, a_bad_position_raises_414)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    part->add_reference();
    // Position 5 is refused with 414 when a parent is given, but no error is raised without one.
    // The reference taken above is held across both calls and dropped at the end.
    EXPECT_THROW(insert_shape(part, figure.root_part.get(), 5), zolve_error);
    EXPECT_NO_THROW(insert_shape(part, nullptr, 5));
    part->release_reference();
}

}  // namespace
