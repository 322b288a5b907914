// Shape specifiers, hit records, pick names under a real OpenGL selection,
// and joint paths.

#include "scene/joint_path.h"
#include "scene/pick_names.h"
#include "scene/shape_specifier.h"
#include "scene/shape_specifier_list.h"
#include "support/expect_zolve_error.h"

#include "foundation/vec3.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "support/part_tree.h"

#include "compat/gl/gl_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// part_tree_builder adds parts and spheres under the owner set in SetUp, and entries copies a
// specifier's items into a vector that can be compared.
struct shape_specifier_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    std::vector<int32_t> entries(const shape_specifier& s) { return {s.items, s.items + s.count}; }
};

TEST_F(shape_specifier_test, paths_from_shapes_resolve_back)
{
    part_class* a = add_part(root());
    part_class* b = add_part(root());
    std::vector<shape_class*> inner;
    for (int i = 0; i < 4; ++i)
        inner.push_back(add_sphere(b));

    // The root's own path is empty, and a specifier built from the figure alone also resolves to
    // the root.
    shape_specifier of_root = shape_specifier::from_shape(root());
    EXPECT_EQ(of_root.count, 0);
    EXPECT_EQ(resolve_shape_specifier(of_root), root());
    EXPECT_EQ(resolve_shape_specifier(shape_specifier(&figure)), root());

    EXPECT_EQ(entries(shape_specifier::from_shape(a)), (std::vector<int32_t>{1}));
    shape_specifier last = shape_specifier::from_shape(inner[3]);
    // Children are counted from 1: b is the root's child 2 and inner[3] is b's child 4, which
    // gives {2, 4}.
    EXPECT_EQ(entries(last), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(last.figure, &figure);
    EXPECT_EQ(resolve_shape_specifier(last), inner[3]);

    // A suffix names an element of the shape it follows.
    for (int32_t v : {-2, 7, 2})
        last.append(v);
    // Entries from -2 on form a suffix, so the specifier still resolves to the sphere. In this
    // suffix, 7 is the element index and 2 is the handle code.
    EXPECT_EQ(resolve_shape_specifier(last), inner[3]);
    shape_specifier suffix = last.suffix();
    EXPECT_EQ(entries(suffix), (std::vector<int32_t>{-2, 7, 2}));
    EXPECT_EQ(suffix.figure, &figure);
    EXPECT_EQ(last.element_index(), 7);
    EXPECT_EQ(last.handle_code(), 2);
    // Per the suffix table below, only code 0 addresses a point.
    EXPECT_FALSE(last.addresses_point());
}

TEST_F(shape_specifier_test, paths_that_do_not_fit_the_tree_resolve_to_nothing)
{
    part_class* part = add_part(root());
    shape_class* sphere = add_sphere(part);
    add_sphere(part);
    struct row {
        std::vector<int32_t> path;
        bool fits;
    };
    // {1, 3} is past the part's two children, {1, 0} is before the first child, {2} names a root
    // child that does not exist, and {1, 1, 1} goes through a sphere. {1, 1, -2, 0, 0} fits
    // because everything after -2 is a suffix.
    const row rows[] = {
        {{1, 2}, true}, {{1, 3}, false}, {{1, 0}, false}, {{2}, false}, {{1, 1, 1}, false}, {{1, 1, -2, 0, 0}, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.path));
        shape_specifier s(&figure);
        for (int32_t v : r.path)
            s.append(v);
        shape_class* found = resolve_shape_specifier(s);
        if (r.fits) {
            EXPECT_NE(found, nullptr);
        }
        else
            EXPECT_EQ(found, nullptr);
    }
    shape_specifier to_sphere(&figure);
    to_sphere.append(1);
    to_sphere.append(1);
    EXPECT_EQ(resolve_shape_specifier(to_sphere), sphere);
}

