/*
 * Checks that plugin_exporter_interface passes through what an exporter walk view reports and
 * does. recorded_walk returns fixed answers and records the normals switch and the root flag of
 * each walk, so a test can set a field, call the interface and read back what reached the walk.
 * The last test covers points_interface over a small_array_template with counts that fit its four
 * inline slots and counts that exceed them.
 */
#include "interfaces/plugin_exporter_interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/small_array_template.h"
#include "foundation/vec3.h"
#include "interfaces/exporter_walk_view.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/points_interface.h"
#include "interfaces/scene_interface.h"
#include "interfaces/stream_interface.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"

namespace {

// A walk that records what the interface asked of it.
class recorded_walk : public exporter_walk_view {
public:
    int32_t surface_division_level() override { return 3; }
    shape_class* current_shape() override { return nullptr; }
    const mat4& current_transformation() override { return transformation; }
    bool is_flipped() override { return flipped; }
    bool first_option() override { return from_root; }
    bool second_option() override { return false; }
    bool converter_switch() override { return true; }
    void set_normals(bool on) override { normals = on; }
    stream_class* output_stream() override { return stream; }
    text_stream_class* output_text() override { return nullptr; }
    const file_path_class& output_path() override { return path; }
    // Records the flag as 1 or 0 and always returns 7, so run's result can be matched; -1 below
    // means no walk has happened yet.
    int32_t walk(bool root) override
    {
        walked_from_root = root ? 1 : 0;
        return 7;
    }

    mat4 transformation;
    bool flipped = false;
    bool from_root = true;
    bool normals = false;
    int walked_from_root = -1;
    stream_class* stream = nullptr;
    file_path_class path;
};

struct exporter_view : ::testing::Test {
    figure_class figure;
    recorded_walk walk;
    interface_pointer_template<plugin_exporter_interface> face;

    // assign adopts the one reference AddRef gave, so the pointer's release at the end balances
    // it.
    exporter_view()
    {
        auto* made = new plugin_exporter_interface(&figure, &walk);
        made->AddRef();
        face.assign(made);
    }
};

// run is expected to switch normals on before walking and to walk from the root exactly as
// first_option says, returning the walk's 7.
TEST_F(exporter_view, run_walks_as_the_first_option_says_with_normals_on)
{
    for (bool from_root : {true, false}) {
        walk.from_root = from_root;
        walk.normals = false;
        EXPECT_EQ(face->run(), 7);
        EXPECT_TRUE(walk.normals);
        EXPECT_EQ(walk.walked_from_root, from_root ? 1 : 0);
        EXPECT_EQ(face->get_first_option(), from_root);
    }
    EXPECT_FALSE(face->get_second_option());
    EXPECT_TRUE(face->get_converter_switch());
    EXPECT_EQ(face->get_level(), 3);
}

// With a null stream and an empty path there is nothing to hand out: the handle is -1, delete_file
// returns 0, and get_file_path writes an empty string into its argument and returns that
// argument's address.
TEST_F(exporter_view, without_a_file_there_are_no_streams_and_no_handle)
{
    EXPECT_EQ(face->get_stream_interface(), nullptr);
    EXPECT_EQ(face->get_export_text_stream(), nullptr);
    EXPECT_EQ(face->get_file_handle(), -1);
    EXPECT_EQ(face->delete_file(), 0);
    face->check_progress();
    const char* path = "unset";
    EXPECT_EQ(face->get_file_path(path), &path);
    EXPECT_STREQ(path, "");
}

TEST_F(exporter_view, the_output_stream_is_handed_out_little_endian)
{
    // The stream takes its own reference here and drops it only after the wrapper is released,
    // keeping it alive while bytes holds it.
    auto* stream = new memory_stream_class;
    stream->add_reference();
    walk.stream = stream;
    interface_pointer_template<stream_interface> bytes(face->get_stream_interface());
    ASSERT_NE(bytes.get(), nullptr);
    EXPECT_EQ(bytes->stream(), stream);
    EXPECT_FALSE(bytes->big_endian());
    EXPECT_EQ(bytes->figure(), nullptr);
    bytes.release();
    stream->release_reference();
}

TEST_F(exporter_view, transformation_flip_and_scene_of_its_own_figure)
{
    // A mat4 built from a vec3 is expected to carry y = 2 in m[3][1]; get_transformation fills the
    // caller's matrix and returns it, and a null destination raises 414.
    walk.transformation = mat4(vec3{1.0f, 2.0f, 3.0f});
    walk.flipped = true;
    mat4 out;
    EXPECT_EQ(face->get_transformation(&out), &out);
    EXPECT_EQ(out.m[3][1], 2.0f);
    EXPECT_TRUE(face->is_flipped());
    EXPECT_EQ(face->get_shape(), nullptr);
    EXPECT_EQ(face->get_shape_interface(), nullptr);
    expect_zolve_error_in(414, "source/pluginexporterinterface", [&] { face->get_transformation(nullptr); });

    // Not the active figure: none is open.
    interface_pointer_template<scene_interface> scene(face->get_scene_interface());
    EXPECT_EQ(scene->figure(), &figure);
    interface_pointer_template<zolve_interface> root(face->new_root_interface());
    EXPECT_NE(root.get(), nullptr);
}

TEST_F(exporter_view, delete_file_removes_the_output_file)
{
    // delete_file reports nonzero when it removes the named file and 0 once the file is already
    // gone.
    const std::string name = ::testing::TempDir() + "exported.out";
    std::ofstream(name) << "x";
    walk.path.set(name.c_str());
    const char* path = nullptr;
    face->get_file_path(path);
    EXPECT_EQ(std::string(path), name);
    EXPECT_NE(face->delete_file(), 0);
    EXPECT_FALSE(std::ifstream(name).good());
    EXPECT_EQ(face->delete_file(), 0);
}

TEST(points_view, reads_inline_and_heap_points_and_refuses_an_index_outside)
{
    // Count 3 fits the four inline slots and 9 does not; get_point must return the array's own
    // storage, and both -1 and count raise 414.
    for (int32_t count : {3, 9}) {
        small_array_template<vec3, 4> points;
        for (int32_t i = 0; i < count; ++i)
            points.push_back(vec3{float(i), 0.0f, 0.0f});
        auto* face = new points_interface(&points);
        face->AddRef();
        interface_pointer_template<points_interface> held(face);
        EXPECT_EQ(face->get_number_of_points(), count);
        EXPECT_EQ(face->get_point(count - 1)->x, float(count - 1));
        EXPECT_EQ(face->get_point(0), points.data());
        for (int32_t outside : {-1, count})
            expect_zolve_error_in(414, "source/pointsinterface", [&] { face->get_point(outside); });
    }
}

}  // namespace
