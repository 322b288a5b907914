#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"



TEST(shape_destruction, part_takes_its_subtree_along) {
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

TEST(shape_destruction, child_held_elsewhere_survives_its_part) {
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

// A chain this deep overflows the stack when copying or destroying recurses
// per level.
TEST(shape_destruction, deep_chain_copies_and_goes_without_recursion) {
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
