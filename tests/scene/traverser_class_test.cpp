/*
 * Tests for traverser_class, the walk over a shape tree that calls enter and leave on each shape,
 * in pre- and post-order. While it walks it carries the world matrix, its inverse, flip parity,
 * boolean-operand state and level. A recording subclass logs every enter, leave and progress call
 * with the shape and depth, and optional hooks pick what enter and leave return. Those return
 * values steer the walk: 1 from enter skips the children but still leaves, and 2 from leave stops
 * the whole walk. The tests cover depth, exclusion, start lists, flat joints, skin bindings, name
 * marks, line holes, and restoring matrices after a stop or an exception, including a chain 100000
 * levels deep.
 */
#include "scene/traverser_class.h"

#include "foundation/matrix_builders.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One logged call: the kind of call, the shape the walk stood on, and its depth at that moment.
struct event {
    char what;  // 'e' enter, 'l' leave, 'p' progress
    shape_class* shape;
    int32_t depth;
};

// Walk that records every enter, leave and progress call; without a hook, enter and leave return
// go_on and the walk continues normally.
struct recording_walk : traverser_class {
    using traverser_class::traverser_class;
    int32_t enter() override
    {
        events.push_back({'e', current_shape, depth});
        return on_enter ? on_enter(*this) : go_on;
    }
    int32_t leave() override
    {
        events.push_back({'l', current_shape, depth});
        return on_leave ? on_leave(*this) : go_on;
    }
    void step_progress() override { events.push_back({'p', current_shape, depth}); }
    std::vector<event> events;
    std::function<int32_t(recording_walk&)> on_enter, on_leave;
    // Counts logged events of one kind; for example, a walk over root, a part and two spheres logs
    // four 'e' events.
    int32_t count(char what) const
    {
        int32_t n = 0;
        for (const event& e : events)
            n += e.what == what;
        return n;
    }
};

// Fixture whose walk_all starts a walk at the root of the fixture's loose tree.
struct traverser_test : loose_tree_test {
    // A walk of the whole tree.
    template <class W> void walk_all(W& walk)
    {
        walk.start_shape = root();
        walk.run();
    }
};

TEST_F(traverser_test, empty_figure_enters_and_leaves_the_root_once)
{
    recording_walk walk(nullptr);
    walk_all(walk);
    // Even with no children the root gets exactly one enter and one leave, both at depth 0.
    ASSERT_EQ(walk.count('e'), 1);
    ASSERT_EQ(walk.count('l'), 1);
    EXPECT_EQ(walk.events.front().shape, root());
    EXPECT_EQ(walk.events.front().depth, 0);
    EXPECT_EQ(walk.events.back().depth, 0);
}

TEST_F(traverser_test, pre_and_post_order_with_depths)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(a);
    sphere_class* c = add_sphere(root());
    recording_walk walk(nullptr);
    walk_all(walk);
    std::string order;
    std::vector<int32_t> depths;
    for (const event& e : walk.events)
        if (e.what != 'p') {
            order += e.what;
            order += e.shape == root() ? 'R' : e.shape == a ? 'A' : e.shape == b ? 'B' : 'C';
            depths.push_back(e.depth);
        }
    // Each shape is entered before its children and left after them; the root is depth 0 and each
    // part adds one.
    EXPECT_EQ(order, "eReAeBlBlAeClClR");
    EXPECT_EQ(depths, (std::vector<int32_t>{0, 1, 2, 2, 1, 1, 1, 0}));
    (void)c;
}

TEST_F(traverser_test, enter_result_1_skips_children_but_leaves)
{
    part_class* a = add_part(root());
    add_sphere(a);
    add_sphere(a);
    recording_walk walk(nullptr);
    walk.progress = 1;
    // Returning 1 on entering the part skips its two spheres, so only the root and the part are
    // entered and left.
    walk.on_enter = [a](recording_walk& w) { return w.current_shape == a ? 1 : 0; };
    walk_all(walk);
    EXPECT_EQ(walk.count('e'), 2);
    EXPECT_EQ(walk.count('l'), 2);
    // Root's own step, then one for the skipped part and one for each shape below it.
    EXPECT_EQ(walk.count('p'), 4);
}

