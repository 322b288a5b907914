// lights_probe, built apart against the interface headers and loaded with
// dlopen, sets up a scene's background, distant lights and fog, saves and
// loads their files, keeps its data on light 3 through a document, and
// exports through the plug-in exporter interface.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "foundation/file_path_class.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "interfaces/exporter_walk_view.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_exporter_interface.h"
#include "interfaces/scene_interface.h"
#include "plugins_so/lights_probe_report.h"
#include "scene/figure_class.h"
#include "support/modified_document.h"

namespace {

// Each test loads the module named by LIGHTS_PROBE_MODULE afresh. RTLD_NOW resolves every symbol
// at load, so a missing one fails at dlopen and not at the first call. RTLD_LOCAL keeps its
// symbols out of later lookups.
struct lights_probe_test : ::testing::Test {
    // A failed load leaves module null; each test reports it with dlerror, and the destructor
    // closes only a module that opened.
    void* module = dlopen(LIGHTS_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ~lights_probe_test() override
    {
        if (module)
            dlclose(module);
    }
    template <typename Entry> Entry entry(const char* name) const
    {
        // dlsym gives null for a name the module does not export, which is why each test checks
        // its entries before calling them.
        return reinterpret_cast<Entry>(dlsym(module, name));
    }
    // The scene interface lives only for the probe call, so it is released before the values are
    // returned.
    static lights_probe_values read(lights_probe_read_function probe, figure_class& figure)
    {
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        lights_probe_values values;
        probe(scene.get(), &values);
        return values;
    }
};

TEST_F(lights_probe_test, files_saved_by_the_plug_in_load_back_into_the_figure_and_a_fresh_one)
{
    ASSERT_NE(module, nullptr) << dlerror();
    auto round_trip = entry<lights_probe_round_trip_function>("lights_probe_round_trip");
    auto load = entry<lights_probe_load_function>("lights_probe_load");
    auto probe_read = entry<lights_probe_read_function>("lights_probe_read");
    ASSERT_TRUE(round_trip && load && probe_read);
    const file_path_class background_file((::testing::TempDir() + "b.bgr").c_str());
    const file_path_class light_file((::testing::TempDir() + "d.dlt").c_str());

    figure_class figure;
    {
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        EXPECT_EQ(round_trip(scene.get(), &background_file, &light_file), 0);
    }
    const lights_probe_values saved = read(probe_read, figure);
    // After the round trip the probe must see 10 lights and a bias of 2.0 in the figure it set up.
    EXPECT_EQ(saved.light_count, 10);
    EXPECT_FLOAT_EQ(saved.bias, 2.0f);

    figure_class fresh;
    // The fresh figure must differ from the saved one first, so the later equality shows the load
    // did the work.
    EXPECT_FALSE(read(probe_read, fresh) == saved);
    {
        interface_pointer_template<scene_interface> scene(make_scene_interface(&fresh));
        load(scene.get(), &background_file, &light_file);
    }
    EXPECT_TRUE(read(probe_read, fresh) == saved);
}

TEST_F(lights_probe_test, data_on_light_three_travels_in_the_document_byte_for_byte)
{
    ASSERT_NE(module, nullptr) << dlerror();
    auto write_data = entry<lights_probe_write_data_function>("lights_probe_write_data");
    auto read_data = entry<lights_probe_read_data_function>("lights_probe_read_data");
    ASSERT_TRUE(write_data && read_data);
    std::vector<uint8_t> data(300);
    // Byte i is (i * 7 + 1) mod 256, e.g. byte 40 is 281 mod 256 = 25, so the 300 bytes wrap past
    // 255 and are not all alike.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 1);

    memory_stream_class document;
    {
        // The figure lives only inside the block, so the data can reach the loaded figure only
        // through the bytes in document.
        figure_class figure;
        interface_pointer_template<scene_interface> scene(make_scene_interface(&figure));
        write_data(scene.get(), 3, 0x5a6c7031, data.data(), int32_t(data.size()));
        write_document(document, figure, write_no_progress);
    }
    // The stream is rewound to its start before it is loaded.
    document.seek(0);
    figure_class loaded;
    load_document(loaded, document, false);
    interface_pointer_template<scene_interface> scene(make_scene_interface(&loaded));
    // The buffer is larger than the data; read_data returns the 300 bytes it copied, and only
    // those are compared.
    std::vector<uint8_t> back(400, 0);
    ASSERT_EQ(read_data(scene.get(), 3, 0x5a6c7031, back.data(), int32_t(back.size())), 300);
    back.resize(300);
    EXPECT_EQ(back, data);
    // Light 2 carries nothing under that tag and answers -1.
    EXPECT_EQ(read_data(scene.get(), 2, 0x5a6c7031, back.data(), int32_t(back.size())), -1);
}

// A walk of the exporter bridge's making, over an output file in memory.
class walk_to_memory : public exporter_walk_view {
public:
    // The test expects the export to return 100 + 2 + 5, built from the from-root walk result,
    // this level and the 5 in the transformation.
    int32_t surface_division_level() override { return 2; }
    shape_class* current_shape() override { return nullptr; }
    const mat4& current_transformation() override { return transformation; }
    bool is_flipped() override { return false; }
    bool first_option() override { return true; }
    bool second_option() override { return false; }
    bool converter_switch() override { return false; }
    void set_normals(bool on) override { normals = on; }
    stream_class* output_stream() override { return &output; }
    text_stream_class* output_text() override { return nullptr; }
    const file_path_class& output_path() override { return path; }
    // 100 from the root and 200 otherwise, so the test's expected sum shows which walk the
    // exporter asked for.
    int32_t walk(bool from_root) override { return from_root ? 100 : 200; }

    memory_stream_class output;
    file_path_class path{"/exports/out.txt"};
    // A mat4 built from a vec3 is a shift, here 5 along x.
    mat4 transformation{vec3{5.0f, 0.0f, 0.0f}};
    bool normals = false;
};

TEST_F(lights_probe_test, an_exporter_walks_and_writes_to_the_output_file)
{
    ASSERT_NE(module, nullptr) << dlerror();
    auto export_scene = entry<lights_probe_export_function>("lights_probe_export");
    ASSERT_NE(export_scene, nullptr);
    figure_class figure;
    walk_to_memory walk;
    walk.output.add_reference();
    auto* made = new plugin_exporter_interface(&figure, &walk);
    // AddRef gives the new exporter the one reference that exporter then adopts and releases at
    // the end of the test.
    made->AddRef();
    interface_pointer_template<plugin_exporter_interface> exporter(made);
    EXPECT_EQ(export_scene(exporter.get()), 100 + 2 + 5);
    // The exporter must have switched normals on through set_normals.
    EXPECT_TRUE(walk.normals);
    const auto* bytes = static_cast<const char*>(walk.output.buffer);
    // The output must hold the walk's text and then the path returned by output_path.
    EXPECT_EQ(std::string(bytes, bytes + walk.output.length()), "whole scene\n/exports/out.txt");
}

}  // namespace
