/*
 * Exercises shape_list, a list of shape pointers that holds no references. The tests cover
 * single-entry lists, removing entries that lie within a part while keeping the others in order,
 * applying one matrix to every listed shape, drawing each shape's wireframe with its world matrix,
 * and sorting by tree order. The last test checks that transforming a long list at once gives the
 * same matrices as calling transform_shape on each shape in turn, under a turned parent with flat
 * joints between the shapes. small_tree keeps only the root in a shared pointer, and the rest of
 * the tree lives as long as that root.
 */
#include <gtest/gtest.h>

#include "foundation/matrix_builders.h"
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
    // The only owning pointer. a, b, c and d are plain pointers into the tree that this root keeps
    // alive.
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
    // log is a vector owned by the caller. Each draw_wireframe call appends the world matrix it
    // received and whether flags equalled 0x20.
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
    // assign_single drops both earlier entries, b and c, and leaves d as the only entry.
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
    // b, c and a itself are all removed because each lies within a. Both d entries survive in
    // their original order, so duplicates are kept.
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
    // With frame_own, the translation (1, 2, 3) lands in each listed shape's own transformation. c
    // is not in the list, so its translation stays at zero.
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
    // a is translated by 5 on x, so the drawn sphere inserted under it has a world x translation
    // of 5, the same value that shape_world_matrix reports.
    t.a->transformation = mat4(vec3(5.0f, 0.0f, 0.0f));
    std::vector<std::pair<mat4, bool>> log;
    auto* drawn = new drawn_sphere(&log);
    t.a->insert_child(drawn, -1);
    shape_list list = shape_list::from_shape(drawn);
    list.append(t.b);  // a kind that draws nothing yet
    // Only drawn_sphere writes to the log, so one entry is expected even though the list holds two
    // shapes.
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
    // The tree was built with no figure (nullptr owner), and the sort leaves the append order b, d
    // unchanged.
    list.sort_by_tree_order();
    EXPECT_EQ(list[0], t.b);
    EXPECT_EQ(list[1], t.d);
}

TEST(shape_list, a_long_list_moves_each_shape_as_one_by_one_with_flat_joints_between_them)
{
    // Two copies of one tree: root: p (turned) holding spheres with flat
    // joints among them, then spheres at the top.
    struct tree {
        shared_pointer_template<part_class> root{new part_class(nullptr)};
        shape_list spheres;
        tree()
        {
            root->transformation = mat4(vec3(0.0f, 1.0f, 0.0f));
            auto* p = new part_class(nullptr);
            p->transformation = rotation_matrix(vec3(0, 0, 1), 0.6f) * mat4(vec3(3.0f, 0.0f, 0.0f));
            root->insert_child(p, -1);
            for (int32_t i = 0; i < 30; ++i) {
                // The condition i % 7 == 3 inserts a flat rotator joint before spheres 3, 10, 17
                // and 24. Each joint has a different axis point and scalar, so the joints differ
                // along the chain.
                if (i % 7 == 3) {
                    auto* joint = new part_class(nullptr);
                    joint->joint.set_type(false, joint_rotator);
                    joint->joint.points[1] = vec3(0.3f * static_cast<float>(i), 1, 0);
                    joint->joint.set_scalar(0.4f + 0.1f * static_cast<float>(i));
                    joint->joint.flat_joint = 1;
                    p->insert_child(joint, -1);
                }
                auto* s = new sphere_class(nullptr);
                s->transformation = mat4(vec3(static_cast<float>(i), 0.0f, 0.0f));
                (i < 25 ? p : root.get())->insert_child(s, -1);
                spheres.append(s);
            }
        }
    };
    tree listed;
    tree single;
    const mat4 m = rotation_matrix(vec3(1, 0, 0), 0.8f) * mat4(vec3(0.0f, 0.0f, 2.0f));
    // Both frames are applied one after the other to the same two trees, so the view-frame
    // comparison starts from the result of the world-frame step.
    for (int32_t frame : {int32_t(frame_world), int32_t(frame_view)}) {
        SCOPED_TRACE(frame);
        listed.spheres.transform(m, frame);
        for (shape_class* s : single.spheres)
            transform_shape(s, m, frame);
        for (int32_t i = 0; i < listed.spheres.count; ++i) {
            SCOPED_TRACE(i);
            const mat4& a = listed.spheres[i]->transformation;
            const mat4& b = single.spheres[i]->transformation;
            // Each entry is compared with a tolerance of 1e-4, so small float differences between
            // the batched path and the one-by-one path are accepted.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-4f);
        }
    }
}
