// One scene exported to DXF and to RIB: the world points agree once DXF's
// (x, -z, y) axes are undone and RIB's nested transformations are applied,
// for a moved polygon mesh and for a curved surface's Bezier control net.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "compat/automation.h"
#include "files/chunk_text_form.h"
#include "foundation/mat4.h"
#include "foundation/string_table.h"
#include "interfaces/exporter_interface.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/builtin/rib_exporter.h"
#include "plugins/plugin_kinds.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "support/bridge_export.h"
#include "support/ezdxf_reading.h"
#include "support/rib_reader.h"

namespace {

using point_key = std::tuple<long, long, long>;

// Coordinates are rounded to thousandths, so points printed by two exporters still compare. For
// example, 7.0004 and 6.9996 both become 7000.
point_key key_of(float x, float y, float z)
{
    auto round = [](float v) { return std::lround(double(v) * 1000.0); };
    return {round(x), round(y), round(z)};
}

// Carriage returns and leading tabs are removed, so RIB's nesting indentation does not hide its
// keywords.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of('\t');
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return lines;
}

// The world points of a RIB file's "P" lists: each block's ConcatTransform
// goes before its parent's (row vectors), as a RenderMan renderer applies them.
std::set<point_key> rib_world_points(const std::string& text)
{
    std::set<point_key> points;
    std::vector<mat4> stack{mat4()};
    bool in_world = false, in_points = false;
    for (const std::string& line : lines_of(text)) {
        if (line == "WorldBegin") {
            // Nothing before WorldBegin counts, so camera transformations never reach the point
            // matrices.
            in_world = true;
        } else if (!in_world) {
            continue;
        } else if (line == "AttributeBegin") {
            // Each attribute block starts from a copy of its parent's matrix, and AttributeEnd
            // restores the parent.
            stack.push_back(stack.back());
        } else if (line == "AttributeEnd") {
            stack.pop_back();
        } else if (line.rfind("ConcatTransform [", 0) == 0) {
            mat4 m;
            // 17 is the length of "ConcatTransform [". The 16 numbers follow it, and the closing
            // bracket is never read.
            std::istringstream in(line.substr(17));
            for (int i = 0; i < 16; ++i)
                in >> m.element(i);
            // The block's matrix goes on the left, so with row vectors it acts on a point before
            // every enclosing matrix.
            stack.back() = m * stack.back();
        } else if (line.find("\"P\" [") != std::string::npos) {
            in_points = true;
        } else if (in_points && line == "]") {
            in_points = false;
        } else if (in_points) {
            vec3 p;
            // Lines inside the list that do not hold three numbers are skipped.
            if (std::sscanf(line.c_str(), "%f %f %f", &p.x, &p.y, &p.z) == 3) {
                const vec3 w = transform_point(p, stack.back());
                points.insert(key_of(w.x, w.y, w.z));
            }
        }
    }
    return points;
}

// The positions of a DXF file's VERTEX records (not its face records), back
// in the program's axes: DXF (x, y, z) is the program's (x, z, -y).
std::set<point_key> dxf_world_points(const std::string& text)
{
    std::set<point_key> points;
    std::istringstream in(text);
    bool in_vertex = false;
    float v[3] = {};
    int flag = 0;
    // A vertex is finished only at the next code-0 group. Records flagged 128 list face corners
    // rather than positions, so they are left out.
    auto close = [&] {
        if (in_vertex && flag != 128)
            points.insert(key_of(v[0], v[2], -v[1]));
    };
    for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        // std::stoi skips the right-aligned code's leading spaces.
        const int c = std::stoi(code);
        if (c == 0) {
            close();
            in_vertex = value == "VERTEX";
            flag = 0;
        } else if (in_vertex && (c == 10 || c == 20 || c == 30)) {
            // Codes 10, 20 and 30 map to 0, 1 and 2.
            v[c / 10 - 1] = std::stof(value);
        } else if (in_vertex && c == 70) {
            flag = std::stoi(value);
        }
    }
    // Stores a vertex that no later code-0 group closed.
    close();
    return points;
}

struct cross_export : ::testing::Test {
    figure_class figure;

    void SetUp() override
    {
        reset_automation();
        load_string_table();
        set_text_line_end_mode(1);
        // Every distant light is switched off for these tests.
        for (distant_light_record& light : figure.distant_lights)
            light.intensity = 0;
    }
    void TearDown() override { reset_automation(); }

    // Bit i of options sets boolean property i. Each file is written under a per-process temporary
    // name, read with ezdxf and then removed.
    std::string dxf(int options)
    {
        plugin_interface* made = nullptr;
        dxf_exporter::create_interface(exporter_kind, 0, &made, nullptr, nullptr);
        auto* exporter = dynamic_cast<exporter_interface*>(made);
        for (int32_t i = 0; i < 5; ++i)
            exporter->set_bool_property_value(i, (options >> i) & 1);
        std::string text = export_through_bridge(figure, exporter);
        exporter->Release();  // the reference create_interface gave
        const std::string path = testing::TempDir() + "cross_export_test_" + std::to_string(getpid()) + ".dxf";
        std::ofstream(path, std::ios::binary) << text;
        read_with_ezdxf(path);
        std::remove(path.c_str());
        return text;
    }
    std::string rib() { return export_through_bridge(figure, new rib_exporter::exporter_component); }

