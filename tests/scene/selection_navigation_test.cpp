// Moving the selection, ancestry tests and linking new shapes.

#include "scene/insert_new_shape.h"
#include "scene/selection_navigation.h"

#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/selection_change_notice.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "support/figure_selection.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Mixes the test base with part_tree_builder, whose add_part and add_sphere helpers build into the
// tree of the owner pointer that SetUp sets. Owner is set to this fixture's own figure, so it must
// be set before any helper call.
struct selection_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    void select(const std::vector<shape_class*>& shapes) { select_shapes(figure, shapes); }
    std::vector<shape_class*> selected() { return selected_shapes(figure); }
    void pick(std::vector<shape_class*> shapes)
    {
        // Zeroing the count first makes each call replace the pick list instead of adding to it.
        // The entries keep the order given, which the cycling test depends on.
        figure.pick_list.count = 0;
        for (shape_class* s : shapes)
            figure.pick_list.append(pick_entry{s, {}});
    }
};

// Here flat and b are both children of a, and flat is added first. So once flat is marked as a
// flat joint, s (inside b) counts as moved by it. Resetting flat_joint to zero removes that link.
// is_within holds for a shape itself and for each ancestor, but not for an unrelated branch or a
// descendant.
TEST_F(selection_test, ancestry_and_flat_joints)
{
    part_class* a = add_part(root());
    part_class* flat = add_part(a);
    flat->joint.type = joint_rotator;
    flat->joint.flat_joint = 1;
    part_class* b = add_part(a);
    shape_class* s = add_sphere(b);
    part_class* other = add_part(root());

    EXPECT_TRUE(s->is_within(s));
    EXPECT_TRUE(s->is_within(a));
    EXPECT_FALSE(s->is_within(other));
    EXPECT_FALSE(a->is_within(s));

    EXPECT_TRUE(s->is_moved_by(flat));  // the flat joint precedes an ancestor
    EXPECT_TRUE(s->is_moved_by(a));
    EXPECT_FALSE(s->is_moved_by(other));
    EXPECT_FALSE(flat->is_moved_by(b));

    flat->joint.flat_joint = 0;
    EXPECT_FALSE(s->is_moved_by(flat));
}

// The line sits directly under root, before the part named with a leading bar. Only after that
// part's joint type is set to joint_along_path does the part count as bar-marked, and the line
// stop counting as not being a path curve.
TEST_F(selection_test, path_curves_and_bar_marked_joints)
{
    auto* line = new line_class(&figure);
    root()->insert_child(line, -1);
    part_class* joint = add_part(root(), "|arm");
    EXPECT_TRUE(line->is_not_path_curve());
    EXPECT_FALSE(joint->is_bar_marked_joint());
    joint->joint.type = joint_along_path;
    EXPECT_FALSE(line->is_not_path_curve());
    EXPECT_TRUE(joint->is_bar_marked_joint());
    EXPECT_TRUE(joint->is_not_path_curve());
}

// The pick order is a, b, c. Starting from b, next reaches c, and a second next fails at the end
// without wrapping. Two previous steps go from c to b to a, and a third fails. With two shapes
// selected, cycling refuses and leaves both selected.
TEST_F(selection_test, pick_cycling_does_not_wrap)
{
    shape_class* a = add_sphere(root());
    shape_class* b = add_sphere(root());
    shape_class* c = add_sphere(root());
    pick({a, b, c});
    select({b});
    EXPECT_TRUE(select_next_picked());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{c}));
    EXPECT_FALSE(select_next_picked());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{c}));
    EXPECT_TRUE(select_previous_picked());
    EXPECT_TRUE(select_previous_picked());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{a}));
    EXPECT_FALSE(select_previous_picked());

    select({a, b});
    EXPECT_FALSE(select_next_picked());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{a, b}));
}

// Packs each notice as old count times ten plus new count. For example, three selected before and
// two after records 32.
std::vector<int32_t> notified;
void count_notice(figure_class*, const shape_list& old_list, const shape_list& new_list)
{
    notified.push_back(old_list.count * 10 + new_list.count);
}

// Both c1 and c2 lie inside part, so adding part drops them and appends part after other. That is
// one change from three shapes to two, recorded as 32. The first add returns -1 and adding the
// same part again returns 1.
TEST_F(selection_test, adding_a_part_drops_its_selected_descendants)
{
    part_class* part = add_part(root());
    shape_class* c1 = add_sphere(part);
    shape_class* c2 = add_sphere(part);
    shape_class* other = add_sphere(root());
    select({c1, other, c2});
    notified.clear();
    selection_changed_hook.install(count_notice);
    EXPECT_EQ(add_to_selection(&figure, part), -1);
    // The hook is removed before the second add, so that call leaves notified unchanged.
    selection_changed_hook.install(nullptr);
    EXPECT_EQ(selected(), (std::vector<shape_class*>{other, part}));
    EXPECT_EQ(notified, (std::vector<int32_t>{32}));
    EXPECT_EQ(add_to_selection(&figure, part), 1);
}

