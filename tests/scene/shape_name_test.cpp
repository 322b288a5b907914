/*
 * Checks how a shape's name drives derived attributes. rename and name.assign recompute
 * boolean_code from leading marks, and render_flags from those marks combined with switch2 and the
 * parent's flags. The switch accessors resolve unset values up the parent chain.
 * shape_display_name returns the name when one is set and otherwise the kind text. A child's flags
 * change only when its own update_name_attributes is called.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"

TEST(shape_name, boolean_code_from_marks)
{
    struct row {
        const char* name;
        int32_t code;
    };
    // Only leading marks count: "a*" and "x*&" give 0. "*&x" and "&*x" give the same code in
    // either order. "*$x" keeps the code of "*x", and "$-" keeps the code of "$x". "&" alone gives
    // the same code as "&x".
    const row rows[] = {
        {"", 0},     {"a*", 0},  {"*&x", 5},   {"&*x", 5}, {"*x", 1},   {"$x", 4},  {"&$x", 8}, {"\\x", 3},
        {"&\\x", 7}, {"-x", 2},  {"-&x", 6},   {"=x", 9},  {"=&x", 10}, {"+!", 11}, {"+x", 11}, {"!x", 11},
        {"&", 10},   {"&x", 10}, {"plain", 0}, {"#x", 0},  {"*$x", 1},  {"$-", 4},  {"x*&", 0},
    };
    shared_pointer_template<shape_class> shape(new sphere_class(nullptr));
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shape->rename(r.name);
        EXPECT_EQ(shape->boolean_code, r.code);
    }
}

TEST(shape_name, renaming_updates_code_and_flags_at_once)
{
    shared_pointer_template<shape_class> shape(new sphere_class(nullptr));
    shape->rename("*&x");
    EXPECT_EQ(shape->boolean_code, 5);
    // Assigning the name directly recomputes boolean_code as well, not only rename does.
    shape->name.assign("x");
    EXPECT_EQ(shape->boolean_code, 0);
    shape->name.assign("#x");
    EXPECT_EQ(shape->render_flags, 1u);
    shape->name.assign("!x");
    EXPECT_EQ(shape->render_flags, 2u);
    // render_flags are expected to be 1, 2 and 3 for the names "#x", "!x" and "^#x".
    shape->name.assign("^#x");
    EXPECT_EQ(shape->render_flags, 3u);
    // A null name clears both render_flags and boolean_code.
    shape->name.assign(nullptr);
    EXPECT_EQ(shape->render_flags, 0u);
    EXPECT_EQ(shape->boolean_code, 0);
}

TEST(shape_name, render_flags_follow_switch_2_and_parents)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    shape_class* child = new sphere_class(nullptr);
    part->insert_child(child, -1);
    part->rename("#hidden");
    EXPECT_EQ(part->render_flags, 1u);
    // Only the renamed shape changes right after a rename.
    EXPECT_EQ(child->render_flags, 0u);
    // inherited_render_flags already reports the part's new flag, but the child picks it up only
    // in its own update on the next line.
    EXPECT_EQ(shape_class::inherited_render_flags(part.get()), 1u);
    child->update_name_attributes();
    EXPECT_EQ(child->render_flags, 1u);
    // A child's switch2 of 1 overrides the inherited flag and leaves 0.
    child->switch2 = 1;
    child->update_name_attributes();
    EXPECT_EQ(child->render_flags, 0u);
    child->switch2 = -1;
    part->switch2 = 1;  // marks are applied after the switch
    part->update_name_attributes();
    EXPECT_EQ(part->render_flags, 1u);
    part->rename("x");
    // With the plain name "x", switch2 of 0 on its own yields render_flags of 1. The child, whose
    // switch2 is -1, then follows the part.
    part->switch2 = 0;
    part->update_name_attributes();
    EXPECT_EQ(part->render_flags, 1u);
    child->update_name_attributes();
    EXPECT_EQ(child->render_flags, 1u);
    // After the part is renamed "!x", the child reports 3 once it updates.
    part->rename("!x");
    child->update_name_attributes();
    EXPECT_EQ(child->render_flags, 3u);
}

TEST(shape_name, switches_resolve_up_the_chain)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    auto* inner = new part_class(nullptr);
    part->insert_child(inner, -1);
    shape_class* child = new sphere_class(nullptr);
    inner->insert_child(child, -1);
    // With no switches set anywhere, switch1 and switch4 read true and switch3 reads false.
    EXPECT_TRUE(child->effective_switch1());
    EXPECT_FALSE(child->effective_switch3());
    EXPECT_TRUE(inner->effective_switch4());
    part->switch1 = 0;
    part->switch3 = 1;
    part->switch4 = 0;
    EXPECT_FALSE(child->effective_switch1());
    EXPECT_TRUE(child->effective_switch3());
    EXPECT_FALSE(inner->effective_switch4());
    // Values set on inner override those of the outer part for inner and its child.
    inner->switch1 = 1;
    inner->switch4 = 1;
    EXPECT_TRUE(child->effective_switch1());
    EXPECT_TRUE(inner->effective_switch4());
}

TEST(shape_name, display_name_is_the_name_or_the_kind)
{
    load_string_table();
    shared_pointer_template<line_class> line(new line_class(nullptr));
    EXPECT_STREQ(shape_display_name(line.get()), "Open Line");
    line->sweep.assign(new shape_modification_class());
    line->sweep->kind = 2;
    EXPECT_STREQ(shape_display_name(line.get()), "Revolved Open Line");
    line->control_points.set_closed(true);
    line->sweep->kind = 1;
    EXPECT_STREQ(shape_display_name(line.get()), "Extruded Closed Line");
    // Once the line is named, the name replaces the kind text whatever the sweep or closed state.
    line->rename("outline");
    EXPECT_STREQ(shape_display_name(line.get()), "outline");

    shared_pointer_template<part_class> part(new part_class(nullptr));
    EXPECT_STREQ(shape_display_name(part.get()), "Part");
    part->part_type = 1;
    EXPECT_STREQ(shape_display_name(part.get()), "Curved Surface");
    part->part_type = 0;
    // A joint type of 10 reads "Rotator" and 13 reads "Camera". Type 7 below throws, as it does in
    // shape_kind_name.
    part->joint.type = 10;
    EXPECT_STREQ(shape_display_name(part.get()), "Rotator");
    part->joint.type = 13;
    EXPECT_STREQ(shape_display_name(part.get()), "Camera");
    part->master_surface = 1;
    EXPECT_STREQ(shape_display_name(part.get()), "Master Surface");
    part->master_surface = 0;
    part->joint.type = 7;
    EXPECT_THROW(shape_display_name(part.get()), zolve_error);

    shared_pointer_template<sphere_class> sphere(new sphere_class(nullptr));
    EXPECT_STREQ(shape_display_name(sphere.get()), "Sphere");
}
