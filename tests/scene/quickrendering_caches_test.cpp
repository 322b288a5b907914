// Dropping the quick renderer's cached objects after edits.
#include <gtest/gtest.h>

#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_caches.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_list.h"
#include "scene/skin_binding_list.h"
#include "scene/sphere_class.h"

namespace {

// A shape counts as cached when it holds a quick-rendering object.
bool cached(const shape_class* shape)
{
    return shape->quickrendering_object.get() != nullptr;
}

// Gives the shape a new quick-rendering object that it owns, replacing any it had.
void cache(shape_class* shape)
{
    shape->quickrendering_object.owned_pointer_reset(new quickrendering_object_class(shape));
}

// Discarding a part's cache clears the part and everything below it but not its sibling; the list
// form clears each shape in the list.
TEST(quickrendering_caches, a_part_drops_its_whole_subtree_a_list_each_of_its_shapes)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    auto* inner = new sphere_class(&figure);
    auto* outer = new sphere_class(&figure);
    figure.root_part->insert_child(part, -1);
    figure.root_part->insert_child(outer, -1);
    part->insert_child(inner, -1);
    for (shape_class* s : {static_cast<shape_class*>(part), static_cast<shape_class*>(inner),
                           static_cast<shape_class*>(outer)})
        cache(s);
    discard_quickrendering_cache(part);
    EXPECT_FALSE(cached(part));
    EXPECT_FALSE(cached(inner));
    EXPECT_TRUE(cached(outer));
    discard_quickrendering_caches(shape_list::from_shape(outer));
    EXPECT_FALSE(cached(outer));
}

TEST(quickrendering_caches, a_moved_part_drops_the_shapes_its_joints_deform_or_that_it_takes_from_their_joints)
{
    struct row {
        const char* name;
        bool joint_inside;  // the bound joint lies in the moved part
        bool shape_inside;  // the shape does
        bool bound;
        bool dropped;
    };
    // A bound shape is dropped when exactly one of shape and joint lies in the moved part; it is
    // kept when neither does, and an unbound shape is kept even with both inside.
    const row rows[] = {
        {"joint moved", true, false, true, true},
        {"shape moved away from its joint", false, true, true, true},
        {"neither moved", false, false, true, false},
        {"not bound", true, true, false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row builds a new figure, so no cache or binding carries over from the row before.
        figure_class figure;
        auto* moved = new part_class(&figure);
        auto* elsewhere = new part_class(&figure);
        figure.root_part->insert_child(moved, -1);
        figure.root_part->insert_child(elsewhere, -1);
        auto* joint = new part_class(&figure);
        joint->joint.type = joint_rotator;
        (r.joint_inside ? moved : elsewhere)->insert_child(joint, -1);
        auto* sphere = new sphere_class(&figure);
        (r.shape_inside ? moved : elsewhere)->insert_child(sphere, -1);
        if (r.bound)
            sphere->skin_bindings.append(joint, 1.0f);
        cache(sphere);
        // The search starts at the root part, so it can find shapes outside the moved part that
        // are bound to joints inside it.
        discard_skin_quickrendering_caches(figure.root_part.get(), moved);
        EXPECT_EQ(!cached(sphere), r.dropped);
    }
}

// The binding sits on a control point of a line inside a surface part; discarding for the joint
// drops both the line's cache and its parent surface's cache.
TEST(quickrendering_caches, a_bound_line_of_a_surface_drops_the_surface_too)
{
    figure_class figure;
    auto* joint = new part_class(&figure);
    joint->joint.type = joint_rotator;
    auto* surface = new part_class(&figure);
    surface->part_type = 1;
    figure.root_part->insert_child(joint, -1);
    figure.root_part->insert_child(surface, -1);
    auto* line = new line_class(&figure);
    line->append_control_point({0, 0, 0});
    line->append_control_point({1, 0, 0});
    surface->insert_child(line, -1);
    line->control_points[0].skin_bindings.append(joint, 1.0f);
    cache(line);
    cache(surface);
    discard_skin_quickrendering_caches_of_joints(joint);
    EXPECT_FALSE(cached(line));
    EXPECT_FALSE(cached(surface));
}

}  // namespace
