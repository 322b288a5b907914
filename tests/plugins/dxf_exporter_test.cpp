// The built-in DXF exporter through the exporter bridge: the groups it
// writes for a cube, a surface and a line under each option, its names and
// blocks, and what other programs read of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "files/chunk_text_form.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "interfaces/exporter_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/plugin_exporter_class.h"
#include "plugins/plugin_kinds.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "support/ezdxf_reading.h"

namespace {

// (code, value) of every group, in order.
using group = std::pair<int, std::string>;

// Reads code and value lines in pairs, stripping the value's '\r'. std::stoi copes with the code's
// leading spaces and trailing '\r'. An odd trailing line is dropped.
std::vector<group> groups_of(const std::string& text)
{
    std::vector<group> groups;
    std::istringstream in(text);
    for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        groups.emplace_back(std::stoi(code), value);
    }
    return groups;
}

int count_of(const std::vector<group>& groups, const group& wanted)
{
    return static_cast<int>(std::count(groups.begin(), groups.end(), wanted));
}

// The values of a code inside the records that begin with (0, kind).
std::vector<std::string> values_in(const std::vector<group>& groups, const std::string& kind, int code)
{
    std::vector<std::string> values;
    bool inside = false;
    for (const group& g : groups) {
        if (g.first == 0)
            inside = g.second == kind;
        else if (inside && g.first == code)
            values.push_back(g.second);
    }
    return values;
}

// Each bit is the property of the same index, in the order checked later: 3DFACE, Bezier Surface,
// Long Name, Triangulate, Block.
enum dxf_option { face_3d = 1, bezier = 2, long_name = 4, triangulate = 8, block = 16 };

struct dxf_exporter_test : ::testing::Test {
    figure_class figure;
    part_class* group_part = nullptr;
    polygon_mesh_class* cube = nullptr;

    // Each test starts with one 2-unit cube named "Cube" in the root part, written with "\r\n"
    // line ends.
    void SetUp() override
    {
        reset_automation();
        load_string_table();
        set_text_line_end_mode(1);
        cube = add_cube(figure.root_part.get());
        cube->name.assign("Cube");
    }

    polygon_mesh_class* add_cube(part_class* into)
    {
        polygon_mesh_data data;
        // Bits 0, 1 and 2 of i choose x, y and z. Vertex 5 (binary 101) is (1, -1, 1), the sixth
        // of eight.
        for (int i = 0; i < 8; ++i)
            data.vertices.append(
                mesh_vertex(vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f), 1.0f));
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& corners : faces) {
            polygon_mesh_face face;
            for (int c : corners)
                face.vertex_number.push_back(c);
            data.add_face(face);
        }
        auto* mesh = new polygon_mesh_class(&figure, data);
        into->insert_child(mesh, -1);
        return mesh;
    }

    line_class* add_line(part_class* into, const std::vector<vec3>& points, const char* name)
    {
        auto* line = new line_class(&figure);
        for (const vec3& p : points)
            line->control_points.append(control_point_class(p));
        line->name.assign(name);
        into->insert_child(line, -1);
        return line;
    }

    part_class* add_part(part_class* into, const char* name)
    {
        auto* part = new part_class(&figure);
        part->name.assign(name);
        into->insert_child(part, -1);
        return part;
    }

    // The file the exporter writes with the options, over the whole scene
    // or the selection.
    std::string exported(int options, bool whole_scene = true)
    {
        plugin_interface* made = nullptr;
        dxf_exporter::create_interface(exporter_kind, 0, &made, nullptr, nullptr);
        auto* exporter = dynamic_cast<exporter_interface*>(made);
        EXPECT_NE(exporter, nullptr);
        for (int32_t i = 0; i < 5; ++i)
            exporter->set_bool_property_value(i, (options >> i) & 1);
        memory_stream_class stream;
        {
            plugin_exporter_class bridge(&figure, &stream, exporter);
            bridge.whole_scene = whole_scene ? 1 : 0;
            // The view is given its own reference while the bridge runs and released once the run
            // ends.
            auto* view = new plugin_exporter_interface(&figure, &bridge.view);
            view->AddRef();
            bridge.run(view);
            view->Release();
        }
        exporter->Release();
        std::string text(static_cast<const char*>(stream.buffer), static_cast<size_t>(stream.stream_length));
        // Every file this test makes must read in another program.
        const std::string path = testing::TempDir() + "dxf_exporter_test_" + std::to_string(getpid()) + ".dxf";
        std::ofstream(path, std::ios::binary) << text;
        read_with_ezdxf(path);
        std::remove(path.c_str());
        return text;
    }
};

}  // namespace

