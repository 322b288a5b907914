// DXF drawings into a figure: sections, entities, layers, colours, polylines,
// blocks and what broken drawings do.

#include "files/dxf_import.h"

#include "files/dxf_reader.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "foundation/text_stream_class.h"
#include "geometry/polygon_mesh_face.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "foundation/scratch_folder.h"
#include "support/box_capture.h"
#include "support/test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Groups as "code value" pairs separated by '|': "0 LINE|8 A|10 1".
std::string dxf(const std::string& groups, const char* newline = "\n")
{
    // Splits the groups at '|' and each group at its first space, then writes the code and the
    // value each on its own line ended by newline, so "10 1" becomes "10\n1\n", or "10\r\n1\r\n"
    // when newline is "\r\n".
    std::string out;
    std::stringstream in(groups);
    std::string group;
    while (std::getline(in, group, '|')) {
        // Only the first space splits, so "0 TEXT  " keeps the value "TEXT  " with both trailing
        // blanks; a group with no space gives the whole group as the code and an empty value line.
        const size_t space = group.find(' ');
        out += group.substr(0, space) + newline + (space == std::string::npos ? "" : group.substr(space + 1)) + newline;
    }
    return out;
}

std::string entities(const std::string& groups)
{
    // Wraps the groups in an ENTITIES section followed by EOF, so most tests need give only the
    // entities themselves.
    return dxf("0 SECTION|2 ENTITIES|" + groups + "|0 ENDSEC|0 EOF");
}

std::vector<shape_class*> children_of(const shape_class* shape)
{
    // Copies the children() range into a vector so tests can count the children and index them by
    // position.
    std::vector<shape_class*> out;
    for (shape_class* child : children(shape))
        out.push_back(child);
    return out;
}

// Each test owns one figure, and every import adds its own root under the figure's root part, so
// several imports in one test pile up; the boxes shown during a test are read through sink().
struct dxf_import_test : box_capture {
    figure_class figure;

    // Imports the text; answers the import root (the figure's last shape added).
    part_class* import(const std::string& text, bool* complete = nullptr)
    {
        memory_stream_class stream;
        // An empty text leaves the stream empty, which the no-drawing tests need; seek(0) then
        // lets the reader start at the first byte written.
        if (!text.empty())
            stream.write(int32_t(text.size()), text.data());
        stream.seek(0);
        text_stream_class reader(&stream);
        // import_dxf answers false when the drawing ends early; any zolve_error it throws passes
        // straight out to the caller, such as import_error.
        const bool done = import_dxf(&figure, reader);
        if (complete)
            *complete = done;
        // A finished import leaves exactly the import root selected; answering nullptr otherwise
        // lets tests stop with ASSERT_NE rather than cast the wrong shape.
        EXPECT_EQ(figure.selection.count, 1);
        return figure.selection.count == 1 ? static_cast<part_class*>(figure.selection[0]) : nullptr;
    }

    int32_t import_error(const std::string& text)
    {
        // Counts the root part's children first so a failed import can be shown to have added
        // nothing; a drawing that imports answers 0, which fails any expected error code.
        const int32_t before = figure.root_part->child_count();
        try {
            import(text);
        } catch (const zolve_error& error) {
            EXPECT_EQ(figure.root_part->child_count(), before);  // figure unchanged
            return error.code;
        }
        return 0;
    }
};

TEST_F(dxf_import_test, entities_go_to_their_layer_parts_in_order)
{
    // The first and third lines name layer A, the circle names layer B, and the last line names no
    // layer.
    part_class* root = import(entities("0 LINE|8 A|10 1|20 2|30 3|11 4|21 5|31 6|0 CIRCLE|8 B|10 0|20 0|30 0|40 2|"
                                       "0 LINE|8 A|11 1|0 LINE|11 2"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), figure.root_part.get());
    // Layer parts appear in the order their layers are first met, and the layerless line comes
    // after them, straight under the import root.
    const std::vector<shape_class*> parts = children_of(root);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_STREQ(parts[0]->name.c_str(), "A");
    EXPECT_STREQ(parts[1]->name.c_str(), "B");
    EXPECT_EQ(parts[2]->kind(), shape_kind_line);  // no layer: the import root itself
    ASSERT_EQ(children_of(parts[0]).size(), 2u);
    auto* line = static_cast<line_class*>(children_of(parts[0])[0]);
    ASSERT_EQ(line->control_points.count(), 2);
    EXPECT_EQ(line->control_points[0].anchor_point, vec3(1, 2, 3));
    EXPECT_EQ(line->control_points[1].anchor_point, vec3(4, 5, 6));
    EXPECT_FALSE(line->is_closed());
    EXPECT_EQ(children_of(parts[1])[0]->kind(), shape_kind_disk);
    // z up becomes y up.
    EXPECT_EQ(root->transformation.m[1][2], -1.0f);
    EXPECT_EQ(root->transformation.m[2][1], 1.0f);
    // Importing records no undo step.
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
}