TEST_F(traverser_test, leave_result_2_stops_and_restores_the_matrices)
{
    part_class* a = add_part(root());
    a->transformation = translation_matrix({1, 2, 3});
    part_class* b = add_part(a);
    b->transformation = uniform_scaling_matrix(2);
    sphere_class* deep = add_sphere(b);
    add_sphere(root());
    recording_walk walk(nullptr);
    // A second transformation is set to show that a stopped walk puts it back as it found it.
    walk.second_transformation = translation_matrix({0, 0, 9});
    walk.on_leave = [deep](recording_walk& w) {
        if (w.current_shape != deep)
            return 0;
        vec3 p = transform_point({1, 0, 0}, w.to_world);
        // The sphere's frame is scale 2 under a translation of (1, 2, 3), so (1, 0, 0) becomes (2,
        // 0, 0) and then (3, 2, 3); the second transformation does not enter to_world.
        EXPECT_EQ(p, vec3(3, 2, 3));
        // Returning 2 stops the walk, so this leave is the last event and the root and the other
        // sphere are never left.
        return 2;
    };
    walk_all(walk);
    EXPECT_EQ(walk.events.back().shape, deep);
    EXPECT_EQ(walk.count('l'), 1);
    // After the stop, to_world and from_world are back to the identity and the second
    // transformation is still the z move of 9.
    EXPECT_EQ(transform_point({1, 1, 1}, walk.to_world), vec3(1, 1, 1));
    EXPECT_EQ(transform_point({1, 1, 1}, walk.from_world), vec3(1, 1, 1));
    EXPECT_EQ(transform_point({1, 1, 1}, walk.second_transformation), vec3(1, 1, 10));
}

TEST_F(traverser_test, matrices_are_restored_when_an_overrider_throws)
{
    part_class* a = add_part(root());
    a->transformation = translation_matrix({1, 2, 3});
    add_sphere(a);
    recording_walk walk(nullptr);
    walk.on_enter = [](recording_walk& w) -> int32_t {
        // Throwing at depth 2 leaves the walk unwound from inside a translated part; the checks
        // below expect the matrices and flip parity back at their starting values.
        if (w.depth == 2)
            throw 7;
        return 0;
    };
    EXPECT_THROW(walk_all(walk), int);
    EXPECT_EQ(transform_point({0, 0, 0}, walk.to_world), vec3(0, 0, 0));
    EXPECT_EQ(walk.flip_parity, 0);
}

TEST_F(traverser_test, from_world_is_the_inverse_accumulation)
{
    part_class* a = add_part(root());
    a->transformation = translation_matrix({1, 2, 3}) * uniform_scaling_matrix(2);
    sphere_class* leaf = add_sphere(a);
    recording_walk walk(nullptr);
    walk.on_enter = [leaf](recording_walk& w) {
        if (w.current_shape == leaf) {
            vec3 p{5, 6, 7};
            // Mapping a point to world and back must give the point again, through a frame that
            // both scales and translates.
            vec3 back = transform_point(transform_point(p, w.to_world), w.from_world);
            EXPECT_NEAR(back.x, 5, 1e-4f);
            EXPECT_NEAR(back.y, 6, 1e-4f);
            EXPECT_NEAR(back.z, 7, 1e-4f);
        }
        return 0;
    };
    walk_all(walk);
}

TEST_F(traverser_test, flat_joint_moves_only_the_following_siblings)
{
    sphere_class* before = add_sphere(root());
    part_class* flat = add_part(root());
    flat->joint.set_type(false, joint_slider);
    flat->joint.points[1] = {0, 0, 1};
    // A slider along (0, 0, 1) set to 1 moves whatever follows it by 1 in z.
    flat->joint.set_scalar(1);
    // As a flat joint, the part moves only the siblings after it, so the sphere before it stays at
    // the origin.
    flat->joint.flat_joint = 1;
    sphere_class* after = add_sphere(root());
    recording_walk walk(nullptr);
    std::vector<vec3> origins;
    walk.on_enter = [&](recording_walk& w) {
        if (w.current_shape == before || w.current_shape == after)
            origins.push_back(transform_point({0, 0, 0}, w.to_world));
        return 0;
    };
    walk_all(walk);
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0], vec3(0, 0, 0));
    EXPECT_EQ(origins[1], vec3(0, 0, 1));
}