TEST_F(dxf_exporter_test, a_cube_without_options_is_one_polyface_mesh_with_swapped_axes)
{
    const std::string text = exported(0);
    // The file must start with the entities section and end with ENDSEC and EOF, each code
    // right-aligned in three columns and each line ended with "\r\n".
    EXPECT_EQ(text.rfind("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", 0), 0u);
    const std::string end = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    const std::vector<group> groups = groups_of(text);
    EXPECT_EQ(count_of(groups, {0, "POLYLINE"}), 1);
    EXPECT_EQ(values_in(groups, "POLYLINE", 66), std::vector<std::string>{"1"});
    EXPECT_EQ(values_in(groups, "POLYLINE", 70), std::vector<std::string>{"64"});
    EXPECT_EQ(values_in(groups, "POLYLINE", 71), std::vector<std::string>{"8"});
    const std::vector<std::string> flags = values_in(groups, "VERTEX", 70);
    // The eight vertices with positions carry 192, and the six face records carry 128.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "192"), 8);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "128"), 6);
    EXPECT_EQ(count_of(groups, {0, "SEQEND"}), 1);
    // The corner (1, -1, 1) is vertex 6 of 8: written as (x, -z, y).
    const std::vector<std::string> x = values_in(groups, "VERTEX", 10), y = values_in(groups, "VERTEX", 20),
                                   z = values_in(groups, "VERTEX", 30);
    ASSERT_EQ(x.size(), 8u);
    // Corner (1, -1, 1) is written as (x, -z, y) = (1, -1, -1).
    EXPECT_EQ(x[5] + " " + y[5] + " " + z[5], "1.000000 -1.000000 -1.000000");
    // Face corners are 1-based, four per face.
    const std::vector<std::string> first = values_in(groups, "VERTEX", 71), fourth = values_in(groups, "VERTEX", 74);
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(fourth.size(), 6u);
    EXPECT_EQ(first[0], "1");
    // Every entity carries the shape's layer: its number and its name.
    EXPECT_EQ(values_in(groups, "POLYLINE", 8), std::vector<std::string>{"1_Cube"});
}