TEST_F(dxf_import_test, line_elevation_and_thickness)
{
    // Elevation 5 is added to each z whatever order the groups come in: 1 + 5 = 6 and 0 + 5 = 5.
    // The points keep their x and y despite the extrusion (0, 1, 0), while thickness 3 along that
    // extrusion gives the sweep (0, 3, 0).
    part_class* root = import(entities("0 LINE|10 1|38 5|30 1|11 2|39 3|210 0|220 1|230 0"));
    auto* line = static_cast<line_class*>(children_of(root)[0]);
    EXPECT_EQ(line->control_points[0].anchor_point, vec3(1, 0, 6));
    EXPECT_EQ(line->control_points[1].anchor_point, vec3(2, 0, 5));
    ASSERT_NE(line->sweep.get(), nullptr);
    EXPECT_EQ(line->sweep->kind, 1);
    EXPECT_EQ(vec3(line->sweep->shape_block[0], line->sweep->shape_block[1], line->sweep->shape_block[2]),
              vec3(0, 3, 0));
}

TEST_F(dxf_import_test, arcs_end_after_they_start)
{
    const struct {
        const char* angles;
        float from, to;
    } cases[] = {{"50 350|51 10", 350, 370}, {"50 10|51 350", 10, 350}, {"50 0|51 -1000", 0, 80},
                 {"50 1e30|51 -1e30", 1e30f, -1e30f + 360.0f * std::ceil(2e30f / 360.0f)}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.angles);
        part_class* root = import(entities(std::string("0 ARC|10 0|40 1|") + row.angles));
        auto* disk = static_cast<disk_class*>(children_of(root)[0]);
        EXPECT_FALSE(disk->is_closed());
        // Angles are given in degrees and read back in radians.
        EXPECT_FLOAT_EQ(disk->get_start_angle(), row.from * 3.14159265358979f / 180.0f);
        EXPECT_FLOAT_EQ(disk->get_end_angle(), row.to * 3.14159265358979f / 180.0f);
    }
}

TEST_F(dxf_import_test, colour_table)
{
    const struct {
        int32_t index;
        rgb color;
    } cases[] = {{1, {1, 0, 0}}, {5, {0, 0, 1}}, {7, {1, 1, 1}}, {0, {1, 1, 1}}, {256, {1, 1, 1}},
                 {250, {1 / 7.0f, 1 / 7.0f, 1 / 7.0f}}, {255, {6 / 7.0f, 6 / 7.0f, 6 / 7.0f}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(dxf_aci_color(row.index), row.color);
    }
    // 15: hue 0, saturation 0.5, value 0.6.
    rgb expected;
    expected.set_rgb_from_hsv(0.0f, 0.5f, 0.6f);
    EXPECT_EQ(dxf_aci_color(15), expected);
    EXPECT_NEAR(dxf_aci_color(15).x, 0.6f, 1e-6f);
    EXPECT_NEAR(dxf_aci_color(15).y, 0.3f, 1e-6f);
    // For 248, 248 / 10 - 1 = 23 gives hue 23/24; the last digit 8 is even, giving saturation 1
    // and value (5 - 8 / 2) * 0.2 = 0.2.
    expected.set_rgb_from_hsv(23 * 0.041666666666666664f, 1.0f, 0.2f);
    EXPECT_EQ(dxf_aci_color(248), expected);

    // Only a non-zero colour group marks a shape as owning its colour: 62 15 does, while 62 0 and
    // a missing group both leave own_base_color at 0.
    part_class* root = import(entities("0 LINE|62 15|0 LINE|62 0|0 LINE"));
    const std::vector<shape_class*> lines = children_of(root);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->own_base_color, 1);
    EXPECT_EQ(lines[0]->base_color, dxf_aci_color(15));
    EXPECT_EQ(lines[1]->own_base_color, 0);
    EXPECT_EQ(lines[2]->own_base_color, 0);
}

TEST_F(dxf_import_test, arbitrary_axes)
{
    // A normal along the z axis keeps the world x and y axes, and the third row is the normal
    // exactly as passed, here of length 2.
    const mat4 up = dxf_ocs_matrix(vec3(0, 0, 2));
    EXPECT_EQ(vec3(up.m[0][0], up.m[0][1], up.m[0][2]), vec3(1, 0, 0));
    EXPECT_EQ(vec3(up.m[1][0], up.m[1][1], up.m[1][2]), vec3(0, 1, 0));
    EXPECT_EQ(vec3(up.m[2][0], up.m[2][1], up.m[2][2]), vec3(0, 0, 2));  // as given, not normalised
    const mat4 side = dxf_ocs_matrix(vec3(1, 0, 0));
    EXPECT_EQ(vec3(side.m[0][0], side.m[0][1], side.m[0][2]), vec3(0, 1, 0));  // (0, 0, 1) x N
    // The y axis is N crossed with the new x axis: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    EXPECT_EQ(vec3(side.m[1][0], side.m[1][1], side.m[1][2]), vec3(0, 0, 1));
}

