/*
 * Tests how each shape kind is built and how its basic queries behave. Covered are kind codes,
 * default field values, and which children a part accepts. Also covered are the errors raised by
 * unsupported calls, and how children are linked into a part's ring around a sentinel. The
 * one_of_each helper holds one shape of each of the nine kinds, indexed by kind code, and several
 * tests loop over it. Shapes built on the stack call add_reference before anything else uses them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/errors.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_table.h"
#include "scene/disk_class.h"
#include "scene/insert_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"

namespace {

// Builds a T with no owner and holds it through the base-class shared pointer, so shapes of every
// kind can share one vector.
template <class T> shared_pointer_template<shape_class> make()
{
    return shared_pointer_template<shape_class>(new T(nullptr));
}

// One of each kind, in kind-code order. A free-standing sentinel holds
// itself through its self-links; they are broken when the set goes.
struct one_of_each {
    // The vector order must match the kind codes 0 to 8, because operator[] indexes by code and
    // the kind test checks that kind() equals the index.
    std::vector<shared_pointer_template<shape_class>> shapes{
        make<sentinel_class>(), make<insert_class>(),       make<part_class>(),
        make<light_class>(),    make<line_class>(),         make<sphere_class>(),
        make<disk_class>(),     make<polygon_mesh_class>(), make<master_surface_class>()};

    // The destructor body runs before the vector member is destroyed. So the sentinel's self-links
    // are already gone when its last outside reference drops.
    ~one_of_each()
    {
        shapes[0]->next_link.release();
        shapes[0]->previous_link.release();
    }
    // Does no bounds check, so the code must be between 0 and 8.
    shared_pointer_template<shape_class>& operator[](int32_t code) { return shapes[code]; }
};

}  // namespace

// An empty part's ring holds only its sentinel, linked to itself in both directions and parented
// to the part. first_child then returns the sentinel, and an empty ring is detected by first_child
// equalling child_ring_head. The out-parameter forms return the same pointer.
TEST(shape_construction, new_part_has_a_self_linked_sentinel)
{
    part_class part(nullptr);
    part.add_reference();
    sentinel_class* head = part.child_ring_head();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->next_sibling(), head);
    EXPECT_EQ(head->previous_sibling(), head);
    EXPECT_EQ(head->parent(), &part);
    EXPECT_EQ(head->kind(), shape_kind_sentinel);
    EXPECT_EQ(part.first_child(), head);
    shape_class* out = nullptr;
    part.first_child(&out);
    EXPECT_EQ(out, head);
    sentinel_class* ring = nullptr;
    part.child_ring_head_out(&ring);
    EXPECT_EQ(ring, head);
}

// out starts non-null, so the check proves that the out form of first_child overwrites it with
// null for a shape without a ring.
TEST(shape_construction, leaf_has_no_child_ring)
{
    shared_pointer_template<shape_class> line(new line_class(nullptr));
    EXPECT_EQ(line->first_child(), nullptr);
    EXPECT_EQ(line->child_ring_head(), nullptr);
    shape_class* out = line.get();
    line->first_child(&out);
    EXPECT_EQ(out, nullptr);
}

// Sentinel, insert and master surface are not objects. Parts are objects but not leaf objects, and
// the other kinds are both. Cloning keeps the kind code.
TEST(shape_construction, kind_codes_and_queries)
{
    one_of_each shapes;
    const bool objects[] = {false, false, true, true, true, true, true, true, false};
    const bool leaves[] = {false, false, false, true, true, true, true, true, false};
    for (int32_t code = 0; code < 9; ++code) {
        SCOPED_TRACE(code);
        shape_class* s = shapes[code].get();
        EXPECT_EQ(s->kind(), code);
        EXPECT_EQ(s->is_object(), objects[code]);
        EXPECT_EQ(s->is_leaf_object(), leaves[code]);
        EXPECT_EQ(s->is_line(), code == shape_kind_line);
        EXPECT_EQ(s->is_master_surface(), code == shape_kind_master_surface);
        shared_pointer_template<shape_class> copy(s->clone());
        EXPECT_EQ(copy->kind(), code);
    }
}

// All three switches start at -1, yet effective_switch1 reports true and effective_switch3 reports
// false. So -1 resolves differently per switch. The transformation starts as the identity matrix.
TEST(shape_construction, common_defaults)
{
    shared_pointer_template<shape_class> s(new sphere_class(nullptr));
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(s->next_sibling(), nullptr);
    EXPECT_EQ(s->previous_sibling(), nullptr);
    EXPECT_EQ(s->name.length(), 0u);
    EXPECT_EQ(s->render_flags, 0u);
    EXPECT_EQ(s->boolean_code, 0);
    EXPECT_EQ(s->switch1, -1);
    EXPECT_EQ(s->switch2, -1);
    EXPECT_EQ(s->switch3, -1);
    EXPECT_EQ(s->base_color.x, 1.0f);
    EXPECT_EQ(s->base_color.y, 1.0f);
    EXPECT_EQ(s->base_color.z, 1.0f);
    EXPECT_EQ(s->master_surface_number, -1);
    EXPECT_EQ(s->surface.get(), nullptr);
    EXPECT_EQ(s->sweep.get(), nullptr);
    EXPECT_EQ(s->editable, 1);
    EXPECT_EQ(s->listed, 1);
    EXPECT_EQ(s->hidden, 0);
    EXPECT_TRUE(s->effective_switch1());
    EXPECT_FALSE(s->effective_switch3());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(s->transformation.m[r][c], r == c ? 1.0f : 0.0f);
}

// switch4 starts at -1 and resolves to true. joint.owner points back to the part holding the
// joint.
TEST(shape_construction, kind_defaults)
{
    part_class part(nullptr);
    part.add_reference();
    EXPECT_EQ(part.disclosed, 1);
    EXPECT_EQ(part.part_type, 0);
    EXPECT_EQ(part.joint.type, 0);
    EXPECT_EQ(part.joint.owner, &part);
    EXPECT_EQ(part.switch4, -1);
    EXPECT_TRUE(part.effective_switch4());

    light_class light(nullptr);
    light.add_reference();
    EXPECT_EQ(light.intensity, 1.0f);
    EXPECT_EQ(light.direction.y, -1.0f);
    EXPECT_EQ(light.angle, 30.0f);
    EXPECT_EQ(light.shadow, 1.0f);
    EXPECT_EQ(light.spotlight, 0);
    EXPECT_EQ(light.light_source, 1);

    disk_class disk(nullptr);
    disk.add_reference();
    EXPECT_EQ(disk.from, 0.0f);
    EXPECT_EQ(disk.to, 6.2831855f);
    EXPECT_EQ(disk.closed, 1);

    line_class line(nullptr);
    line.add_reference();
    EXPECT_EQ(line.control_points.count(), 0);
    EXPECT_FALSE(line.control_points.closed());
    EXPECT_EQ(line.area_light_intensity, 0.0f);

    polygon_mesh_class mesh(nullptr);
    mesh.add_reference();
    EXPECT_EQ(mesh.smooth_edges, 1);
}

// Each part adds two live shapes because its sentinel is counted too. Dropping the last pointer to
// the part returns the count to its starting value, so the part's sentinel goes with it.
TEST(shape_construction, live_shapes_are_counted)
{
    const int32_t before = shape_class::live_count();
    {
        shared_pointer_template<shape_class> part(new part_class(nullptr));
        EXPECT_EQ(shape_class::live_count(), before + 2);  // the part and its sentinel
    }
    EXPECT_EQ(shape_class::live_count(), before);
}

// Every non-part kind rejects a line, while a plain part accepts all nine kinds. With
// master_surface set, a part accepts only master surfaces. With part_type 1, it accepts only
// lines, and rejects a line that carries a sweep. master_surface is cleared before part_type is
// set, so each loop tests one flag alone.
TEST(shape_construction, accepts_child)
{
    one_of_each shapes;
    auto* part = as_part(shapes[shape_kind_part].get());
    for (int32_t code = 0; code < 9; ++code) {
        SCOPED_TRACE(code);
        if (code != shape_kind_part) {
            EXPECT_FALSE(shapes[code]->accepts_child(shapes[shape_kind_line].get()));
        }
        EXPECT_TRUE(part->accepts_child(shapes[code].get()));
    }
    part->master_surface = 1;
    for (int32_t code = 0; code < 9; ++code)
        EXPECT_EQ(part->accepts_child(shapes[code].get()), code == shape_kind_master_surface);
    part->master_surface = 0;
    part->part_type = 1;
    for (int32_t code = 0; code < 9; ++code)
        EXPECT_EQ(part->accepts_child(shapes[code].get()), code == shape_kind_line);
    shapes[shape_kind_line]->sweep.assign(new shape_modification_class());
    EXPECT_FALSE(part->accepts_child(shapes[shape_kind_line].get()));
}

// With part_type 2, accepts_child raises error 414 instead of returning an answer.
TEST(shape_construction, part_type_2_raises_414)
{
    part_class part(nullptr);
    part.add_reference();
    part.part_type = 2;
    line_class line(nullptr);
    line.add_reference();
    expect_zolve_error(414, "Shapes 268", [&] { part.accepts_child(&line); });
}

TEST(shape_construction, unimplemented_operations_raise_940)
{
    // The string table must be loaded first for what() to return the message text compared below.
    load_string_table();
    one_of_each shapes;
    struct row {
        int32_t kind;
        int32_t slot;
        const char* location;
    };
    const row rows[] = {
        {shape_kind_sphere, 128, "shapeclass 240"},
        {shape_kind_part, 138, "shapeclass 240"},
        {shape_kind_sentinel, 201, "shapeclass 409"},
        {shape_kind_sentinel, 400, "shapeclass 410"},
        {shape_kind_insert, 300, "shapeclass 421"},
        {shape_kind_insert, 301, "shapeclass 422"},
        {shape_kind_part, 264, "shapeclass 503"},
        {shape_kind_part, 301, "shapeclass 504"},
        {shape_kind_master_surface, 201, "shapeclass 635"},
        {shape_kind_master_surface, 350, "shapeclass 636"},
        {shape_kind_light, 224, "shapeclass 694"},
        {shape_kind_light, 400, "shapeclass 695"},
        {shape_kind_line, 253, "shapeclass 830"},
        {shape_kind_line, 301, "shapeclass 831"},
        {shape_kind_polygon_mesh, 250, "shapeclass 985"},
        {shape_kind_polygon_mesh, 301, "shapeclass 986"},
        {shape_kind_sphere, 209, "shapeclass 1074"},
        {shape_kind_sphere, 301, "shapeclass 1075"},
        {shape_kind_disk, 215, "shapeclass 1146"},
        {shape_kind_disk, 400, "shapeclass 1147"},
    };
    // The call must throw. FAIL is reached only if it returns normally, and each slot must report
    // the location string given for its kind.
    for (const row& r : rows) {
        SCOPED_TRACE(r.slot);
        try {
            shapes[r.kind]->unimplemented_operation(r.slot);
            FAIL();
        } catch (const zolve_error& e) {
            EXPECT_EQ(e.code, 940);
            EXPECT_STREQ(e.location, r.location);
            EXPECT_STREQ(e.what(), "This function is not implemented in this version.");
        }
    }
}

TEST(shape_construction, select_point_without_points_raises_414)
{
    one_of_each shapes;
    // These three kinds hold no points, so select_point raises instead of selecting.
    for (int32_t code : {shape_kind_sentinel, shape_kind_insert, shape_kind_master_surface}) {
        SCOPED_TRACE(code);
        expect_zolve_error(414, "shapeclass 278", [&] { shapes[code]->select_point(0, true); });
    }
}

// Inserting at -1 appends just before the sentinel, so the last child's next link closes the ring
// at the head. Inserting at 0 puts the child in front. After insertion a has two references with
// no outside holder, and it sits at depth 1.
TEST(shape_construction, children_link_into_the_ring)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    shape_class* a = new sphere_class(nullptr);
    shape_class* b = new disk_class(nullptr);
    part->insert_child(a, -1);
    part->insert_child(b, -1);
    sentinel_class* head = part->child_ring_head();
    EXPECT_EQ(part->first_child(), a);
    EXPECT_EQ(a->next_sibling(), b);
    EXPECT_EQ(b->next_sibling(), head);
    EXPECT_EQ(head->previous_sibling(), b);
    EXPECT_EQ(a->parent(), part.get());
    EXPECT_EQ(a->depth(), 1);
    EXPECT_EQ(a->reference_count, 2);
    shape_class* c = new line_class(nullptr);
    part->insert_child(c, 0);
    EXPECT_EQ(part->first_child(), c);
    EXPECT_EQ(c->next_sibling(), a);
}

// The shape created with new is held only by the ring. Unlinking it drops the live count straight
// back, and the ring returns to its empty state.
TEST(shape_construction, unlink_destroys_an_unheld_shape)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    const int32_t before = shape_class::live_count();
    shape_class* a = new sphere_class(nullptr);
    part->insert_child(a, -1);
    EXPECT_EQ(shape_class::live_count(), before + 1);
    a->unlink();
    EXPECT_EQ(shape_class::live_count(), before);
    EXPECT_EQ(part->first_child(), part->child_ring_head());
}

// The camera fields point into the joint's own storage, so writing through camera.zoom changes the
// joint's value array. A new camera joint starts with zoom 0.36.
TEST(shape_construction, camera_joint_part)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->make_camera_joint();
    EXPECT_EQ(part->joint.type, 13);
    EXPECT_EQ(part->camera.position, &part->joint.points[0]);
    EXPECT_EQ(part->camera.zoom, &part->joint.value.value.values[1]);
    EXPECT_FLOAT_EQ(*part->camera.zoom, 0.36f);
}

// store_joint_states marks each joint below the part (here, type 1) with saved_switch 1 and saves
// its value. The part itself has joint type 0 and stays unmarked. Restoring puts back 0.25 over
// the later 0.75 and clears the mark.
TEST(shape_construction, joint_states_are_stored_and_restored_below_a_part)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    auto* joint = new part_class(nullptr);
    part->insert_child(joint, -1);
    joint->joint.type = 1;
    joint->joint.value.value.values[0] = 0.25f;
    part->store_joint_states();
    EXPECT_EQ(joint->joint.saved_switch, 1);
    EXPECT_EQ(part->joint.saved_switch, 0);  // a plain part has no joint
    joint->joint.value.value.values[0] = 0.75f;
    part->restore_joint_states();
    EXPECT_EQ(joint->joint.saved_switch, 0);
    EXPECT_EQ(joint->joint.value.value.values[0], 0.25f);
}
