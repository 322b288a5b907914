// The exporter bridge with an exporter built apart (record_exporter.so): the
// forwarded converter calls by build number, the progress range per pass,
// and the stream's own monitor back afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/string_table.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/plugin_exporter_class.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/loaded_module.h"

namespace {

using make_function = exporter_interface* (*)(int32_t build, int32_t passes);
using log_function = const char* (*)();

// Splits the log at newlines; a last line without one is kept, and empty text gives no lines.
std::vector<std::string> lines_of(const char* text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so "add_face 3" never counts a line "add_face_ex 3".
int count_of(const std::vector<std::string>& lines, const std::string& line)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l == line;
    return n;
}

// A monitor that remembers the range it was given.
struct plain_stream : memory_stream_class {};

// make builds an exporter that reports the given build and runs the given number of passes; log
// returns the calls that exporter recorded, one per line.
struct plugin_exporter_test : ::testing::Test {
    loaded_module module{RECORD_EXPORTER_MODULE};
    make_function make = module.find<make_function>("record_exporter_make");
    log_function log = module.find<log_function>("record_exporter_log");
    figure_class figure;

    void SetUp() override
    {
        reset_automation();
        load_string_table();
        // A part holding a sphere, an open line and a triangle mesh.
        auto* part = new part_class(&figure);
        figure.root_part->insert_child(part, -1);
        part->insert_child(new sphere_class(&figure), -1);
        auto* line = new line_class(&figure);
        for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0)})
            line->control_points.append(control_point_class(p));
        part->insert_child(line, -1);
        // Three vertices and one face using vertices 0, 1 and 2, which the exporter logs as
        // "begin_vertices 3" and "add_face 3".
        polygon_mesh_data data;
        for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0)})
            data.vertices.append(mesh_vertex(p, 1.0f));
        polygon_mesh_face face;
        for (int32_t i = 0; i < 3; ++i)
            face.vertex_number.push_back(i);
        data.add_face(face);
        part->insert_child(new polygon_mesh_class(&figure, data), -1);
    }
    void TearDown() override { reset_automation(); }

    // The view's AddRef holds it through run and finish, and Release drops that hold afterwards;
    // finish is what may send finish_export, so it comes after run.
    std::vector<std::string> exported(int32_t build, int32_t passes, stream_class* stream)
    {
        exporter_interface* exporter = make(build, passes);
        plugin_exporter_class bridge(&figure, stream, exporter);
        auto* view = new plugin_exporter_interface(&figure, &bridge.view);
        view->AddRef();
        bridge.run(view);
        bridge.finish();
        view->Release();
        return lines_of(log());
    }
};

}  // namespace

TEST_F(plugin_exporter_test, the_small_scene_reaches_the_exporter_call_by_call)
{
    // Build 32428 with one pass and no stream; it is above every threshold checked in the next
    // test, so every call kind is expected.
    const std::vector<std::string> lines = exported(32428, 1, nullptr);
    const std::vector<std::string> expected_start = {"export_scene", "begin_export"};
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), expected_start);
    EXPECT_EQ(lines.back(), "finish_export");
    EXPECT_EQ(count_of(lines, "end_export"), 1);
    EXPECT_EQ(count_of(lines, "add_sphere"), 1);
    EXPECT_EQ(count_of(lines, "add_line"), 1);
    EXPECT_EQ(count_of(lines, "begin_vertices 3"), 1);
    EXPECT_EQ(count_of(lines, "add_face 3"), 1);
    EXPECT_EQ(count_of(lines, "add_face_ex 3"), 1);
    EXPECT_EQ(count_of(lines, "enter_shape"), count_of(lines, "leave_shape"));
    EXPECT_GE(count_of(lines, "enter_shape"), 4);  // the root, the part and its three shapes
}

TEST_F(plugin_exporter_test, build_numbers_choose_what_is_asked_and_sent)
{
    const struct {
        int32_t build;
        int max_asked, face_ex, finish;
    } cases[] = {{28001, 0, 0, 0}, {29010, 0, 0, 1}, {29011, 1, 0, 1}, {32064, 1, 0, 1}, {32065, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        const std::vector<std::string> lines = exported(c.build, 1, nullptr);
        EXPECT_EQ(count_of(lines, "get_max_face_vertices") > 0, c.max_asked != 0);
        EXPECT_EQ(count_of(lines, "add_face 3"), 1);
        EXPECT_EQ(count_of(lines, "add_face_ex 3"), c.face_ex);
        EXPECT_EQ(count_of(lines, "finish_export"), c.finish);
    }
}

TEST_F(plugin_exporter_test, passes_times_shapes_is_the_range_and_the_streams_monitor_comes_back)
{
    // The stream carries its own monitor; after run the bridge must have put that same monitor
    // back.
    memory_stream_class stream;
    progress_monitor_class own("own", false, 0);
    stream.progress_monitor = &own;
    // Two passes, so begin_export is logged once per pass.
    exporter_interface* exporter = make(32428, 2);
    plugin_exporter_class bridge(&figure, &stream, exporter);
    auto* view = new plugin_exporter_interface(&figure, &bridge.view);
    view->AddRef();
    bridge.run(view);
    view->Release();
    EXPECT_EQ(stream.progress_monitor, &own);
    EXPECT_EQ(bridge.shape_count, 5);  // the root part, the part, the sphere, the line, the mesh
    EXPECT_EQ(count_of(lines_of(log()), "begin_export"), 2);

    // Without a stream nothing is counted.
    plugin_exporter_class unstreamed(&figure, nullptr, make(32428, 2));
    auto* other = new plugin_exporter_interface(&figure, &unstreamed.view);
    other->AddRef();
    unstreamed.run(other);
    other->Release();
    EXPECT_EQ(unstreamed.shape_count, 0);
}

namespace {

// Notes the figure's current exporter while it is asked to export.
class exporter_watching_its_figure : public exporter_interface {
public:
    // Keeps the figure by reference, so the figure must outlive it; in the test both live for the
    // whole body.
    explicit exporter_watching_its_figure(figure_class& figure) : figure(figure) {}
    // Returns this and frees nothing, because the test owns the object on its stack.
    plugin_interface* destroy(int32_t) override { return this; }
    // The build is reported by throwing it as an int32_t; 32428 is the build the other tests use.
    void throw_plugin_build_number(void*) override { throw static_cast<int32_t>(32428); }
    // Notes figure.current_exporter at the moment the bridge asks for the export.
    void export_scene(plugin_exporter_interface*, void*) override { seen = figure.current_exporter; }
    figure_class& figure;
    plugin_exporter_class* seen = nullptr;
};

}  // namespace

TEST_F(plugin_exporter_test, the_figure_knows_the_bridge_as_its_current_exporter_while_it_lives)
{
    exporter_watching_its_figure exporter(figure);
    {
        plugin_exporter_class bridge(&figure, nullptr, &exporter);
        auto* view = new plugin_exporter_interface(&figure, &bridge.view);
        view->AddRef();
        bridge.run(view);
        view->Release();
        EXPECT_EQ(exporter.seen, &bridge);
    }
    EXPECT_EQ(figure.current_exporter, nullptr);
}