TEST_F(dxf_import_test, traces_solids_and_faces)
{
    // The TRACE gives three corners and the 3DFACE four; neither names a layer, so both go
    // straight under the import root.
    part_class* root = import(entities("0 TRACE|10 1|11 2|12 3|0 3DFACE|10 1|11 2|12 3|13 4"));
    const std::vector<shape_class*> shapes = children_of(root);
    ASSERT_EQ(shapes.size(), 2u);
    auto* trace = static_cast<line_class*>(shapes[0]);
    ASSERT_EQ(trace->control_points.count(), 3);
    // The trace becomes a closed line whose first two points come out swapped: point 0 takes x 2
    // from group 11 and point 1 takes x 1 from group 10, while the face keeps group 10 first.
    EXPECT_TRUE(trace->is_closed());
    EXPECT_EQ(trace->control_points[0].anchor_point.x, 2.0f);
    EXPECT_EQ(trace->control_points[1].anchor_point.x, 1.0f);
    auto* face = static_cast<line_class*>(shapes[1]);
    ASSERT_EQ(face->control_points.count(), 4);
    EXPECT_EQ(face->control_points[0].anchor_point.x, 1.0f);
}

TEST_F(dxf_import_test, polyface_meshes_drop_faces_naming_vertices_not_read)
{
    // Flag 64 makes a polyface mesh. Vertices with flag 192 give the positions (0,0,0), (1,0,0)
    // and (0,1,0), and those with flag 128 are faces listing 1-based positions in groups 71 to 74.
    // Only the first face is kept: its -2 counts as 2 and the repeated 3 adds no corner. The faces
    // naming 9 or 0 out of three positions, and the one naming the least int32, are dropped.
    part_class* root = import(entities("0 POLYLINE|70 64|0 VERTEX|70 192|10 0|0 VERTEX|70 192|10 1|"
                                       "0 VERTEX|70 192|20 1|0 VERTEX|70 128|71 1|72 -2|73 3|74 3|"
                                       "0 VERTEX|70 128|71 1|72 2|73 9|0 VERTEX|70 128|71 1|72 0|73 2|"
                                       "0 VERTEX|70 128|71 -2147483648|72 1|73 2|0 SEQEND"));
    auto* mesh = static_cast<polygon_mesh_class*>(children_of(root)[0]);
    ASSERT_EQ(mesh->kind(), shape_kind_polygon_mesh);
    EXPECT_EQ(mesh->mesh.vertices.count, 3);
    ASSERT_EQ(mesh->mesh.faces.count, 1);
    const polygon_mesh_face& face = mesh->mesh.faces[0];
    ASSERT_EQ(face.corner_count(), 3);
    EXPECT_EQ(face.corner(0), 0);
    EXPECT_EQ(face.corner(1), 1);
    EXPECT_EQ(face.corner(2), 2);
    // One triangle gives three edges.
    EXPECT_EQ(mesh->mesh.edges.count, 3);

    // The colour of a vertex whose face is dropped is the polyline's all the same.
    part_class* coloured = import(entities("0 POLYLINE|70 64|0 VERTEX|70 192|0 VERTEX|70 128|71 1|72 2|73 9|62 1|"
                                           "0 SEQEND"));
    // This second import adds another root to the same figure and answers it, so the lookup runs
    // under the new root while the first import's root stays beside it.
    const shape_class* red = children_of(coloured)[0];
    EXPECT_TRUE(red->own_base_color);
    EXPECT_EQ(red->base_color, rgb(1, 0, 0));
}

