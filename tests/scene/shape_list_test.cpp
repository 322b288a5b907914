#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"

namespace {

// root: a (part: b, c), d
struct small_tree {
    shared_pointer_template<part_class> root{new part_class(nullptr)};
    part_class* a;
    shape_class* b;
    shape_class* c;
    shape_class* d;

    small_tree() {
        a = new part_class(nullptr);
        root->insert_child(a, -1);
        b = new sphere_class(nullptr);
        c = new sphere_class(nullptr);
        a->insert_child(b, -1);
        a->insert_child(c, -1);
        d = new sphere_class(nullptr);
        root->insert_child(d, -1);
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