TEST_F(traverser_test, levels_from_name_marks)
{
    part_class* p = add_part(root(), "<<p");
    sphere_class* s = add_sphere(p, "s");
    sphere_class* at = add_sphere(p, "@s");
    sphere_class* down = add_sphere(root(), ">>>>d");
    part_class* deep = add_part(p, "<<<q");
    sphere_class* capped = add_sphere(deep, "c");
    struct level_walk : traverser_class {
        using traverser_class::traverser_class;
        int32_t enter() override
        {
            levels.push_back({current_shape, level()});
            return 0;
        }
        std::vector<std::pair<shape_class*, int32_t>> levels;
    };
    level_walk walk(nullptr);
    // With a level setting of 1, levels come from marks at the front of names; with the default
    // setting every level below is 0.
    walk.level_setting = 1;
    walk_all(walk);
    auto level_of = [&](shape_class* shape) {
        for (auto& [s2, l] : walk.levels)
            if (s2 == shape)
                return l;
        return -99;
    };
    // The expectations fit a base of 1, plus one per '<' and minus one per '>' in enclosing names,
    // held between 1 and 4, with '@' giving 0. So s is 1+2=3, d is 1-4 held at 1, and c is 3+3=6
    // held at 4.
    EXPECT_EQ(level_of(s), 3);
    EXPECT_EQ(level_of(at), 0);
    EXPECT_EQ(level_of(down), 1);
    EXPECT_EQ(level_of(capped), 4);

    level_walk none(nullptr);
    walk_all(none);
    // Without a level setting the same shapes are entered, but each is at level 0.
    EXPECT_EQ(none.levels.size(), walk.levels.size());
    for (auto& [shape, level] : none.levels)
        EXPECT_EQ(level, 0);
}

// Every draw and rendering walks the tree: a chain nested this deep must
// not overflow the stack, and keeps the order, matrices and levels.
TEST_F(traverser_test, walks_a_chain_of_100000_levels)
{
    constexpr int32_t levels = 100000;
    part_class* parent = root();
    // Each of the 99999 parts moves 1 in x and is flipped, and the names add '<<' at i = 10 and
    // '>' halfway down.
    for (int32_t i = 1; i < levels; ++i) {
        const char* name = i == 10 ? "<<up" : i == levels / 2 ? ">down" : nullptr;
        parent = add_part(parent, name);
        parent->transformation = translation_matrix({1, 0, 0});
        parent->flipped = 1;
    }
    sphere_class* deepest = add_sphere(parent);
    sphere_class* capped = add_sphere(parent, "@capped");

    struct chain_walk : traverser_class {
        using traverser_class::traverser_class;
        int32_t enter() override
        {
            ++entered;
            if (current_shape == capped)
                capped_level = level();
            if (current_shape != deepest)
                return go_on;
            deepest_depth = depth;
            deepest_level = level();
            deepest_flip = flip_parity;
            origin = transform_point({0, 0, 0}, to_world);
            back = transform_point(origin, from_world);
            return go_on;
        }
        int32_t leave() override
        {
            if (first_left == nullptr)
                first_left = current_shape;
            ++left;
            return go_on;
        }
        shape_class* deepest = nullptr;
        shape_class* capped = nullptr;
        shape_class* first_left = nullptr;
        int32_t entered = 0, left = 0, deepest_depth = -1, deepest_level = -1, capped_level = -1;
        uint8_t deepest_flip = 0;
        vec3 origin, back;
    } walk(nullptr);
    walk.deepest = deepest;
    walk.capped = capped;
    walk.level_setting = 1;
    walk_all(walk);

    // The root, 99999 parts and two spheres make levels + 2 enters, with an equal number of
    // leaves.
    EXPECT_EQ(walk.entered, levels + 2);
    EXPECT_EQ(walk.left, levels + 2);
    EXPECT_EQ(walk.first_left, deepest);
    // The root sits at depth 0 and each part adds one, so the deepest sphere is at depth 100000.
    EXPECT_EQ(walk.deepest_depth, levels);
    // By the same marks, 1 + 2 - 1 = 2.
    EXPECT_EQ(walk.deepest_level, 2);
    EXPECT_EQ(walk.capped_level, 0);
    // 99999 flipped parts give an odd parity of 1.
    EXPECT_EQ(walk.deepest_flip, (levels - 1) % 2);
    // 99999 moves of 1 in x put the deepest sphere at (99999, 0, 0), the same as its world matrix
    // computed on its own.
    EXPECT_EQ(walk.origin, vec3(levels - 1, 0, 0));
    EXPECT_EQ(walk.origin, transform_point({0, 0, 0}, shape_world_matrix(deepest, true)));
    EXPECT_EQ(walk.back, vec3(0, 0, 0));
    // When the walk ends its depth and to_world are back at their start.
    EXPECT_EQ(walk.depth, 0);
    EXPECT_EQ(transform_point({0, 0, 0}, walk.to_world), vec3(0, 0, 0));
}