TEST_F(dxf_import_test, polylines_and_mesh_surfaces)
{
    // Five polylines: a closed one with thickness 2, a mesh of M = 2 by N = 3 named S, a mesh with
    // N = 0, a 4 by 4 mesh with group 75 8 named G and given 20 vertices, and the same grid given
    // only one vertex.
    part_class* root = import(entities(
        "0 POLYLINE|70 1|39 2|0 VERTEX|10 1|0 VERTEX|10 2|0 VERTEX|70 16|10 9|0 SEQEND|"
        "0 POLYLINE|70 16|71 2|72 3|2 S|0 VERTEX|70 64|0 VERTEX|70 64|0 VERTEX|70 64|0 VERTEX|70 64|0 VERTEX|70 64|"
        "0 VERTEX|70 64|0 SEQEND|"
        "0 POLYLINE|70 16|71 2|72 0|0 VERTEX|0 VERTEX|0 SEQEND|"
        "0 POLYLINE|70 16|75 8|71 4|72 4|2 G|" +
        [] {
            std::string v;
            // Vertex i has x = i, so a point's x tells which vertex it came from.
            for (int i = 0; i < 20; ++i)  // four past M x N
                v += "0 VERTEX|70 64|10 " + std::to_string(i) + "|";
            return v;
        }() +
        "0 SEQEND|0 POLYLINE|70 16|75 8|71 4|72 4|0 VERTEX|0 SEQEND"));
    const std::vector<shape_class*> shapes = children_of(root);
    ASSERT_EQ(shapes.size(), 5u);
    auto* line = static_cast<line_class*>(shapes[0]);
    EXPECT_EQ(line->control_points.count(), 2);  // the vertex with flag 16 is left out
    EXPECT_TRUE(line->is_closed());
    // No extrusion group is given, so thickness 2 lands in the sweep's z component.
    ASSERT_NE(line->sweep.get(), nullptr);
    EXPECT_EQ(line->sweep->shape_block[2], 2.0f);

    // A mesh surface becomes a part of type 1, named after group 2 with '@' in front, holding M =
    // 2 lines of N = 3 points each.
    auto* surface = static_cast<part_class*>(shapes[1]);
    EXPECT_EQ(surface->part_type, 1);
    EXPECT_STREQ(surface->name.c_str(), "@S");
    ASSERT_EQ(surface->child_count(), 2);
    EXPECT_EQ(static_cast<line_class*>(surface->child_at(0))->control_points.count(), 3);

    EXPECT_EQ(static_cast<part_class*>(shapes[2])->child_count(), 0);  // N = 0: no lines

    // With group 75 8 the name stays G without the '@' and the part holds two lines of two points;
    // the second line ends at x 15, vertex 3 * 4 + 3 of the grid.
    auto* grid = static_cast<part_class*>(shapes[3]);
    EXPECT_STREQ(grid->name.c_str(), "G");
    ASSERT_EQ(grid->child_count(), 2);
    auto* second = static_cast<line_class*>(grid->child_at(1));
    ASSERT_EQ(second->control_points.count(), 2);
    EXPECT_EQ(second->control_points[1].anchor_point.x, 15.0f);  // row 3, column 3

    EXPECT_EQ(static_cast<part_class*>(shapes[4])->child_count(), 0);  // grid not filled
}

TEST_F(dxf_import_test, blocks_are_copied_for_each_insert)
{
    // Block B has base point (1, 0, 0) and holds a line and an insert of C, which is defined only
    // after B; the LINE after the last ENDBLK lies in no block. The entities insert B at x 5 with
    // scales 0, 2 and 1, and again on layer L.
    const std::string text = dxf(
        "0 SECTION|2 BLOCKS|0 BLOCK|2 B|10 1|0 LINE|11 1|0 INSERT|2 C|0 ENDBLK|0 BLOCK|2 C|0 CIRCLE|40 1|0 ENDBLK|"
        "0 LINE|0 ENDSEC|0 SECTION|2 ENTITIES|0 INSERT|2 B|10 5|41 0|42 2|43 1|0 INSERT|2 B|8 L|0 ENDSEC|0 EOF");
    part_class* root = import(text);
    const std::vector<shape_class*> shapes = children_of(root);
    // There are two top shapes: the first insert's copy directly under the root, and part L
    // holding the second copy.
    ASSERT_EQ(shapes.size(), 2u);
    auto* first = static_cast<part_class*>(shapes[0]);
    ASSERT_EQ(first->kind(), shape_kind_part);
    EXPECT_STREQ(first->name.c_str(), "");
    ASSERT_EQ(first->child_count(), 2);
    EXPECT_EQ(first->child_at(0)->kind(), shape_kind_line);
    EXPECT_EQ(first->child_at(1)->kind(), shape_kind_part);  // C inside B, resolved on the second walk
    EXPECT_EQ(static_cast<part_class*>(first->child_at(1))->child_at(0)->kind(), shape_kind_disk);
    // Block translation -(1, 0, 0), then scale (1, 2, 1) (0 counts as 1), then the insert point.
    EXPECT_EQ(first->transformation.translation_row(), vec3(4, 0, 0));
    EXPECT_EQ(first->transformation.m[1][1], 2.0f);
    auto* layer = static_cast<part_class*>(shapes[1]);
    ASSERT_EQ(layer->child_count(), 1);
    // Each insert gets its own copy of B, not a shared shape.
    EXPECT_NE(layer->child_at(0), first);
    EXPECT_EQ(static_cast<part_class*>(layer->child_at(0))->child_count(), 2);
}