TEST_F(dxf_exporter_test, options_choose_faces_triangles_and_blocks)
{
    // Per option set: polylines, face records, 3DFACE entities, fourth corners, blocks and
    // insertions. Triangulating turns six quads into twelve triangles. A 3DFACE always writes its
    // fourth corner (code 13), so twelve triangles still give twelve.
    const struct {
        int options;
        int polylines, face_records, faces_3d, fourth_corners, blocks, inserts;
    } cases[] = {
        {0, 1, 6, 0, 6, 0, 0},
        {triangulate, 1, 12, 0, 0, 0, 0},
        {face_3d, 0, 0, 6, 6, 0, 0},
        {face_3d | triangulate, 0, 0, 12, 12, 0, 0},
        // The root part and the cube each a block, the root inserting the cube.
        {block, 1, 6, 0, 6, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const std::vector<group> groups = groups_of(exported(c.options));
        const std::vector<std::string> flags = values_in(groups, "VERTEX", 70);
        EXPECT_EQ(count_of(groups, {0, "POLYLINE"}), c.polylines);
        EXPECT_EQ(std::count(flags.begin(), flags.end(), "128"), c.face_records);
        EXPECT_EQ(count_of(groups, {0, "3DFACE"}), c.faces_3d);
        EXPECT_EQ(values_in(groups, "VERTEX", 74).size() + values_in(groups, "3DFACE", 13).size(),
                  static_cast<size_t>(c.fourth_corners));
        EXPECT_EQ(count_of(groups, {0, "BLOCK"}), c.blocks);
        EXPECT_EQ(count_of(groups, {0, "ENDBLK"}), c.blocks);
        EXPECT_EQ(count_of(groups, {0, "INSERT"}), c.inserts);
        // Blocks follow one another, never one inside another.
        int open = 0;
        for (const group& g : groups) {
            open += g == group{0, "BLOCK"} ? 1 : g == group{0, "ENDBLK"} ? -1 : 0;
            ASSERT_GE(open, 0);
            ASSERT_LE(open, 1);
        }
    }
}

TEST_F(dxf_exporter_test, block_names_carry_identity_and_name_and_layers_the_path)
{
    part_class* outer = add_part(figure.root_part.get(), "Arm");
    part_class* inner = add_part(outer, "Hand");
    add_line(inner, {vec3(0, 0, 0), vec3(1, 0, 0)}, "Finger");
    add_line(outer, {vec3(0, 0, 0), vec3(0, 1, 0)}, "Finger");

    const std::vector<group> groups = groups_of(exported(block | long_name));
    const std::vector<std::string> names = values_in(groups, "BLOCK", 2);
    // The fingers share a name, so their block names must still differ. The root's block name
    // holds no '_'.
    ASSERT_EQ(names.size(), 6u);  // root, cube, arm, hand, two fingers
    EXPECT_EQ(names[0].find('_'), std::string::npos);
    std::vector<std::string> fingers;
    for (const std::string& name : names)
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_Finger") == 0)
            fingers.push_back(name);
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_NE(fingers[0], fingers[1]);
    // The root part's block is inserted in the entities; the parts insert their children.
    const std::vector<std::string> inserted = values_in(groups, "INSERT", 2);
    // The root's block is inserted last, from the entities section.
    EXPECT_EQ(inserted.back(), names[0]);
    EXPECT_EQ(inserted.size(), 6u);  // root: cube, arm; arm: hand, finger; hand: finger; entities: root
    // Long names: the ancestors below the root part, then the shape.
    const std::vector<std::string> layers = values_in(groups, "POLYLINE", 8);
    // The leading number differs for each shape. With long names, the layer lists the ancestors
    // below the root, then the shape. Without them, the layer keeps only the shape's name.
    EXPECT_NE(std::find(layers.begin(), layers.end(), "4_Arm_Hand_Finger"), layers.end());
    EXPECT_NE(std::find(layers.begin(), layers.end(), "5_Arm_Finger"), layers.end());

    const std::vector<std::string> short_layers = values_in(groups_of(exported(0)), "POLYLINE", 8);
    EXPECT_NE(std::find(short_layers.begin(), short_layers.end(), "4_Finger"), short_layers.end());
}

TEST_F(dxf_exporter_test, a_hidden_selected_shape_is_left_out_and_the_ones_after_it_inserted)
{
    line_class* hidden = add_line(figure.root_part.get(), {vec3(0, 0, 0), vec3(1, 0, 0)}, "Hidden");
    line_class* shown = add_line(figure.root_part.get(), {vec3(0, 0, 0), vec3(0, 1, 0)}, "Shown");
    // A switch2 of 0 hides the line. The export below covers only the selection.
    hidden->switch2 = 0;
    figure.selection.clear();
    figure.selection.append(hidden);
    figure.selection.append(shown);
    const std::vector<group> groups = groups_of(exported(block, false));
    // The entities section's insertions.
    const auto entities = std::find(groups.begin(), groups.end(), group{2, "ENTITIES"});
    ASSERT_NE(entities, groups.end());
    const std::vector<std::string> inserted = values_in(std::vector<group>(entities, groups.end()), "INSERT", 2);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_NE(inserted[0].find("_Shown"), std::string::npos);
}

TEST_F(dxf_exporter_test, a_line_is_a_3d_polyline_and_a_zero_z_keeps_its_minus_sign)
{
    add_line(figure.root_part.get(), {vec3(0, 0, 0), vec3(2, 0, 0), vec3(2, 3, 0)}, "Path");
    const std::vector<group> groups = groups_of(exported(0));
    const std::vector<std::string> flags = values_in(groups, "POLYLINE", 70);
    ASSERT_EQ(flags.size(), 2u);
    // The first POLYLINE is the cube. The line is the second, with flag 8.
    EXPECT_EQ(flags[1], "8");
    std::vector<std::string> vertex_flags = values_in(groups, "VERTEX", 70);
    EXPECT_GE(std::count(vertex_flags.begin(), vertex_flags.end(), "32"), 3);
    const std::vector<std::string> y = values_in(groups, "VERTEX", 20);
    // The last point's z of 0, negated for DXF's y, prints as "-0.000000".
    EXPECT_EQ(y.back(), "-0.000000");
}

TEST_F(dxf_exporter_test, a_surface_part_is_a_bezier_polygon_mesh_with_its_option)
{
    auto* surface = add_part(figure.root_part.get(), "Sheet");
    surface->part_type = 1;
    for (float z : {0.0f, 1.0f})
        add_line(surface, {vec3(0, 0, z), vec3(1, 0, z), vec3(2, 0, z)}, "Rib");
    const std::vector<group> with = groups_of(exported(bezier));
    // Under the Bezier option, the surface's POLYLINE carries a 75 group of 8.
    EXPECT_EQ(values_in(with, "POLYLINE", 75), std::vector<std::string>{"8"});
    const std::vector<std::string> rows = values_in(with, "POLYLINE", 71), columns = values_in(with, "POLYLINE", 72);
    ASSERT_EQ(rows.size(), 2u);  // the cube's polyface and the surface
    const std::vector<std::string> flags = values_in(with, "VERTEX", 70);
    // The mesh's vertices carry flag 64 alone, while the cube's carry 192. rows[1] is the
    // surface's, because the cube's polyline comes first.
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "64"), std::stoi(rows[1]) * std::stoi(columns[0]));
    // Without it the surface comes tessellated, as a polyface mesh.
    const std::vector<group> without = groups_of(exported(0));
    EXPECT_TRUE(values_in(without, "POLYLINE", 75).empty());
    EXPECT_EQ(count_of(without, {0, "POLYLINE"}), 2);
}