// b is unlisted, so sibling moves from c step over it to a and back. Each such move also sets
// active_shape. Once a is unlisted too, c has no earlier listed sibling, and the move fails
// without changing the selection.
TEST_F(selection_test, tree_walks_skip_unlisted_shapes)
{
    part_class* part = add_part(root());
    shape_class* a = add_sphere(part);
    shape_class* b = add_sphere(part);
    shape_class* c = add_sphere(part);
    b->listed = 0;

    select({c});
    EXPECT_TRUE(select_previous_sibling());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{a}));
    EXPECT_EQ(figure.active_shape, a);
    EXPECT_FALSE(select_previous_sibling());
    EXPECT_TRUE(select_next_sibling());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{c}));
    a->listed = 0;
    EXPECT_FALSE(select_previous_sibling());  // every earlier sibling unlisted
    EXPECT_EQ(selected(), (std::vector<shape_class*>{c}));

    EXPECT_TRUE(select_parent());
    EXPECT_EQ(selected(), (std::vector<shape_class*>{part}));
    EXPECT_TRUE(select_first_child());  // skips the unlisted a and b
    EXPECT_EQ(selected(), (std::vector<shape_class*>{c}));

    // The root has neither a parent nor siblings. select_children picks its only child at this
    // point, part, and leaves active_shape null. The lone sphere inside a new part has no siblings
    // and no children, so both moves fail.
    select({root()});
    EXPECT_FALSE(select_parent());
    EXPECT_FALSE(select_next_sibling());
    EXPECT_TRUE(select_children(&figure));
    EXPECT_EQ(selected(), (std::vector<shape_class*>{part}));
    EXPECT_EQ(figure.active_shape, nullptr);

    shape_class* alone = add_sphere(add_part(root()));
    select({alone});
    EXPECT_FALSE(select_next_sibling());
    EXPECT_FALSE(select_children(&figure));
}

// The wheel part is added to root before the second hub. The nested hub therefore comes first in
// tree order and wins. The lookup is case-sensitive, an empty name matches nothing, and a failed
// lookup keeps the previous selection.
TEST_F(selection_test, find_by_name_takes_the_first_in_tree_order)
{
    part_class* part = add_part(root(), "wheel");
    shape_class* inner = add_sphere(part, "hub");
    add_sphere(root(), "hub");
    EXPECT_TRUE(find_and_select_by_name(&figure, "hub"));
    EXPECT_EQ(selected(), (std::vector<shape_class*>{inner}));
    EXPECT_FALSE(find_and_select_by_name(&figure, "Hub"));
    EXPECT_FALSE(find_and_select_by_name(&figure, ""));
    EXPECT_EQ(selected(), (std::vector<shape_class*>{inner}));
}

TEST_F(selection_test, new_shapes_go_after_the_selection)
{
    shape_class* first = add_sphere(root());
    part_class* empty = add_part(root());
    part_class* surface = add_part(root());
    // part_type 1 and master_surface 1 turn these two parts into containers. A sphere cannot go
    // inside them, so the rows below expect it to land next to them instead.
    surface->part_type = 1;
    auto* line = new line_class(&figure);
    surface->insert_child(line, -1);
    part_class* masters = add_part(root());
    masters->master_surface = 1;
    auto* master = new master_surface_class(&figure);
    masters->insert_child(master, -1);

    struct row {
        const char* what;
        shape_class* selected;
        shape_class* expected_parent;
        shape_class* expected_previous;  // null: the parent's last child
    };
    const row rows[] = {
        {"the root appends", root(), root(), nullptr},
        {"an empty part takes it as its only child", empty, empty, nullptr},
        {"a surface line sends a sphere after its part", line, root(), surface},
        {"a master surface sends a sphere after the master-surface part", master, root(), masters},
    };
    // Rows run in order against one growing tree, so each row's sphere stays in place for the rows
    // after it. insert_new_shape places the sphere relative to the current selection, then makes
    // it the sole selection and the active shape.
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        select({r.selected});
        auto* sphere = new sphere_class(&figure);
        insert_new_shape(sphere);
        EXPECT_EQ(sphere->parent(), r.expected_parent);
        if (r.expected_previous == nullptr) {
            EXPECT_EQ(as_part(r.expected_parent)->child_at(-2), sphere);
        }
        else
            EXPECT_EQ(r.expected_previous->next_sibling(), sphere);
        EXPECT_EQ(selected(), (std::vector<shape_class*>{sphere}));
        EXPECT_EQ(figure.active_shape, sphere);
    }
    // None of the insertions move the sphere that was added first.
    EXPECT_EQ(first->parent(), root());

    // A new line starts without selected points.
    auto* drawn = new line_class(&figure);
    // The point is marked selected before insertion, so the check below shows that
    // insert_new_shape clears it.
    control_point_class point(vec3(1, 0, 0));
    point.selected = 1;
    drawn->control_points.append(point);
    insert_new_shape(drawn);
    EXPECT_EQ(drawn->control_points[0].selected, 0);
}

}  // namespace