TEST_F(dxf_import_test, an_insert_takes_the_first_block_of_its_name_in_the_blocks_part)
{
    // Each ENDBLK puts its block in front: of two blocks named A the later one
    // comes first, and a part named A inside an earlier block comes later still.
    const std::string text =
        dxf("0 SECTION|2 BLOCKS|0 BLOCK|2 E|0 POLYLINE|70 16|71 1|72 1|75 8|2 A|0 SEQEND|0 ENDBLK|"
            "0 BLOCK|2 A|0 LINE|11 1|0 ENDBLK|0 BLOCK|2 A|0 CIRCLE|40 1|0 ENDBLK|0 ENDSEC|") +
        entities("0 INSERT|2 A");
    // The insert's copy holds the circle of the second block A, not the line of the first block A
    // nor E's mesh part named A.
    part_class* root = import(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->child_count(), 1);
    auto* copy = static_cast<part_class*>(root->child_at(0));
    ASSERT_EQ(copy->child_count(), 1);
    EXPECT_EQ(copy->child_at(0)->kind(), shape_kind_disk);
}

TEST_F(dxf_import_test, broken_drawings)
{
    // A second BLOCKS section gives 414, and so does an insert in a drawing with no BLOCKS
    // section; an insert whose block is never defined gives 417.
    EXPECT_EQ(import_error(dxf("0 SECTION|2 BLOCKS|0 ENDSEC|0 SECTION|2 BLOCKS|0 ENDSEC")), 414);
    EXPECT_EQ(import_error(entities("0 INSERT|2 X")), 414);  // no BLOCKS section
    EXPECT_EQ(import_error(dxf("0 SECTION|2 BLOCKS|0 ENDSEC|") + entities("0 INSERT|2 X")), 417);
    // A block that inserts itself.
    EXPECT_EQ(import_error(dxf("0 SECTION|2 BLOCKS|0 BLOCK|2 A|0 INSERT|2 A|0 ENDBLK|0 ENDSEC|") +
                           entities("0 INSERT|2 A")),
              417);
    // Blocks inserting each other twice over grow by powers of two.
    std::string doubling = "0 SECTION|2 BLOCKS|0 BLOCK|2 B0|0 LINE|0 ENDBLK|";
    // B0 holds one line and each Bi inserts B(i-1) twice, so B39 would copy 2^39 lines; the import
    // refuses it with 417.
    for (int i = 1; i < 40; ++i)
        doubling += "0 BLOCK|2 B" + std::to_string(i) + "|0 INSERT|2 B" + std::to_string(i - 1) + "|0 INSERT|2 B" +
                    std::to_string(i - 1) + "|0 ENDBLK|";
    EXPECT_EQ(import_error(dxf(doubling + "0 ENDSEC|") + entities("0 INSERT|2 B39")), 417);
}

// Numbers that are not finite, and drawings in the binary form, are refused
// whole: the figure keeps nothing of them.
TEST_F(dxf_import_test, non_finite_numbers_and_binary_drawings_are_format_errors)
{
    // Each case must fail with 417 and leave the figure's children and selection as they were:
    // NaN, -inf, 1e39 (beyond the largest float), a NaN extrusion, and the opening bytes of the
    // binary form.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"nan", entities("0 LINE|8 A|10 nan|20 0|30 0|11 1|21 1|31 1")},
        {"infinity", entities("0 CIRCLE|10 0|20 0|30 0|40 -inf")},
        {"beyond a float", entities("0 LINE|10 0|20 1e39")},
        {"extrusion", entities("0 CIRCLE|40 1|230 NAN")},
        {"binary sentinel", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\0\0ENTITIES"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const int32_t selected = figure.selection.count;
        EXPECT_EQ(import_error(row.text), 417);
        EXPECT_EQ(figure.selection.count, selected);
    }
    // Large but finite numbers still import.
    part_class* root = import(entities("0 LINE|8 A|10 1e38|20 -1e38|30 0"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->child_count(), 1);
}

TEST_F(dxf_import_test, drawings_that_end_early)
{
    // Ending inside the entities: what was read, and a warning.
    bool complete = false;
    // The text stops after a bare LINE with no ENDSEC or EOF; two of the three entities are kept,
    // the import answers false, and one box warns.
    part_class* root = import(dxf("0 SECTION|2 ENTITIES|0 LINE|0 CIRCLE|40 1|0 LINE"), &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(root->child_count(), 2);
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(sink().last_text(), "The DXF file ends inside its drawing; what was read has been imported.");
}

// An empty part added for a file in which nothing became a shape looked
// like an import: the file is refused, named, and the figure keeps what it
// had, its undo history too.
TEST_F(dxf_import_test, a_file_with_no_drawing_is_refused_naming_it_and_adds_nothing)
{
    // A fixed seed makes the 4096 random bytes the same on every run.
    std::mt19937 random(101);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = char(random());
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "holds no drawing."},
        {"random bytes", noise, "holds no drawing."},
        {"a header only", dxf("0 SECTION|2 HEADER|9 $ACADVER|1 AC1009|0 ENDSEC|0 EOF"), "holds no drawing."},
        {"entities that end at once", dxf("0 SECTION|2 ENTITIES"), "holds no drawing."},
        {"only kinds not read", entities("0 LWPOLYLINE|90 2|10 0|20 0|10 1|20 1|0 POINT|10 1|0 LWPOLYLINE"),
         "holds no drawing that can be read; its entities are of kinds that are not read: LWPOLYLINE, POINT."},
    };
    // One undo step is recorded first, so the loop can show that a refused file leaves that
    // history at exactly one step.
    figure.undo_manager.start_new_step(true);
    figure.undo_manager.record_create_shape(figure.root_part.get(), false);
    ASSERT_EQ(figure.undo_manager.step_count(), 1);
    scratch_folder folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each case is written to its own .dxf file and imported by path, so the message starts
        // with that path.
        const std::string path = folder.file(std::string(row.name) + ".dxf");
        folder.write(std::string(row.name) + ".dxf", row.text);
        ktfile_class file(path.c_str());
        file.open(1);
        try {
            import_dxf_file(&figure, file);
            ADD_FAILURE() << "imported";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 417);
            EXPECT_EQ(std::string(error.what()), path + " " + row.says);
        }
        // After each refusal the root part is still empty and is itself the selection again.
        EXPECT_EQ(figure.root_part->child_count(), 0);
        ASSERT_EQ(figure.selection.count, 1);
        EXPECT_EQ(figure.selection[0], figure.root_part.get());
        EXPECT_EQ(figure.undo_manager.step_count(), 1);
        EXPECT_TRUE(sink().shown().empty()) << sink().last_text();
    }
    // A stream without a file name.
    try {
        import("");
        ADD_FAILURE() << "imported";
    } catch (const zolve_error& error) {
        // With no path to name, the message opens with "The file".
        EXPECT_STREQ(error.what(), "The file holds no drawing.");
    }
}

