#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "render/propagate_render_flags.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"

// part "#p": a, b (switch 2 = 1, part: c), s (surface part: line)
TEST(propagate_render_flags, a_pass_hands_the_part_flags_down)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    shape_class* a = new sphere_class(nullptr);
    auto* b = new part_class(nullptr);
    shape_class* c = new sphere_class(nullptr);
    auto* surface = new part_class(nullptr);
    auto* line = new line_class(nullptr);
    part->insert_child(a, -1);
    part->insert_child(b, -1);
    b->insert_child(c, -1);
    part->insert_child(surface, -1);
    surface->part_type = 1;
    surface->insert_child(line, -1);
    b->switch2 = 1;

    part->rename("#p");
    // Right after the rename only the part itself has changed.
    EXPECT_EQ(part->render_flags, 1u);
    EXPECT_EQ(a->render_flags, 0u);

    propagate_render_flags(part.get(), 0);
    EXPECT_EQ(part->render_flags, 1u);
    EXPECT_EQ(a->render_flags, 1u);
    EXPECT_EQ(b->render_flags, 0u);
    EXPECT_EQ(c->render_flags, 0u);
    EXPECT_EQ(surface->render_flags, 1u);
    EXPECT_EQ(line->render_flags, 0u);  // the children of a surface part keep theirs

    part->rename("!p");
    propagate_render_flags(part.get(), 0);
    EXPECT_EQ(a->render_flags, 2u);
    EXPECT_EQ(c->render_flags, 2u);
}

// "#" on a part reaches every shape below it, however deep, once the pass
// runs; a rename alone changes the renamed shape only.
TEST(propagate_render_flags, a_mark_on_a_part_flags_everything_below_it)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* marked = new part_class(nullptr);
    root->insert_child(marked, -1);
    part_class* parent = marked;
    for (int i = 0; i < 50; ++i) {
        auto* part = new part_class(nullptr);
        parent->insert_child(part, -1);
        parent = part;
    }
    shape_class* leaf = new sphere_class(nullptr);
    parent->insert_child(leaf, -1);
    shape_class* beside = new sphere_class(nullptr);
    root->insert_child(beside, -1);

    marked->rename("#marked");
    EXPECT_EQ(leaf->render_flags, 0u);
    propagate_render_flags(root.get(), 0);
    EXPECT_EQ(root->render_flags, 0u);
    EXPECT_EQ(marked->render_flags, 1u);
    EXPECT_EQ(parent->render_flags, 1u);
    EXPECT_EQ(leaf->render_flags, 1u);
    EXPECT_EQ(beside->render_flags, 0u);

    marked->rename("marked");
    propagate_render_flags(root.get(), 0);
    EXPECT_EQ(leaf->render_flags, 0u);
}