TEST_F(dxf_exporter_test, its_properties_are_the_five_options_and_other_indexes_fail)
{
    plugin_interface* made = nullptr;
    dxf_exporter::create_interface(exporter_kind, 0, &made, nullptr, nullptr);
    auto* exporter = dynamic_cast<exporter_interface*>(made);
    ASSERT_NE(exporter, nullptr);
    std::vector<std::string> names;
    // Properties are listed until one is not of type 1, which happens at index 5.
    for (int32_t i = 0; exporter->get_property_type(i) == 1; ++i)
        names.push_back(exporter->get_property_name(i));
    EXPECT_EQ(names, (std::vector<std::string>{"3DFACE", "Bezier Surface", "Long Name", "Triangulate", "Block"}));
    EXPECT_EQ(exporter->get_property_name(5), nullptr);
    uint8_t value = 7;
    exporter->get_bool_property_value(3, value);
    EXPECT_EQ(value, 0);
    // An out-of-range index throws a std::exception whose text is "error", rather than leaving the
    // value untouched.
    try {
        exporter->get_bool_property_value(5, value);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "error");
    }
    EXPECT_EQ(exporter->get_max_face_vertices(), 4);
    exporter->set_bool_property_value(3, 1);
    // With Triangulate on, faces are at most three corners.
    EXPECT_EQ(exporter->get_max_face_vertices(), 3);
    EXPECT_STREQ(exporter->get_file_extension(), "dxf");
    EXPECT_EQ(reinterpret_cast<intptr_t>(exporter->get_dialog_id()), 269067015);
    exporter->Release();
}

// Names keep what DXF allows in layer and block names; each character it
// forbids becomes '_', so other programs read the file (see exported()).
TEST_F(dxf_exporter_test, characters_dxf_forbids_in_names_become_underscores)
{
    // The layer "3_..." and four blocks follow from the cube, the part and the line. The non-ASCII
    // letters, spaces, dots, hyphens and underscores in the line's name pass unchanged.
    part_class* part = add_part(figure.root_part.get(), "a<b>c/d\\e\"f:g;h?i*j|k,l=m`n");
    add_line(part, {vec3(0, 0, 0), vec3(1, 0, 0)}, "Gr\xc3\xb6\xc3\x9f" "e 1.5 - x_y");
    const std::vector<group> groups = groups_of(exported(block | long_name));
    const std::string part_name = "a_b_c_d_e_f_g_h_i_j_k_l_m_n";
    EXPECT_EQ(values_in(groups, "POLYLINE", 8),
              (std::vector<std::string>{"1_Cube", "3_" + part_name + "_Gr\xc3\xb6\xc3\x9f" "e 1.5 - x_y"}));
    const std::vector<std::string> names = values_in(groups, "BLOCK", 2);
    ASSERT_EQ(names.size(), 4u);  // root, cube, part, line
    EXPECT_EQ(names[2].substr(names[2].size() - part_name.size() - 1), "_" + part_name);
}

// Other programs read the files: ezdxf's document reader finds the cube's
// mesh in its block and the insertions, and assimp counts the cube.
TEST_F(dxf_exporter_test, other_programs_read_the_files)
{
    const std::string base = testing::TempDir() + "dxf_exporter_test_" + std::to_string(getpid());
    const std::string blocks = base + "_blocks.dxf", flat = base + "_flat.dxf";
    std::ofstream(blocks, std::ios::binary) << exported(block | long_name);
    std::ofstream(flat, std::ios::binary) << exported(triangulate);
    // The block export must hold the cube's polyface once, with two insertions.
    const std::vector<std::string> entities = read_with_ezdxf(blocks);
    EXPECT_EQ(std::count(entities.begin(), entities.end(), "POLYLINE polyface 1_Cube"), 1) << entities.size();
    EXPECT_EQ(std::count_if(entities.begin(), entities.end(),
                            [](const std::string& e) { return e.rfind("INSERT ", 0) == 0; }),
              2);  // the root part's of the cube, the entities' of the root part
    // The assimp check runs only when assimp is on the PATH. The triangulated file must show the
    // cube's 8 vertices and 12 faces.
    if (std::system("command -v assimp >/dev/null 2>&1") == 0) {
        FILE* pipe = popen(("assimp info " + flat + " 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char chunk[512];
        while (std::fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        pclose(pipe);
        EXPECT_NE(output.find("Vertices:           8"), std::string::npos) << output;
        EXPECT_NE(output.find("Faces:              12"), std::string::npos) << output;
    }
    std::remove(blocks.c_str());
    std::remove(flat.c_str());
}