// Entities of kinds the importer does not read (LWPOLYLINE is every 2-D
// polyline of newer writers) are named once each, in one box after the
// import, with an early end said in the same box.
TEST_F(dxf_import_test, kinds_not_read_are_named_once_in_one_box_after_the_import)
{
    // A LINE followed by K0 to K11, each twice, gives twelve unknown kinds: ten are named, the
    // other two are counted, and a kind met twice is named once.
    std::string many = "0 LINE";
    for (int i = 0; i < 12; ++i)
        many += "|0 K" + std::to_string(i) + "|0 K" + std::to_string(i);
    // In the first case the last TEXT has trailing blanks yet counts as TEXT, and kinds are named
    // in the order first met. In the third, the SPLINE inside block A is named as well as the
    // ELLIPSE among the entities, and the one shape is the copy of A.
    const struct {
        const char* name;
        std::string text;
        int32_t shapes;
        const char* says;
    } cases[] = {
        {"lwpolyline and text", entities("0 LWPOLYLINE|90 2|10 0|20 0|10 1|20 1|0 LINE|10 1|0 LWPOLYLINE|0 TEXT|1 hi|"
                                         "0 POINT|0 TEXT  "),
         1, "holds entities of kinds that are not read; they were left out: LWPOLYLINE, TEXT, POINT."},
        {"many kinds", entities(many), 1,
         "holds entities of kinds that are not read; they were left out: K0, K1, K2, K3, K4, K5, K6, K7, K8, K9 "
         "and 2 more kinds."},
        {"kinds in blocks", dxf("0 SECTION|2 BLOCKS|0 BLOCK|2 A|0 SPLINE|0 LINE|0 ENDBLK|0 ENDSEC|") +
                                entities("0 INSERT|2 A|0 ELLIPSE"),
         1, "holds entities of kinds that are not read; they were left out: SPLINE, ELLIPSE."},
    };
    scratch_folder folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Clearing the sink lets each case be checked for exactly one box.
        sink().clear();
        const std::string path = folder.file(std::string(row.name) + ".dxf");
        folder.write(std::string(row.name) + ".dxf", row.text);
        ktfile_class file(path.c_str());
        file.open(1);
        // Unknown kinds do not stop the import: it answers true and only the readable shapes are
        // added.
        EXPECT_TRUE(import_dxf_file(&figure, file));
        ASSERT_EQ(figure.selection.count, 1);
        EXPECT_EQ(static_cast<part_class*>(figure.selection[0])->child_count(), row.shapes);
        ASSERT_EQ(sink().shown().size(), 1u);
        EXPECT_EQ(sink().last_text(), path + " " + row.says);
    }
    // With an early end: both in one box.
    sink().clear();
    // This import reads a stream, so its messages say "The DXF file" instead of a path, with the
    // early end first and the kinds after a newline.
    bool complete = true;
    import(dxf("0 SECTION|2 ENTITIES|0 LINE|0 LWPOLYLINE|0 LINE"), &complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(sink().last_text(), "The DXF file ends inside its drawing; what was read has been imported.\n"
                                  "The DXF file holds entities of kinds that are not read; they were left out: "
                                  "LWPOLYLINE.");
}

