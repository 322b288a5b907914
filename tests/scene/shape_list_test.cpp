#include <gtest/gtest.h>

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"

namespace {

// root: a (part: b, c), d
struct small_tree {
    figure_class figure;
    part_class* a;
    shape_class* b;
    shape_class* c;
    shape_class* d;

    small_tree() {
        a = new part_class(&figure);
        figure.root_part->insert_child(a, -1);
        b = new sphere_class(&figure);
        c = new sphere_class(&figure);
        a->insert_child(b, -1);
        a->insert_child(c, -1);
        d = new sphere_class(&figure);
        figure.root_part->insert_child(d, -1);
    }
};

}  // namespace

TEST(shape_list, single_shape_lists) {
    small_tree t;
    shape_list list = shape_list::from_shape(t.b);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list[0], t.b);
    list.append(t.c);
    list.assign_single(t.d);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list[0], t.d);
    EXPECT_EQ(t.d->reference_count, 2);  // lists hold no references
}

TEST(shape_list, remove_within_keeps_the_order_of_the_others) {
    small_tree t;
    shape_list list;
    for (shape_class* s : {t.d, t.b, static_cast<shape_class*>(t.a), t.c, t.d})
        list.append(s);
    list.remove_within(t.a);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list[0], t.d);
    EXPECT_EQ(list[1], t.d);
}

TEST(shape_list, sort_by_tree_order_puts_the_last_in_the_tree_first) {
    small_tree t;
    shape_list list;
    for (shape_class* s : {t.b, t.d, static_cast<shape_class*>(t.a), t.c})
        list.append(s);
    list.sort_by_tree_order();
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list[0], t.d);
    EXPECT_EQ(list[1], t.c);
    EXPECT_EQ(list[2], t.b);
    EXPECT_EQ(list[3], t.a);
    EXPECT_EQ(t.figure.root_part->preorder_number, 0);
    EXPECT_EQ(t.a->preorder_number, 1);
    EXPECT_EQ(t.d->preorder_number, 4);
    shape_list empty;
    empty.sort_by_tree_order();
    EXPECT_EQ(empty.count, 0);
}
