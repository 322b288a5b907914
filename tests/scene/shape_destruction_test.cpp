#include <gtest/gtest.h>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"
#include "support/math_test_support.h"

TEST(shape_destruction, part_takes_its_subtree_along)
{
    const int32_t before = shape_class::live_count();
    {
        shared_pointer_template<part_class> part(new part_class(nullptr));
        auto* inner = new part_class(nullptr);
        part->insert_child(inner, -1);
        for (int i = 0; i < 5; ++i)
            inner->insert_child(new sphere_class(nullptr), -1);
        part->insert_child(new line_class(nullptr), -1);
        EXPECT_EQ(shape_class::live_count(), before + 2 + 2 + 5 + 1);
    }
    EXPECT_EQ(shape_class::live_count(), before);
}

TEST(shape_destruction, child_held_elsewhere_survives_its_part)
{
    shared_pointer_template<shape_class> kept;
    {
        shared_pointer_template<part_class> part(new part_class(nullptr));
        auto* sphere = new sphere_class(nullptr);
        part->insert_child(sphere, -1);
        kept.assign(sphere);
    }
    EXPECT_EQ(kept->reference_count, 1);
    EXPECT_EQ(kept->kind(), shape_kind_sphere);
}

// The kept shape must not keep pointing at the part that went: its depth,
// the flags it inherits on a rename and its world matrix read up the chain.
TEST(shape_destruction, kept_child_answers_as_one_without_a_parent)
{
    shared_pointer_template<shape_class> kept;
    {
        shared_pointer_template<part_class> part(new part_class(nullptr));
        part->rename("#!outer");
        part->transformation = translation_matrix({10, 0, 0});
        auto* sphere = new sphere_class(nullptr);
        part->insert_child(sphere, -1);
        kept.assign(sphere);
    }
    kept->rename("kept");
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->depth(), 0);
    EXPECT_EQ(kept->render_flags, 0u);
    expect_near(shape_world_matrix(kept.get(), true), mat4_identity);
}

// A chain this deep overflows the stack when copying or destroying recurses
// per level.
TEST(shape_destruction, deep_chain_copies_and_goes_without_recursion)
{
    constexpr int32_t depth = 100000;
    const int32_t before = shape_class::live_count();
    {
        shared_pointer_template<part_class> top(new part_class(nullptr));
        part_class* parent = top.get();
        for (int32_t i = 1; i < depth; ++i) {
            auto* part = new part_class(nullptr);
            parent->insert_child(part, -1);
            parent = part;
        }
        parent->insert_child(new sphere_class(nullptr), -1);
        EXPECT_EQ(shape_class::live_count(), before + 2 * depth + 1);

        shared_pointer_template<shape_class> copy(clone_shape_tree(top.get()));
        EXPECT_EQ(shape_class::live_count(), before + 4 * depth + 2);
        int32_t levels = 0;
        shape_class* s = copy.get();
        while (s->kind() == shape_kind_part) {
            ++levels;
            s = s->first_child();
        }
        EXPECT_EQ(levels, depth);
        EXPECT_EQ(s->kind(), shape_kind_sphere);
        EXPECT_EQ(s->depth(), depth);
        copy->next_link.release();
        copy->previous_link.release();
    }
    EXPECT_EQ(shape_class::live_count(), before);
}

#include "scene/figure_class.h"

namespace {

// A part P under the root holds a joint part J and a shape S that something
// outside the tree (a plug-in's interface) keeps; S, or a line below S, is
// bound to J and links to it. P goes: S stays, J goes with P.
struct survivor_case {
    const char* name;
    bool joint_first;        // J before S in P's ring
    bool bound_below;        // S is a part and a line inside it is bound, not S
    bool joint_is_top;       // P itself is the joint (no J)
    bool joint_in_survivor;  // J lies inside S, so it stays too
};

class shape_destruction_survivor : public testing::TestWithParam<survivor_case> {};

TEST_P(shape_destruction_survivor, keeps_nothing_naming_a_joint_that_went)
{
    const survivor_case& c = GetParam();
    figure_class figure;
    auto* top = new part_class(&figure);
    figure.root_part->insert_child(top, -1);
    part_class* joint = top;
    shared_pointer_template<shape_class> kept;
    if (c.bound_below || c.joint_in_survivor)
        kept.assign(new part_class(&figure));
    else
        kept.assign(new sphere_class(&figure));
    if (!c.joint_is_top) {
        joint = new part_class(&figure);
        if (c.joint_in_survivor)
            as_part(kept.get())->insert_child(joint, -1);
        else
            top->insert_child(joint, c.joint_first ? -1 : 0);
    }
    joint->joint.type = 1;
    top->insert_child(kept.get(), -1);

    shape_class* bound = kept.get();
    skin_binding_list* bindings;
    if (c.bound_below || c.joint_in_survivor) {
        auto* line = new line_class(&figure);
        as_part(kept.get())->insert_child(line, -1);
        bound = line;
        bindings = &line->skin_bindings;
    } else {
        bindings = &static_cast<sphere_class*>(kept.get())->skin_bindings;
    }
    bindings->append(joint, 1.0f);
    bound->link_target = joint;
    kept->link_target = joint;

    top->unlink();  // P goes, and J with it unless S keeps it

    if (c.joint_in_survivor) {
        ASSERT_EQ(bindings->count(), 1);
        EXPECT_EQ(bindings->entry(0).joint(), joint);
        EXPECT_EQ(bound->link_target, joint);
    } else {
        EXPECT_EQ(bindings->count(), 0);
        EXPECT_EQ(bound->link_target, nullptr);
        EXPECT_EQ(kept->link_target, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, shape_destruction_survivor,
    testing::Values(survivor_case{"joint_first", true, false, false, false},
                    survivor_case{"joint_after", false, false, false, false},
                    survivor_case{"bound_below_the_survivor", true, true, false, false},
                    survivor_case{"the_part_itself_is_the_joint", false, false, true, false},
                    survivor_case{"joint_kept_by_the_survivor", false, false, false, true}),
    [](const testing::TestParamInfo<survivor_case>& info) { return std::string(info.param.name); });

}  // namespace

// A part in static storage goes at exit, after the thread's own storage: its
// children must still be taken along without touching what has gone.
TEST(shape_destruction, a_part_in_static_storage_takes_its_children_at_exit)
{
    static shared_pointer_template<part_class> kept_to_the_end(new part_class(nullptr));
    auto* inner = new part_class(nullptr);
    kept_to_the_end->insert_child(inner, -1);
    inner->insert_child(new sphere_class(nullptr), -1);
    EXPECT_EQ(kept_to_the_end->first_child(), inner);
}