TEST_F(dxf_import_test, keywords_ignore_trailing_blanks_and_names_keep_theirs)
{
    // Trailing blanks after SECTION, ENTITIES, LINE and ENDSEC are ignored, but the layer name "A
    // " keeps its blank and so makes a separate part from "A".
    part_class* root = import(dxf("0 SECTION  |2 ENTITIES |0 LINE |8 A |0 LINE|8 A|0 ENDSEC |0 EOF"));
    const std::vector<shape_class*> parts = children_of(root);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_STREQ(parts[0]->name.c_str(), "A ");
    EXPECT_STREQ(parts[1]->name.c_str(), "A");
}

TEST_F(dxf_import_test, crlf_lines_and_comments)
{
    // Group 999 lines are skipped wherever they stand, every line ends in CR LF, and the line
    // still gets x 7.
    part_class* root = import(dxf("999 note|0 SECTION|2 ENTITIES|999 x|0 LINE|999 y|10 7|0 ENDSEC|0 EOF", "\r\n"));
    ASSERT_EQ(root->child_count(), 1);
    EXPECT_EQ(static_cast<line_class*>(root->child_at(0))->control_points[0].anchor_point.x, 7.0f);
}

TEST_F(dxf_import_test, a_file_import_shows_progress_and_puts_the_streams_monitor_back)
{
    // Loads the string table, then checks the text behind index 91.
    load_string_table();
    EXPECT_STREQ(resource_text(91), "Reading DXF Document...");  // string 1091
    const std::string texts[] = {entities("0 LINE"), dxf("0 SECTION|2 BLOCKS|0 ENDSEC|0 SECTION|2 BLOCKS")};
    // The first text imports, and the second throws 414 for its two BLOCKS sections; in both cases
    // the stream's progress monitor must be nullptr afterwards.
    for (const std::string& text : texts) {
        memory_stream_class stream;
        stream.write(int32_t(text.size()), text.data());
        stream.seek(0);
        try {
            EXPECT_TRUE(import_dxf_file(&figure, stream));
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 414);  // the second: two BLOCKS sections
        }
        EXPECT_EQ(stream.progress_monitor, nullptr);
    }
}