TEST_F(shape_specifier_test, suffix_queries)
{
    struct row {
        int32_t code;
        bool point;
        int32_t handle, joint_point, axis, light, area, camera;
    };
    // The last entry picks which query answers. 0 is a point, 1 to 2 are handle codes, 3 to 4 are
    // joint points, 5 to 10 are axes, 11 to 16 and 18 are light handles, 17 is the area light and
    // 19 is the camera target. Every other query returns 0.
    const row rows[] = {
        {0, true, 0, 0, 0, 0, 0, 0},  {1, false, 1, 0, 0, 0, 0, 0},  {2, false, 2, 0, 0, 0, 0, 0},
        {3, false, 0, 3, 0, 0, 0, 0}, {4, false, 0, 4, 0, 0, 0, 0},  {5, false, 0, 0, 5, 0, 0, 0},
        {10, false, 0, 0, 10, 0, 0, 0}, {11, false, 0, 0, 0, 11, 0, 0}, {16, false, 0, 0, 0, 16, 0, 0},
        {17, false, 0, 0, 0, 0, 17, 0}, {18, false, 0, 0, 0, 18, 0, 0}, {19, false, 0, 0, 0, 0, 0, 19},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.code);
        shape_specifier s(&figure);
        for (int32_t v : {1, -2, 3, r.code})
            s.append(v);
        EXPECT_EQ(s.addresses_point(), r.point);
        EXPECT_EQ(s.handle_code(), r.handle);
        EXPECT_EQ(s.joint_point_code(), r.joint_point);
        EXPECT_EQ(s.axis_code(), r.axis);
        EXPECT_EQ(s.light_handle_code(), r.light);
        EXPECT_EQ(s.area_light_code(), r.area);
        EXPECT_EQ(s.camera_target_code(), r.camera);
    }
    shape_specifier plain(&figure);
    plain.append(1);
    // Without a -2 marker there is no element, so the element index is -1 and the suffix is empty.
    EXPECT_EQ(plain.element_index(), -1);
    EXPECT_EQ(plain.handle_code(), 0);
    EXPECT_EQ(plain.suffix().count, 0);
}

TEST(axis_direction_test, codes_give_unit_axes)
{
    // Codes 5 to 10 map in order to -x, +x, -y, +y, -z and +z.
    const vec3 expected[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int32_t code = 5; code <= 10; ++code) {
        SCOPED_TRACE(code);
        vec3 d = axis_direction(code);
        EXPECT_EQ(d.x, expected[code - 5].x);
        EXPECT_EQ(d.y, expected[code - 5].y);
        EXPECT_EQ(d.z, expected[code - 5].z);
    }
    // Codes just outside 5 to 10, and a negative one, raise error 414 with code 274.
    for (int32_t code : {4, 11, -1})
        expect_zolve_error(414, "shapespecifier", 274, [&] { axis_direction(code); });
}