TEST_F(traverser_test, flip_parity_and_boolean_marker)
{
    part_class* flipped = add_part(root());
    // The flipped part sets the parity to 1; a part whose name starts with '*' marks everything
    // under it as a boolean operand.
    flipped->flipped = 1;
    part_class* operand = add_part(flipped, "*cut");
    sphere_class* inner = add_sphere(operand);
    inner->flipped = 1;
    sphere_class* plain = add_sphere(root());
    recording_walk walk(nullptr);
    std::vector<std::pair<int, int>> state;
    walk.on_enter = [&](recording_walk& w) {
        if (w.current_shape == inner || w.current_shape == plain || w.current_shape == operand)
            state.push_back({w.flip_parity, w.in_boolean_operand});
        return 0;
    };
    walk_all(walk);
    ASSERT_EQ(state.size(), 3u);
    EXPECT_EQ(state[0], std::make_pair(1, 1));  // operand
    // The inner sphere is flipped again, so the parity goes back to 0 while it stays in the
    // operand.
    EXPECT_EQ(state[1], std::make_pair(0, 1));  // inner: flipped twice
    EXPECT_EQ(state[2], std::make_pair(0, 0));  // plain

    recording_walk start(nullptr);
    // Starting at a leaf walks only that shape.
    start.start_shape = inner;
    start.run();
    EXPECT_EQ(start.count('e'), 1);
}

TEST_F(traverser_test, excluded_subtree_gets_no_calls)
{
    part_class* a = add_part(root());
    add_sphere(a);
    sphere_class* b = add_sphere(root());
    recording_walk walk(nullptr);
    walk.progress = 1;
    // The excluded part and its sphere get no calls, leaving enters only for the root and b.
    walk.excluded_shape = a;
    walk_all(walk);
    for (const event& e : walk.events)
        EXPECT_NE(e.shape, a);
    EXPECT_EQ(walk.count('e'), 2);
    shape_list excluded;
    excluded.append(b);
    recording_walk listed(nullptr);
    // Excluding b by list instead leaves the root, the part and its sphere: three enters.
    listed.excluded_list = &excluded;
    walk_all(listed);
    EXPECT_EQ(listed.count('e'), 3);
}

TEST_F(traverser_test, start_list_in_world_and_count)
{
    part_class* a = add_part(root());
    a->transformation = translation_matrix({5, 0, 0});
    sphere_class* s = add_sphere(a);
    add_sphere(a);
    shape_list start;
    start.append(s);
    start.append(a);
    recording_walk walk(nullptr);
    walk.start_list = &start;
    // With start_in_world set, s listed on its own starts in its world frame, so it lands at (5,
    // 0, 0) like the copy reached through the part.
    walk.start_in_world = 1;
    std::vector<vec3> origins;
    walk.on_enter = [&](recording_walk& w) {
        if (w.current_shape == s)
            origins.push_back(transform_point({0, 0, 0}, w.to_world));
        return 0;
    };
    walk.run();
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0], vec3(5, 0, 0));
    EXPECT_EQ(origins[1], vec3(5, 0, 0));  // through the part: its transformation, not its world
    walk.count_shapes();
    // The start list counts s alone as 1 and the part's subtree as 3, giving 4; from the root it
    // is the root, the part and two spheres, also 4.
    EXPECT_EQ(walk.shape_count, 4);
    recording_walk all(nullptr);
    all.start_shape = root();
    all.count_shapes();
    EXPECT_EQ(all.shape_count, 4);
}

}  // namespace

#include "scene/line_class.h"

namespace {

// Adds a three-point line, closed or open and maybe a hole, as the last child of the parent.
line_class* add_line(part_class* parent, bool closed, bool hole)
{
    auto* line = new line_class(nullptr);
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(1, 0, 0)));
    line->control_points.append(control_point_class(vec3(0, 1, 0)));
    line->set_closed(closed);
    line->set_hole(hole);
    parent->insert_child(line, -1);
    return line;
}

TEST(traverser_holes, lines_with_holes)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    line_class* outline = add_line(root.get(), true, false);
    line_class* hole1 = add_line(root.get(), true, true);
    add_line(root.get(), true, true);
    add_line(root.get(), true, false);
    add_line(root.get(), true, true);
    line_class* open = add_line(root.get(), false, false);
    // The outline is followed by two hole lines before the next closed outline, so it counts 2; a
    // hole or an open line counts none.
    EXPECT_EQ(count_hole_lines(outline), 2);
    EXPECT_EQ(count_hole_lines(hole1), 0);
    EXPECT_EQ(count_hole_lines(open), 0);

    traverser_class walk(nullptr);
    walk.level_setting = 1;
    walk.current_shape = outline;
    list_template<polyline> lines;
    // Flattening the outline yields its own polyline and one for each of its two holes, each with
    // three points.
    walk.flatten_line_with_holes(lines, outline);
    ASSERT_EQ(lines.count, 3);
    for (int32_t i = 0; i < lines.count; ++i)
        EXPECT_EQ(lines[i].size(), 3);
}

}  // namespace

