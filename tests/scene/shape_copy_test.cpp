#include <gtest/gtest.h>

#include <cstring>

#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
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

TEST(shape_copy, sweep_is_duplicated) {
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

TEST(shape_copy, unresolved_joint_paths_move_to_the_copy) {
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->skin_bindings.set_stored_paths(new stored_joint_paths());
    stored_joint_paths* paths = part->skin_bindings.stored_paths();
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = static_cast<part_class*>(copy.get());
    EXPECT_EQ(copied->skin_bindings.stored_paths(), paths);
    EXPECT_EQ(part->skin_bindings.stored_paths(), nullptr);
}

TEST(shape_copy, part_copy_gets_a_new_empty_ring_and_no_skip_joint) {
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->insert_child(new sphere_class(nullptr), -1);
    part->skip_joint.append(2);
    part->joint.type = 1;
    part->part_type = 1;
    part->switch4 = 0;
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = static_cast<part_class*>(copy.get());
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

TEST(shape_copy, copied_light_stays_a_light_source) {
    shared_pointer_template<shape_class> light(new light_class(nullptr));
    shared_pointer_template<shape_class> copy(light->clone());
    EXPECT_EQ(copy->light_source, 1);
}

TEST(shape_copy, plugin_attribute_streams_are_duplicated) {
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
