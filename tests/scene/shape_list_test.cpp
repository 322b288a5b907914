#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

#include <vector>

namespace {

// root: a (part: b, c), d
struct small_tree {
    shared_pointer_template<part_class> root{new part_class(nullptr)};
    part_class* a;
    shape_class* b;
    shape_class* c;
    shape_class* d;

    small_tree()
    {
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

// Notes each wireframe drawing with its matrix and flag.
class drawn_sphere : public sphere_class {
public:
    explicit drawn_sphere(std::vector<std::pair<mat4, bool>>* log) : sphere_class(nullptr), log(log) {}
    void draw_wireframe(mat4 world, int32_t flags, part_class*, line_batch*) override
    {
        log->push_back({world, flags == 0x20});
    }
    std::vector<std::pair<mat4, bool>>* log;
};

}  // namespace

TEST(shape_list, single_shape_lists)
{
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

TEST(shape_list, remove_within_keeps_the_order_of_the_others)
{
    small_tree t;
    shape_list list;
    for (shape_class* s : {t.d, t.b, static_cast<shape_class*>(t.a), t.c, t.d})
        list.append(s);
    list.remove_within(t.a);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list[0], t.d);
    EXPECT_EQ(list[1], t.d);
}

TEST(shape_list, transform_moves_every_listed_shape)
{
    small_tree t;
    shape_list list;
    list.append(t.b);
    list.append(t.d);
    list.transform(mat4(vec3(1.0f, 2.0f, 3.0f)), frame_own);
    for (shape_class* s : {t.b, t.d}) {
        EXPECT_EQ(s->transformation.m[3][0], 1.0f);
        EXPECT_EQ(s->transformation.m[3][2], 3.0f);
    }
    EXPECT_EQ(t.c->transformation.m[3][0], 0.0f);
}

TEST(shape_list, draw_wireframes_hands_each_shape_its_world_matrix)
{
    small_tree t;
    t.a->transformation = mat4(vec3(5.0f, 0.0f, 0.0f));
    std::vector<std::pair<mat4, bool>> log;
    auto* drawn = new drawn_sphere(&log);
    t.a->insert_child(drawn, -1);
    shape_list list = shape_list::from_shape(drawn);
    list.append(t.b);  // a kind that draws nothing yet
    list.draw_wireframes(0x20);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first.m[3][0], shape_world_matrix(drawn).m[3][0]);
    EXPECT_EQ(log[0].first.m[3][0], 5.0f);
    EXPECT_TRUE(log[0].second);
}

TEST(shape_list, sort_leaves_shapes_outside_a_figure_alone)
{
    small_tree t;
    shape_list list;
    list.append(t.b);
    list.append(t.d);
    list.sort_by_tree_order();
    EXPECT_EQ(list[0], t.b);
    EXPECT_EQ(list[1], t.d);
}