TEST_F(dxf_import_test, fixture_files)
{
    // Each file is read whole in binary and imported as text, and must import completely with the
    // given number of shapes under the import root.
    const std::string data = test_data_folder();
    const struct {
        const char* file;
        int32_t top;  // children of the import root
    } cases[] = {{"dxf/r12_layers.dxf", 2}, {"dxf/r2000_skip.dxf", 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        std::ifstream in(std::string(data) + "/" + row.file, std::ios::binary);
        ASSERT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        bool complete = false;
        part_class* root = import(text.str(), &complete);
        EXPECT_TRUE(complete);
        EXPECT_EQ(root->child_count(), row.top);
    }
}

// The colour table as the format's documents give it, written apart from the importer's.
rgb table_color(int32_t index)
{
    // Indices 1 to 6 come from the list. Indices 10 to 249 take hue (index / 10 - 1) / 24,
    // saturation 0.5 for an odd last digit and 1 for an even one, and value (5 - last digit / 2) *
    // 0.2. Indices 250 to 255 are greys, and every other index, including 0, 7 to 9 and 256, stays
    // white. For 15 this gives hue 0, saturation 0.5 and value (5 - 2) * 0.2 = 0.6.
    if (index >= 1 && index <= 6) {
        const rgb first[] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
        return first[index - 1];
    }
    rgb color(1, 1, 1);
    if (index >= 10 && index <= 249)
        color.set_rgb_from_hsv((index / 10 - 1) / 24.0f, (index % 10) % 2 ? 0.5f : 1.0f,
                               (5 - (index % 10) / 2) * 0.2f);
    else if (index >= 250 && index <= 255)
        color = rgb(1, 1, 1) * (float(index - 249) / 7.0f);
    return color;
}

void expect_near(const vec3& a, const vec3& b)
{
    // Compares the two vectors component by component, within 1e-4.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Drawings written by ezdxf (scripts/make-dxf-fixtures), checked against the
// values ezdxf read back from them.
TEST_F(dxf_import_test, ezdxf_drawings_import_as_ezdxf_reads_them)
{
    // Each line of the expectations file gives a file, a layer, a child index and a kind, then
    // numbers for that kind; blank lines and lines starting with '#' are skipped.
    const std::string folder = test_data_folder() + "/dxf/";
    std::ifstream expected(folder + "ezdxf_expected.txt");
    ASSERT_TRUE(expected.good());
    std::string current_file;
    part_class* root = nullptr;
    int32_t checked = 0;
    std::string line;
    while (std::getline(expected, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::string file, layer, kind;
        int32_t index = 0;
        fields >> file >> layer >> index >> kind;
        // A file is imported only when its name differs from the previous line's, so lines for one
        // file must stand together; a file named again after another would be imported anew and
        // add another root.
        if (file != current_file) {
            std::ifstream in(folder + file, std::ios::binary);
            ASSERT_TRUE(in.good());
            std::stringstream text;
            text << in.rdbuf();
            bool complete = false;
            root = import(text.str(), &complete);
            EXPECT_TRUE(complete);
            current_file = file;
        }
        shape_class* layer_part = nullptr;
        // The layer part is found by name among the root's children; if two matched, the last
        // would be used.
        for (shape_class* child : children(root))
            if (child->name.equals(layer.c_str()))
                layer_part = child;
        ASSERT_NE(layer_part, nullptr);
        ASSERT_LT(index, static_cast<part_class*>(layer_part)->child_count());
        shape_class* shape = static_cast<part_class*>(layer_part)->child_at(index);
        // Reads the next three numbers from the same line, so each call consumes one point, in
        // order.
        auto read_vec3 = [&fields] {
            vec3 v;
            fields >> v.x >> v.y >> v.z;
            return v;
        };
        if (kind == "line") {
            ASSERT_EQ(shape->kind(), shape_kind_line);
            auto* l = static_cast<line_class*>(shape);
            // A line gives a closed flag and a point count, then that many points.
            int32_t closed = 0, count = 0;
            fields >> closed >> count;
            EXPECT_EQ(l->is_closed(), closed != 0);
            ASSERT_EQ(l->control_points.count(), count);
            for (int32_t i = 0; i < count; ++i)
                expect_near(l->control_points[i].anchor_point, read_vec3());
        } else if (kind == "disk" || kind == "arc") {
            // A disk or arc gives its centre, then a radius compared with the length of the first
            // matrix row; an arc also gives start and end angles in degrees.
            ASSERT_EQ(shape->kind(), shape_kind_disk);
            auto* disk = static_cast<disk_class*>(shape);
            expect_near(disk->transformation.translation_row(), read_vec3());
            float radius = 0;
            fields >> radius;
            const mat4& m = disk->transformation;
            EXPECT_NEAR(vec3_length(vec3(m.m[0][0], m.m[0][1], m.m[0][2])), radius, 1e-4f);
            EXPECT_EQ(disk->is_closed(), kind == "disk");
            if (kind == "arc") {
                float from = 0, to = 0;
                fields >> from >> to;
                EXPECT_NEAR(disk->get_start_angle(), from * 3.14159265f / 180.0f, 1e-5f);
                EXPECT_NEAR(disk->get_end_angle(), to * 3.14159265f / 180.0f, 1e-5f);
            }
        } else if (kind == "surface") {
            ASSERT_EQ(shape->kind(), shape_kind_part);
            auto* part = static_cast<part_class*>(shape);
            // A surface gives its number of lines and the point count of each line.
            int32_t lines = 0, points = 0;
            fields >> lines >> points;
            EXPECT_EQ(part->part_type, 1);
            ASSERT_EQ(part->child_count(), lines);
            for (shape_class* child : children(part))
                EXPECT_EQ(static_cast<line_class*>(child)->control_points.count(), points);
        } else if (kind == "mesh") {
            ASSERT_EQ(shape->kind(), shape_kind_polygon_mesh);
            // A mesh gives its vertex and face counts.
            int32_t vertices = 0, faces = 0;
            fields >> vertices >> faces;
            EXPECT_EQ(static_cast<polygon_mesh_class*>(shape)->mesh.vertices.count, vertices);
            EXPECT_EQ(static_cast<polygon_mesh_class*>(shape)->mesh.faces.count, faces);
        } else if (kind == "part") {
            ASSERT_EQ(shape->kind(), shape_kind_part);
            // A part gives its child count, then a point and where the part's transformation must
            // carry it.
            int32_t count = 0;
            fields >> count;
            EXPECT_EQ(static_cast<part_class*>(shape)->child_count(), count);
            const vec3 base = read_vec3();
            expect_near(transform_point(base, shape->transformation), read_vec3());
        } else if (kind == "color") {
            // A colour gives an index whose table_color must match the shape's own colour.
            int32_t color = 0;
            fields >> color;
            EXPECT_EQ(shape->own_base_color, 1);
            expect_near(shape->base_color, table_color(color));
        } else {
            ADD_FAILURE() << "unknown kind";
        }
        ++checked;
    }
    // Requiring more than 500 checks catches an expectations file that is cut short or fails to
    // parse.
    EXPECT_GT(checked, 500);
}

}  // namespace
