/*
 * Tests what clone does with each kind of data a shape owns. Sweeps and plugin attribute streams
 * become independent duplicates, while unresolved stored joint paths move from the source to the
 * copy, leaving the source with none. A copied part gets a fresh, empty child ring. Its camera
 * pointers are rebound to the copy's own joint, and some kind-specific fields are reset rather
 * than copied. A parameterized suite repeats the binding checks for each kind that has a binding
 * block, reaching each kind's fields through function pointers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/stored_joint_paths.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"

// The copy's sweep is a separate object with equal contents, so editing one leaves the other
// unchanged.
TEST(shape_copy, sweep_is_duplicated)
{
    shared_pointer_template<shape_class> line(new line_class(nullptr));
    line->sweep.assign(new shape_modification_class());
    line->sweep->kind = 1;
    line->sweep->shape_block[0] = 3.0f;
    shared_pointer_template<shape_class> copy(line->clone());
    ASSERT_NE(copy->sweep.get(), nullptr);
    EXPECT_NE(copy->sweep.get(), line->sweep.get());
    EXPECT_EQ(copy->sweep->kind, 1);
    EXPECT_EQ(copy->sweep->shape_block[0], 3.0f);
}

// The paths are handed over rather than duplicated: the copy gets the same pointer and the source
// is left with null.
TEST(shape_copy, unresolved_joint_paths_move_to_the_copy)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->skin_bindings.set_stored_paths(new stored_joint_paths());
    stored_joint_paths* paths = part->skin_bindings.stored_paths();
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = as_part(copy.get());
    EXPECT_EQ(copied->skin_bindings.stored_paths(), paths);
    EXPECT_EQ(part->skin_bindings.stored_paths(), nullptr);
}

// Children are not cloned. The copy's ring holds only its own new sentinel, parented to the copy.
// skip_joint starts empty, joint.owner points at the copy, and the part type, joint type and
// switch4 carry over.
TEST(shape_copy, part_copy_gets_a_new_empty_ring_and_no_skip_joint)
{
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->insert_child(new sphere_class(nullptr), -1);
    part->skip_joint.append(2);
    part->joint.type = 1;
    part->part_type = 1;
    part->switch4 = 0;
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = as_part(copy.get());
    ASSERT_NE(copied->child_ring_head(), nullptr);
    EXPECT_NE(copied->child_ring_head(), part->child_ring_head());
    EXPECT_EQ(copied->first_child(), copied->child_ring_head());
    EXPECT_EQ(copied->child_ring_head()->parent(), copied);
    EXPECT_EQ(copied->skip_joint.count, 0);
    EXPECT_EQ(copied->joint.type, 1);
    EXPECT_EQ(copied->joint.owner, copied);
    EXPECT_EQ(copied->part_type, 1);
    EXPECT_EQ(copied->switch4, 0);
}

TEST(shape_copy, copied_light_stays_a_light_source)
{
    shared_pointer_template<shape_class> light(new light_class(nullptr));
    shared_pointer_template<shape_class> copy(light->clone());
    EXPECT_EQ(copy->light_source, 1);
}

// The entry takes its own reference to the new stream. The copy must get a distinct stream holding
// the same four bytes. The stream is sought to 0 so the read starts at the beginning whatever its
// current position.
TEST(shape_copy, plugin_attribute_streams_are_duplicated)
{
    shared_pointer_template<shape_class> sphere(new sphere_class(nullptr));
    plugin_attribute_entry entry;
    entry.id = 7;
    entry.wireframe_id = 8;
    entry.intersection_id = 9;
    entry.stream = new memory_stream_class();
    entry.stream->add_reference();
    const char bytes[] = "data";
    entry.stream->write(4, bytes);
    sphere->plugin_attributes.append(entry);
    shared_pointer_template<shape_class> copy(sphere->clone());
    ASSERT_EQ(copy->plugin_attributes.count, 1);
    const plugin_attribute_entry& copied = copy->plugin_attributes[0];
    EXPECT_EQ(copied.id, 7);
    EXPECT_EQ(copied.wireframe_id, 8);
    EXPECT_EQ(copied.intersection_id, 9);
    ASSERT_NE(copied.stream, nullptr);
    EXPECT_NE(copied.stream, entry.stream);
    EXPECT_EQ(copied.stream->length(), 4);
    char read_back[4] = {};
    copied.stream->seek(0);
    copied.stream->read(4, read_back);
    EXPECT_EQ(std::memcmp(read_back, bytes, 4), 0);
}

#include "scene/disk_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

// The skin binding block of each kind that carries one.
struct binding_block {
    // Both pointers refer to fields inside a live shape, so they are valid only while that shape
    // lives.
    skin_binding_list* list;
    int32_t* rest_pose_depth;
};

struct kind_case {
    const char* name;
    // make and block are plain function pointers, so a single TEST_P can reach fields that each
    // kind declares separately.
    shape_class* (*make)();
    binding_block (*block)(shape_class*);
};

template <class T> binding_block block_of(shape_class* s)
{
    // The static_cast is valid only if s was built as a T, which each row ensures by pairing
    // make_kind<T> with block_of<T>.
    T* shape = static_cast<T*>(s);
    return {&shape->skin_bindings, &shape->rest_pose_depth};
}

template <class T> shape_class* make_kind()
{
    return new T(nullptr);
}

class shape_copy_by_kind : public testing::TestWithParam<kind_case> {};

}  // namespace

// Every kind with a binding block copies the bindings and the rest-pose
// counter and hands its unresolved joint paths to the copy.
TEST_P(shape_copy_by_kind, copies_bindings_and_moves_joint_paths)
{
    // The binding entry is copied, with the same joint and the weight 0.5, and the source keeps
    // its own entry. The stored paths pointer moves to the copy and the source's becomes null. The
    // rest-pose depth of 2 carries over.
    const kind_case& c = GetParam();
    shared_pointer_template<part_class> joint(new part_class(nullptr));
    shared_pointer_template<shape_class> source(c.make());
    binding_block from = c.block(source.get());
    from.list->append(joint.get(), 0.5f);
    *from.rest_pose_depth = 2;
    auto* paths = new stored_joint_paths();
    from.list->set_stored_paths(paths);

    shared_pointer_template<shape_class> copy(source->clone());
    binding_block to = c.block(copy.get());
    ASSERT_EQ(to.list->count(), 1);
    EXPECT_EQ(to.list->entry(0).joint(), joint.get());
    EXPECT_EQ(to.list->entry(0).weight, 0.5f);
    EXPECT_EQ(*to.rest_pose_depth, 2);
    EXPECT_EQ(to.list->stored_paths(), paths);
    EXPECT_EQ(from.list->stored_paths(), nullptr);
    EXPECT_EQ(from.list->count(), 1);
}

// The name generator uses each row's kind name as the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    kinds, shape_copy_by_kind,
    testing::Values(kind_case{"part", &make_kind<part_class>, &block_of<part_class>},
                    kind_case{"light", &make_kind<light_class>, &block_of<light_class>},
                    kind_case{"line", &make_kind<line_class>, &block_of<line_class>},
                    kind_case{"sphere", &make_kind<sphere_class>, &block_of<sphere_class>},
                    kind_case{"disk", &make_kind<disk_class>, &block_of<disk_class>}),
    [](const testing::TestParamInfo<kind_case>& info) { return std::string(info.param.name); });

// Light, disk and sphere fields, including point_selected, copy unchanged. Each line point's
// stored paths move to the copied point and the source point's become null. For meshes,
// removing_faces resets to 0, and the subdivided copy and image are not carried over.
TEST(shape_copy, kinds_copy_their_own_fields)
{
    shared_pointer_template<light_class> light(new light_class(nullptr));
    light->intensity = 0.5f;
    light->direction = vec3(1, 0, 0);
    light->angle = 45.0f;
    light->spotlight = 1;
    light->lumen = 1;
    light->point_selected = 1;
    light->shadows.map_size_enabled = 1;
    light->shadows.map_size = 512;
    shared_pointer_template<shape_class> light_copy(light->clone());
    auto* l = static_cast<light_class*>(light_copy.get());
    EXPECT_EQ(l->intensity, 0.5f);
    EXPECT_EQ(l->direction, vec3(1, 0, 0));
    EXPECT_EQ(l->angle, 45.0f);
    EXPECT_EQ(l->spotlight, 1);
    EXPECT_EQ(l->lumen, 1);
    EXPECT_EQ(l->point_selected, 1);
    EXPECT_EQ(l->shadows.map_size_enabled, 1);
    EXPECT_EQ(l->shadows.map_size, 512);

    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->from = 1.0f;
    disk->to = 2.0f;
    disk->closed = 0;
    disk->point_selected = 1;
    shared_pointer_template<shape_class> disk_copy(disk->clone());
    auto* d = static_cast<disk_class*>(disk_copy.get());
    EXPECT_EQ(d->from, 1.0f);
    EXPECT_EQ(d->to, 2.0f);
    EXPECT_EQ(d->closed, 0);
    EXPECT_EQ(d->point_selected, 1);

    shared_pointer_template<sphere_class> sphere(new sphere_class(nullptr));
    sphere->point_selected = 1;
    shared_pointer_template<shape_class> sphere_copy(sphere->clone());
    EXPECT_EQ(static_cast<sphere_class*>(sphere_copy.get())->point_selected, 1);

    shared_pointer_template<line_class> line(new line_class(nullptr));
    line->control_points.append(control_point_class(vec3(1, 2, 3)));
    auto* point_paths = new stored_joint_paths();
    line->control_points[0].skin_bindings.set_stored_paths(point_paths);
    line->hole = 1;
    shared_pointer_template<shape_class> line_copy(line->clone());
    auto* n = static_cast<line_class*>(line_copy.get());
    ASSERT_EQ(n->control_points.count(), 1);
    EXPECT_EQ(n->control_points[0].skin_bindings.stored_paths(), point_paths);
    EXPECT_EQ(line->control_points[0].skin_bindings.stored_paths(), nullptr);
    EXPECT_EQ(n->hole, 1);

    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(nullptr));
    mesh->smooth_edges = 0;
    mesh->removing_faces = 1;
    mesh->subdivided_copy.owned_pointer_reset(new polygon_mesh_data());
    mesh->image.assign(new offscreen_class());
    shared_pointer_template<shape_class> mesh_copy(mesh->clone());
    auto* m = static_cast<polygon_mesh_class*>(mesh_copy.get());
    EXPECT_EQ(m->smooth_edges, 0);
    EXPECT_EQ(m->removing_faces, 0);
    EXPECT_FALSE(m->subdivided_copy);
    EXPECT_FALSE(m->image);
}

// The copy's joint has the source's motion points; its camera record is the
// source's, bound to the copy's own joint.
TEST(shape_copy, part_copy_takes_the_motion_and_the_camera)
{
    // The copy's motion points are copied, and motion.joint points at the copy's own joint. The
    // camera pointers are rebound into the copy's joint value array and keep the values 0.5 and
    // 1234. So writing the copy's zoom as 0.25 leaves the source's zoom at 0.5.
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->make_camera_joint();
    *part->camera.zoom = 0.5f;
    *part->camera.distance = 1234.0f;
    part->joint.motion.points.resize(2);
    part->joint.motion.points[1].stored_time = 12.0f;
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = as_part(copy.get());
    ASSERT_EQ(copied->joint.motion.count(), 2);
    EXPECT_EQ(copied->joint.motion.points[1].stored_time, 12.0f);
    EXPECT_EQ(copied->joint.motion.joint, &copied->joint);
    EXPECT_EQ(copied->camera.zoom, &copied->joint.value.value.values[1]);
    EXPECT_EQ(*copied->camera.zoom, 0.5f);
    EXPECT_EQ(*copied->camera.distance, 1234.0f);
    *copied->camera.zoom = 0.25f;
    EXPECT_EQ(*part->camera.zoom, 0.5f);
}