    // With row vectors, this matrix maps (x, y, z) to (-y + 10, x + 20, z + 30).
    part_class* moved_part()
    {
        auto* part = new part_class(&figure);
        part->rename("moved");
        // A quarter turn about z, then a shift.
        mat4 m;
        m.m[0][0] = 0;
        m.m[0][1] = 1;
        m.m[1][0] = -1;
        m.m[1][1] = 0;
        m.m[3][0] = 10;
        m.m[3][1] = 20;
        m.m[3][2] = 30;
        part->transformation = m;
        figure.root_part->insert_child(part, -1);
        return part;
    }
};

}  // namespace

TEST_F(cross_export, a_moved_polygon_mesh_has_the_same_world_points_in_both_files)
{
    part_class* part = moved_part();
    polygon_mesh_data data;
    // Vertex i takes x from bit 0, y from bit 1 and z from bit 2. This gives eight distinct
    // corners, so both files must yield exactly eight world points.
    for (int i = 0; i < 8; ++i)
        data.vertices.append(mesh_vertex(vec3(i & 1 ? 5.0f : -5.0f, i & 2 ? 3.0f : -3.0f, i & 4 ? 2.0f : -1.0f), 1.0f));
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& corners : faces) {
        polygon_mesh_face face;
        for (int c : corners)
            face.vertex_number.push_back(c);
        data.add_face(face);
    }
    part->insert_child(new polygon_mesh_class(&figure, data), -1);

    const std::string rib_text = rib();
    EXPECT_TRUE(read_rib(rib_text).errors.empty());
    const std::set<point_key> from_rib = rib_world_points(rib_text), from_dxf = dxf_world_points(dxf(0));
    EXPECT_EQ(from_rib.size(), 8u);
    EXPECT_EQ(from_rib, from_dxf);
    // The corner (5, 3, 2) turned a quarter about z and shifted.
    EXPECT_EQ(from_rib.count(key_of(10 - 3, 20 + 5, 30 + 2)), 1u);
}

TEST_F(cross_export, a_curved_surface_is_one_patch_mesh_whose_control_net_dxf_also_writes)
{
    part_class* part = moved_part();
    auto* surface = new part_class(&figure);
    surface->part_type = 1;
    part->insert_child(surface, -1);
    // Each rib has four anchors, or three cubic segments, so 10 control points. Three ribs give
    // two segments across them, so 7.
    for (float z : {0.0f, 40.0f, 80.0f}) {
        auto* rib_line = new line_class(&figure);
        for (const vec3& p : {vec3(0, 0, z), vec3(30, 10, z), vec3(60, -5, z), vec3(90, 0, z)})
            rib_line->control_points.append(control_point_class(p));
        surface->insert_child(rib_line, -1);
    }

    const std::string rib_text = rib();
    const rib_report report = read_rib(rib_text);
    for (const std::string& error : report.errors)
        ADD_FAILURE() << error;
    EXPECT_EQ(report.requests.count("PatchMesh") ? report.requests.at("PatchMesh") : 0, 1);
    EXPECT_EQ(report.requests.count("Basis") ? report.requests.at("Basis") : 0, 1);
    // Three ribs of four anchors: 7 rows and 10 columns of control points, columns first.
    EXPECT_NE(rib_text.find("PatchMesh \"bicubic\" 10 \"nonperiodic\" 7 \"nonperiodic\" \"P\" ["), std::string::npos);
    const std::set<point_key> from_rib = rib_world_points(rib_text);
    // Handles sitting on their anchors leave only the 3 * 4 anchors as distinct points.
    EXPECT_EQ(from_rib.size(), 12u);  // the handles sit on their anchors
    // Option 2 is the Bezier Surface property, under which DXF writes the control net itself.
    EXPECT_EQ(from_rib, dxf_world_points(dxf(2)));  // DXF's Bezier option: the control net
    // The rib point (30, 10, 40) goes to (-10 + 10, 30 + 20, 40 + 30).
    EXPECT_EQ(from_rib.count(key_of(10 - 10, 20 + 30, 30 + 40)), 1u);  // (30, 10, 40) moved
}

TEST_F(cross_export, closed_ribs_make_the_patch_mesh_periodic_across_its_columns)
{
    auto* surface = new part_class(&figure);
    surface->part_type = 1;
    figure.root_part->insert_child(surface, -1);
    // Each closed ring of four anchors has four segments with no repeated end, giving 12 periodic
    // columns. Two rings give one segment, so 4 rows.
    for (float z : {0.0f, 40.0f}) {
        auto* ring = new line_class(&figure);
        for (const vec3& p : {vec3(0, 0, z), vec3(30, 0, z), vec3(30, 30, z), vec3(0, 30, z)})
            ring->control_points.append(control_point_class(p));
        ring->set_closed(true);
        surface->insert_child(ring, -1);
    }
    const std::string text = rib();
    const rib_report report = read_rib(text);
    for (const std::string& error : report.errors)
        ADD_FAILURE() << error;
    const size_t at = text.find("PatchMesh");
    ASSERT_NE(at, std::string::npos);
    // The line ends at '\r' because line-end mode 1 was set in SetUp.
    EXPECT_EQ(text.substr(at, text.find('\r', at) - at), "PatchMesh \"bicubic\" 12 \"periodic\" 4 \"nonperiodic\" \"P\" [");
}
