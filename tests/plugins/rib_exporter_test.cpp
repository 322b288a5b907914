// The built-in RIB exporter through the exporter bridge: the camera line, the
// lights, nested attribute blocks with their identifiers, and requests whose
// counts a strict reader accepts.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "files/shape_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/builtin/rib_exporter.h"
#include "plugins/plugin_exporter_class.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/bridge_export.h"
#include "support/rib_reader.h"

namespace {

// Splits on '\n' and drops one trailing '\r', so the exporter's CRLF output compares as plain
// lines. An empty text gives no lines, and a last line without a newline still counts.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Leading tabs, the nesting indentation, are skipped; the rest must match exactly. Empty or
// all-tab lines never match.
bool has_line(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line.find_first_not_of('\t') != std::string::npos && line.substr(line.find_first_not_of('\t')) == wanted)
            return true;
    return false;
}

struct rib_export : ::testing::Test {
    figure_class figure;

    void SetUp() override
    {
        reset_automation();
        load_string_table();
        // Every distant light is silenced, so each test writes only the lights it turns on.
        for (distant_light_record& light : figure.distant_lights) {
            light.intensity = 0;
            light.ambient = 0;
        }
    }
    void TearDown() override { reset_automation(); }

    // Each call exports through a new exporter component, so repeated calls in one test start
    // fresh.
    std::string exported() { return export_through_bridge(figure, new rib_exporter::exporter_component); }
    sphere_class* add_sphere(part_class* parent, const char* name)
    {
        auto* sphere = new sphere_class(&figure);
        sphere->rename(name);
        parent->insert_child(sphere, -1);
        return sphere;
    }
};

}  // namespace

TEST_F(rib_export, one_sphere_with_the_default_camera_and_one_light)
{
    figure.distant_lights[0].intensity = 1.0f;
    figure.distant_lights[0].ambient = 0.25f;
    add_sphere(figure.root_part.get(), "Ball");
    const std::string text = exported();
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "##RenderMan RIB");
    // This is the same text `field_of_view` gives for a focal length of 50.
    EXPECT_EQ(lines[1], "Projection \"perspective\" \"fov\" [40.815895]");
    EXPECT_EQ(lines[2].rfind("ConcatTransform [", 0), 0u);
    EXPECT_EQ(lines[3], "WorldBegin");
    EXPECT_EQ(lines[4].rfind("\tLightSource \"distantlight\" 0 \"intensity\" [0.750000] \"lightcolor\" [1.000000 1.000000 "
                             "1.000000] \"from\" [",
                             0),
              0u)
        << lines[4];
    EXPECT_EQ(lines[5], "\tLightSource \"ambientlight\" 0 \"intensity\" [0.250000] \"lightcolor\" [1.000000 1.000000 1.000000]");
    // "0001" is the sphere's number as four hex digits, followed by '-' and its name.
    EXPECT_TRUE(has_line(lines, "Attribute \"identifier\" \"name\" [\"0001-Ball\"]"));
    EXPECT_TRUE(has_line(lines, "Sphere 1 -1 1 360"));
    EXPECT_EQ(lines.back(), "WorldEnd");
    EXPECT_NE(text.find("\r\n"), std::string::npos);

    const rib_report report = read_rib(text);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // There is one block for the root part and one for the sphere nested in it, so the deepest
    // level is 2.
    EXPECT_EQ(report.requests.at("AttributeBegin"), 2);  // the root part and the sphere
    EXPECT_EQ(report.deepest_attribute_block, 2);
}

TEST_F(rib_export, lights_write_by_their_ambient_share_and_dim_ones_not_at_all)
{
    const struct {
        float intensity, ambient;
        int distant, ambient_lines;
    } cases[] = {{0.0001f, 0.5f, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 1}, {1, 0.5f, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ambient);
        figure.distant_lights[3].intensity = c.intensity;
        figure.distant_lights[3].ambient = c.ambient;
        const rib_report report = read_rib(exported());
        EXPECT_TRUE(report.errors.empty());
        const std::string text = exported();
        // The number after the light type is the light's index, here 3.
        EXPECT_EQ(text.find("\"distantlight\" 3") != std::string::npos, c.distant != 0);
        EXPECT_EQ(text.find("\"ambientlight\" 3") != std::string::npos, c.ambient_lines != 0);
    }
}

TEST_F(rib_export, identifiers_are_hexadecimal_with_leading_zeros_and_grow_past_four_digits)
{
    const struct {
        int32_t n;
        const char* text;
    } cases[] = {{0, "0000-"}, {10, "000a-"}, {16, "0010-"}, {0xffff, "ffff-"}, {65536, "10000-"}};
    for (const auto& c : cases) {
        char out[16];
        rib_exporter::exporter_component::format_identifier(c.n, out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(rib_export, the_field_of_view_prints_to_the_last_decimal)
{
    const struct {
        float focal_length;
        const char* text;
    } cases[] = {{50.0f, "40.815895"}, {35.0f, "57.683090"}, {18.0f, "106.260201"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focal_length);
        char out[32];
        std::snprintf(out, sizeof out, "%f", double(rib_exporter::exporter_component::field_of_view(c.focal_length)));
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(rib_export, a_part_with_a_closed_line_and_a_triangle_mesh_nests_blocks_the_reader_accepts)
{
    figure.distant_lights[0].intensity = 1.0f;
    // Both lights keep ambient 0, so each writes only a distant line, giving two LightSource
    // requests.
    figure.distant_lights[1].intensity = 0.5f;
    auto* part = new part_class(&figure);
    part->rename("group");
    figure.root_part->insert_child(part, -1);
    add_sphere(part, "s");
    auto* line = new line_class(&figure);
    for (const vec3& p : {vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0), vec3(0, 10, 0)})
        line->control_points.append(control_point_class(p));
    line->set_closed(true);
    part->insert_child(line, -1);
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0)})
        data.vertices.append(mesh_vertex(p, 1.0f));
    // Both triangles list their corners in the same turning order over the shared edge 1–2.
    for (const auto& corners : {std::vector<int32_t>{0, 1, 2}, std::vector<int32_t>{1, 3, 2}}) {
        polygon_mesh_face face;
        for (int32_t corner : corners)
            face.vertex_number.push_back(corner);
        data.add_face(face);
    }
    part->insert_child(new polygon_mesh_class(&figure, data), -1);

    const std::string text = exported();
    rib_report report = read_rib(text);
    for (const std::string& error : report.errors)
        ADD_FAILURE() << error;
    // The levels are root part, then group, then the sphere, line and mesh inside the group,
    // giving depth 3. That makes five AttributeBegin requests: root, group and three shapes.
    EXPECT_EQ(report.deepest_attribute_block, 3);
    EXPECT_EQ(report.requests["AttributeBegin"], 5);
    EXPECT_EQ(report.requests["GeneralPolygon"], 1);
    EXPECT_EQ(report.requests["PointsPolygons"], 1);
    EXPECT_EQ(report.requests["LightSource"], 2);
    // An open line writes nothing.
    line->set_closed(false);
    EXPECT_EQ(read_rib(exported()).requests["GeneralPolygon"], 0);
}