namespace {

// Notes where each entered shape's origin lands in the walk's frame.
struct origin_walk : traverser_class {
    using traverser_class::traverser_class;
    // Records where the origin of each entered shape lands under to_world.
    int32_t enter() override
    {
        seen.push_back({current_shape, transform_point({0, 0, 0}, to_world)});
        return go_on;
    }
    std::vector<std::pair<shape_class*, vec3>> seen;
};

// The walk's to-world matrix of every shape matches its world matrix with
// skin, also below a part bound as a whole to a joint.
TEST_F(traverser_test, skin_bound_part_walks_to_its_world_matrix)
{
    part_class* joint = add_part(root());
    joint->joint.set_type(false, joint_slider);
    joint->joint.points[1] = {0, 0, 1};
    joint->joint.set_scalar(2);
    joint->transformation = translation_matrix({5, 0, 0});
    part_class* skin = add_part(root());
    skin->transformation = translation_matrix({0, 1, 0});
    // The skin part is bound with weight 1 to a slider set to 2 along z at x = 5, so its sphere
    // should land at (5, 1, 2), the same as its world matrix with skin.
    skin->skin_bindings.append(joint, 1.0f);
    sphere_class* leaf = add_sphere(skin);
    part_class* curved = add_part(root());
    // The curved part is bound the same way, but its sphere is expected to stay at the origin.
    curved->part_type = 1;  // a curved surface moves point by point, not as a whole
    curved->skin_bindings.append(joint, 1.0f);
    sphere_class* curved_leaf = add_sphere(curved);

    origin_walk walk(nullptr);
    walk_all(walk);
    auto origin_of = [&](shape_class* shape) {
        for (auto& [s, p] : walk.seen)
            if (s == shape)
                return p;
        return vec3(-99, -99, -99);
    };
    vec3 expected = transform_point({0, 0, 0}, shape_world_matrix(leaf, true));
    EXPECT_EQ(expected, vec3(5, 1, 2));
    vec3 walked = origin_of(leaf);
    EXPECT_NEAR(walked.x, expected.x, 1e-4f);
    EXPECT_NEAR(walked.y, expected.y, 1e-4f);
    EXPECT_NEAR(walked.z, expected.z, 1e-4f);
    EXPECT_EQ(origin_of(curved_leaf), vec3(0, 0, 0));
}

// Leaves bound as a whole move with the joint when they move rigidly; a line
// moves point by point unless it is swept.
TEST_F(traverser_test, rigid_leaves_follow_their_whole_shape_bindings)
{
    part_class* joint = add_part(root());
    joint->joint.set_type(false, joint_slider);
    joint->joint.points[1] = {0, 0, 1};
    joint->joint.set_scalar(2);
    auto* sphere = new sphere_class(nullptr);
    auto* disk = new disk_class(nullptr);
    auto* light = new light_class(nullptr);
    auto* plain_line = new line_class(nullptr);
    auto* swept_line = new line_class(nullptr);
    // A sweep of kind 1 makes this line swept, which makes it follow its binding as a whole.
    swept_line->sweep = new shape_modification_class();
    swept_line->sweep->kind = 1;
    struct row {
        shape_class* shape;
        skin_binding_list* bindings;
        vec3 expected;
    };
    // Each leaf is bound with weight 1 to the slider at 2 along z; all but the plain line should
    // reach z = 2.
    const row rows[] = {
        {sphere, &sphere->skin_bindings, {0, 0, 2}},
        {disk, &disk->skin_bindings, {0, 0, 2}},
        {light, &light->skin_bindings, {0, 0, 2}},
        {plain_line, &plain_line->skin_bindings, {0, 0, 0}},
        {swept_line, &swept_line->skin_bindings, {0, 0, 2}},
    };
    for (const row& r : rows) {
        root()->insert_child(r.shape, -1);
        r.bindings->append(joint, 1.0f);
    }
    origin_walk walk(nullptr);
    walk_all(walk);
    for (const row& r : rows) {
        SCOPED_TRACE(r.shape->kind());
        bool found = false;
        for (auto& [shape, origin] : walk.seen)
            if (shape == r.shape) {
                found = true;
                EXPECT_NEAR(origin.z, r.expected.z, 1e-4f);
            }
        EXPECT_TRUE(found);
    }
}

}  // namespace
