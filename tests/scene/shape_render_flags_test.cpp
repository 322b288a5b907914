#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "render/apply_render_flags_subtree.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"

// part "#p": a, b (switch 2 = 1, part: c), s (surface part: line)
TEST(shape_render_flags, a_pass_hands_the_part_flags_down)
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

    apply_render_flags_subtree(part.get(), 0);
    EXPECT_EQ(part->render_flags, 1u);
    EXPECT_EQ(a->render_flags, 1u);
    EXPECT_EQ(b->render_flags, 0u);
    EXPECT_EQ(c->render_flags, 0u);
    EXPECT_EQ(surface->render_flags, 1u);
    EXPECT_EQ(line->render_flags, 0u);  // the children of a surface part keep theirs

    part->rename("!p");
    apply_render_flags_subtree(part.get(), 0);
    EXPECT_EQ(a->render_flags, 2u);
    EXPECT_EQ(c->render_flags, 2u);
}