TEST_F(shape_specifier_test, hit_records_are_read_within_the_buffer)
{
    // Two records: names {1, 2}, then {3, -2 as pushed, 1, 0}.
    const uint32_t words[] = {2, 10, 20, 1, 2, 4, 11, 21, 3, 0xFFFFFFFEu, 1, 0};
    // Each record is a names count, two depth words and then the names, as in the OpenGL selection
    // buffer. The word 0xFFFFFFFE reads back as the signed -2.
    const int32_t length = 12;
    shape_specifier_list two = shape_specifier_list::from_hit_records(&figure, 2, words, length);
    ASSERT_EQ(two.count, 2);
    EXPECT_EQ(entries(two[0]), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(entries(two[1]), (std::vector<int32_t>{3, -2, 1, 0}));
    EXPECT_TRUE(two[1].addresses_point());

    struct row {
        const char* what;
        int32_t records;
        int32_t length;
        int32_t expected;
    };
    // Reading stops at the buffer end even when more records are claimed. A length of 11 cuts the
    // second record, a length of 2 cuts the first header, and a negative hit count (which
    // glRenderMode gives on overflow) yields no records.
    const row rows[] = {
        {"more records than the buffer holds", 5, length, 2},
        {"second record cut short", 2, length - 1, 1},
        {"header cut short", 1, 2, 0},
        {"overflowed selection (negative count)", -1, length, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(shape_specifier_list::from_hit_records(&figure, r.records, words, r.length).count, r.expected);
    }
    // A names count beyond the buffer is not read.
    const uint32_t lying[] = {1000, 0, 0, 1};
    // A names count of 1000 cannot fit in 4 words, so the whole record is rejected and none of it
    // is kept.
    EXPECT_EQ(shape_specifier::from_hit_record(&figure, lying, 4).count, 0);
}

TEST_F(shape_specifier_test, list_from_shapes_keeps_order)
{
    part_class* a = add_part(root());
    shape_class* s = add_sphere(a);
    shape_list shapes;
    shapes.append(s);
    shapes.append(a);
    // Entries follow the input order rather than tree order, so the sphere comes before its part.
    shape_specifier_list list = shape_specifier_list::from_shapes(shapes);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(resolve_shape_specifier(list[0]), s);
    EXPECT_EQ(resolve_shape_specifier(list[1]), a);
}

TEST_F(shape_specifier_test, a_long_list_from_shapes_gives_each_shape_its_own_path)
{
    // Siblings of two parts in mixed order, with their parts, as a large selection is.
    part_class* a = add_part(root());
    part_class* b = add_part(a);
    shape_list shapes;
    // Every third sphere goes to a and the rest to b, so siblings of two parts alternate in the
    // list.
    for (int i = 0; i < 12; ++i)
        shapes.append(add_sphere(i % 3 == 0 ? static_cast<part_class*>(a) : b));
    shapes.append(b);
    shapes.append(a);
    shape_specifier_list list = shape_specifier_list::from_shapes(shapes);
    ASSERT_EQ(list.count, shapes.count);
    for (int32_t i = 0; i < shapes.count; ++i) {
        SCOPED_TRACE(i);
        // Each entry must equal that shape's own path, so nothing computed for one shape may leak
        // into another's entry.
        EXPECT_EQ(entries(list[i]), entries(shape_specifier::from_shape(shapes.items[i])));
        EXPECT_EQ(resolve_shape_specifier(list[i]), shapes.items[i]);
    }
}

// A context of the platform's OpenGL on a small bitmap, current while it lives.
struct bitmap_context {
    bitmap_context() : target(16, 16, 0, false)
    {
        // If the context cannot be made current it is deleted and left null, so the test's
        // ASSERT_NE catches both kinds of failure.
        context = create_gl_context_on(target.drawable);
        if (context != nullptr && !make_gl_context_current(&target.drawable, context)) {
            delete_gl_context(context);
            context = nullptr;
        }
    }
    ~bitmap_context()
    {
        if (context != nullptr) {
            // The context is released from being current before it is deleted.
            make_gl_context_current(nullptr, nullptr);
            delete_gl_context(context);
        }
    }
    test_drawable target;
    gl_context* context = nullptr;
};

// Draws every shape below the root as a small square at x = its pre-order
// number, in selection mode, looking only at the region around x = at;
// returns the hit count.
int32_t pick_at(part_class* root, float at, std::vector<GLuint>& buffer)
{
    // The select buffer must be set before entering GL_SELECT mode, and hit records land in the
    // caller's vector.
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view is 0.5 wide and centred on at, while the squares are 0.2 wide and 1 apart. So only
    // one square falls inside: at 5, the one spanning 4.9 to 5.1.
    glOrtho(at - 0.25, at + 0.25, -0.25, 0.25, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    int32_t x = 0;
    // Popping a shape and then pushing its children in reverse gives pre-order. Under a root
    // holding one part with spheres, the root is 0, the part is 1 and the spheres are 2 to 5.
    std::vector<shape_class*> stack{root};
    while (!stack.empty()) {
        shape_class* shape = stack.back();
        stack.pop_back();
        std::vector<shape_class*> kids = children_of(shape);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
        // The returned depth is how many names to pop after drawing. The pops are skipped when
        // name pushing is off, so the name stack stays balanced.
        int32_t depth = push_pick_names(shape);
        glBegin(GL_QUADS);
        glVertex2f(x - 0.1f, -0.1f);
        glVertex2f(x + 0.1f, -0.1f);
        glVertex2f(x + 0.1f, 0.1f);
        glVertex2f(x - 0.1f, 0.1f);
        glEnd();
        if (pick_names_enabled)
            for (int32_t i = 0; i < depth; ++i)
                glPopName();
        ++x;
    }
    // Leaving GL_SELECT returns the number of hit records, or a negative count if the buffer
    // overflowed.
    return glRenderMode(GL_RENDER);
}

TEST_F(shape_specifier_test, an_opengl_hit_resolves_to_the_drawn_shape)
{
    bitmap_context gl;
    ASSERT_NE(gl.context, nullptr);
    part_class* part = add_part(root());
    add_sphere(part);
    add_sphere(part);
    add_sphere(part);
    shape_class* fourth = add_sphere(part);  // pre-order number 5

    std::vector<GLuint> buffer(64);
    int32_t hits = pick_at(root(), 5.0f, buffer);
    ASSERT_EQ(hits, 1);
    EXPECT_EQ(buffer[0], 2u);  // two levels below the root: two names
    shape_specifier_list found = shape_specifier_list::from_hit_records(
        &figure, hits, reinterpret_cast<const uint32_t*>(buffer.data()), static_cast<int32_t>(buffer.size()));
    ASSERT_EQ(found.count, 1);
    // The part is the root's child 1 and the sphere is its child 4.
    EXPECT_EQ(entries(found[0]), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(resolve_shape_specifier(found[0]), fourth);

    // With name pushing off the depth is still answered, the stack stays empty.
    pick_names_enabled = false;
    // With pushing off, the depth of 2 is still returned.
    EXPECT_EQ(push_pick_names(fourth), 2);
    hits = pick_at(root(), 5.0f, buffer);
    pick_names_enabled = true;
    ASSERT_EQ(hits, 1);
    // The single hit now carries no names.
    EXPECT_EQ(buffer[0], 0u);
}

TEST_F(shape_specifier_test, pick_name_paths_are_the_paths_of_each_shape)
{
    part_class* first = add_part(root());
    part_class* second = add_part(root());
    shape_list shapes;
    for (int32_t i = 0; i < 4; ++i)
        add_sphere(first);
    shape_class* deep = add_sphere(add_part(second));
    // Out of ring order, across levels, with the root itself.
    for (shape_class* shape : {children_of(first)[3], deep, static_cast<shape_class*>(second),
                               children_of(first)[0], static_cast<shape_class*>(root())})
        shapes.append(shape);
    // Each shape gets the same path that from_shape gives it, in input order, and the root gets an
    // empty path.
    const std::vector<std::vector<int32_t>> paths = pick_name_paths(shapes);
    ASSERT_EQ(paths.size(), 5u);
    for (int32_t i = 0; i < shapes.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paths[static_cast<size_t>(i)], entries(shape_specifier::from_shape(shapes[i])));
    }
    EXPECT_EQ(paths[0], (std::vector<int32_t>{1, 4}));
    // deep is reached through the root's child 2, then that part's child 1, then that part's child
    // 1.
    EXPECT_EQ(paths[1], (std::vector<int32_t>{2, 1, 1}));
    EXPECT_TRUE(paths[4].empty());
}

struct joint_path_test : shape_specifier_test {
    // A joint is a part whose joint type is set to rotator.
    part_class* add_joint(part_class* parent)
    {
        part_class* part = add_part(parent);
        part->joint.type = joint_rotator;
        return part;
    }
    std::vector<int32_t> steps(const joint_path& p) { return {p.items, p.items + p.count}; }
};

TEST_F(joint_path_test, joints_are_numbered_by_joint_level)
{
    // root > plain > plain > J1 { J1a, plain > J1b } ; J2 ; plain > J3
    part_class* plain = add_part(add_part(root()));
    part_class* j1 = add_joint(plain);
    part_class* j1a = add_joint(j1);
    part_class* j1b = add_joint(add_part(j1));
    part_class* j2 = add_joint(root());
    part_class* j3 = add_joint(add_part(root()));

    struct row {
        part_class* joint;
        std::vector<int32_t> path;
    };
    // Joints are counted only among joint siblings, and plain parts are looked through. So j1, j2
    // and j3 are 0, 1 and 2 under the root, and j1b is j1's joint 1 even though a plain part sits
    // between them.
    const row rows[] = {
        {j1, {0}}, {j1a, {0, 0}}, {j1b, {0, 1}}, {j2, {1}}, {j3, {2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.path));
        joint_path path(r.joint, nullptr);
        EXPECT_EQ(steps(path), r.path);
        EXPECT_EQ(path.resolve(&figure, nullptr), r.joint);
        EXPECT_EQ(steps(joint_path::from_root(r.joint, nullptr)), r.path);
    }
    // With j1 as the second argument, the path to j1 itself is {-1}, and it resolves back to j1
    // when j1 is passed again. from_root still gives {0}, and j1a's path stays {0, 0}.
    EXPECT_EQ(steps(joint_path(j1, j1)), (std::vector<int32_t>{-1}));
    EXPECT_EQ(joint_path(j1, j1).resolve(&figure, j1), j1);
    EXPECT_EQ(steps(joint_path::from_root(j1, j1)), (std::vector<int32_t>{0}));
    EXPECT_EQ(steps(joint_path(j1a, j1)), (std::vector<int32_t>{0, 0}));

    joint_path missing;
    // An empty path, and a path to joint 7 that does not exist, both resolve to null.
    EXPECT_EQ(missing.resolve(&figure, nullptr), nullptr);
    missing.append(7);
    EXPECT_EQ(missing.resolve(&figure, nullptr), nullptr);
}

TEST_F(joint_path_test, paths_relative_to_a_list_of_roots)
{
    part_class* first = add_part(root());
    part_class* second = add_part(root());
    add_joint(second);
    part_class* wanted = add_joint(second);
    part_class* outside = add_joint(root());

    shape_list one;
    one.append(second);
    joint_path alone = joint_path::from_roots(wanted, one);
    // With one root, the path is only the joint's index among that root's joints: wanted is the
    // second joint, so 1.
    EXPECT_EQ(steps(alone), (std::vector<int32_t>{1}));
    EXPECT_EQ(alone.resolve_in_roots(one), wanted);

    shape_list two;
    two.append(first);
    two.append(second);
    joint_path of_two = joint_path::from_roots(wanted, two);
    // With two roots, a leading step picks the root: second is root 1, and wanted is joint 1
    // within it.
    EXPECT_EQ(steps(of_two), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(of_two.resolve_in_roots(two), wanted);

    // A joint outside every root gets an empty path, and a first step of 5 matches no root, so it
    // resolves to null.
    EXPECT_EQ(joint_path::from_roots(outside, two).count, 0);
    joint_path beyond;
    beyond.append(5);
    beyond.append(0);
    EXPECT_EQ(beyond.resolve_in_roots(two), nullptr);
}

}  // namespace

TEST(shape_specifier_list, many_paths_at_once_address_what_each_path_addresses_alone)
{
    figure_class figure;
    part_class* root = figure.root_part.get();
    shape_list shapes;
    // Builds 80 shapes: 20 parts, each followed in the list by its three spheres.
    for (int32_t i = 0; i < 20; ++i) {
        auto* part = new part_class(&figure);
        root->insert_child(part, -1);
        shapes.append(part);
        for (int32_t k = 0; k < 3; ++k) {
            auto* s = new sphere_class(&figure);
            part->insert_child(s, -1);
            shapes.append(s);
        }
    }
    shape_specifier_list paths = shape_specifier_list::from_shapes(shapes);
    ASSERT_EQ(paths.count, shapes.count);
    for (int32_t i = 0; i < shapes.count; ++i) {
        SCOPED_TRACE(i);
        const shape_specifier one = shape_specifier::from_shape(shapes[i]);
        ASSERT_EQ(paths.items[i].count, one.count);
        for (int32_t k = 0; k < one.count; ++k)
            EXPECT_EQ(paths.items[i].items[k], one.items[k]);
    }
    // Paths past the children, through a sphere, or before the first child.
    shape_specifier past(&figure);
    past.append(21);
    // Item 2 is the first part's second sphere, so appending 1 tries to step through a sphere.
    shape_specifier through = paths.items[2];
    through.append(1);
    shape_specifier zero(&figure);
    zero.append(0);
    for (const shape_specifier& bad : {past, through, zero})
        paths.append(bad);
    // Resolving the whole list must match resolving each path alone, including null for each of
    // the three paths appended last.
    const std::vector<shape_class*> found = resolve_shape_specifiers(paths);
    ASSERT_EQ(static_cast<int32_t>(found.size()), paths.count);
    for (int32_t i = 0; i < paths.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[static_cast<size_t>(i)], resolve_shape_specifier(paths.items[i]));
    }
    EXPECT_EQ(found.back(), nullptr);
}
