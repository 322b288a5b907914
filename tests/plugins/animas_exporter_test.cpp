// The built-in Animation Master exporter: the header of the measuring walk,
// one spline per row and per column of each grid with shared point numbers,
// the closed marks, and a real scene through the exporter bridge that the SEG
// reader accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/automation.h"
#include "files/chunk_text_form.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "foundation/text_stream_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/interface_factories.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/plugin_exporter_interface.h"
#include "plugins/builtin/animas_exporter.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/plugin_kinds.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "support/bridge_export.h"
#include "support/grid_walk.h"
#include "support/seg_reader.h"

namespace {

// The exporter reports two passes (get_pass_count is 2 in the registration test), so each export
// here must walk the grids twice. The wrapper checks that count and returns the text.
std::string export_grids(const std::vector<grid_layout>& grids, const mat4& matrix = mat4())
{
    int walks = 0;
    std::string text = export_grids(new animas_exporter::exporter_component, grids, matrix, &walks);
    EXPECT_EQ(walks, 2);
    return text;
}

// Splits only on '\n', so any '\r' stays at the end of a line. A final newline adds no empty line,
// but an empty line between two breaks is kept: "a\n\nb" gives {"a", "", "b"}.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Automation state is reset on both sides of each test, so no exporter run leaks settings into the
// next one. The string table is loaded first because the exporter reads its texts from it.
struct animas_export : ::testing::Test {
    void SetUp() override
    {
        reset_automation();
        load_string_table();
    }
    void TearDown() override { reset_automation(); }
};

}  // namespace

// Two 3x4 grids give 3 rows plus 4 columns each, which is the spline count of 14 in the seventh
// line. The box line holds the smallest then the largest x, y, z over all points.
TEST_F(animas_export, an_open_grid_gives_a_spline_per_row_and_column_sharing_the_row_points)
{
    const std::string text = export_grids({{3, 4}, {3, 4}});
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "SCUL 4 0 1 0 0 0");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2], "0.000000 0.000000 0.000000 103.000000 2.000000 0.000000");
    EXPECT_EQ(lines[3], "0 0 0");
    EXPECT_EQ(lines[4], "NOMARKERS");
    EXPECT_EQ(lines[5], "NOROTOSCOPES");
    EXPECT_EQ(lines[6], "14");
    // Each spline record begins with its point count, followed by one line per point and then that
    // point's position.
    EXPECT_EQ(lines[7], "4");  // the first row spline's point count
    EXPECT_EQ(lines[8], "1 0 1");
    EXPECT_EQ(lines[9], "0.000000 0.000000 0.000000");

    const seg_report report = read_seg(text);
    for (const std::string& error : report.errors)
        ADD_FAILURE() << error;
    ASSERT_EQ(report.splines.size(), 14u);
    for (int grid = 0; grid < 2; ++grid) {
        // A grid's point at row i, column j is numbered 1 + 24*grid + 4*i + j. For example, grid
        // 1, row 2, column 3 is 25 + 8 + 3 = 36, which is the point whose x of 103 sets the box's
        // largest x.
        const int b = 1 + 24 * grid;  // the second grid starts 24 numbers later
        for (int i = 0; i < 3; ++i) {
            // Splines come grid by grid, rows first: grid g's row i is at index 7g + i and its
            // column j is at 7g + 3 + j.
            const auto& row = report.splines[size_t(7 * grid + i)];
            ASSERT_EQ(row.size(), 4u);
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(row[size_t(j)].number, b + i * 4 + j);
                EXPECT_EQ(row[size_t(j)].shared, 0);
            }
        }
        for (int j = 0; j < 4; ++j) {
            const auto& column = report.splines[size_t(7 * grid + 3 + j)];
            ASSERT_EQ(column.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                // Column splines own no new points. Each of their entries is marked shared and
                // refers to the row point at the same grid place.
                EXPECT_EQ(column[size_t(i)].shared, 1);
                EXPECT_EQ(column[size_t(i)].refers_to, b + i * 4 + j);
                EXPECT_EQ(column[size_t(i)].flag, 1);
            }
        }
    }
    // Only the row points carry positions, 12 per grid, so the columns add none.
    EXPECT_EQ(report.positions.size(), 24u);
    EXPECT_FLOAT_EQ(report.positions.at(25 + 4 * 2 + 3).x, 103.0f);
}

TEST_F(animas_export, a_closed_direction_drops_its_repeated_seam_and_marks_the_last_point_with_5)
{
    // The grid is given as rows, columns, closed rows, closed columns. A closed direction repeats
    // its first line at the end, and that repeat is dropped. So the 3x5 grid with closed columns
    // writes 3 row splines of 4 points and 4 column splines of 3 points.
    const struct {
        grid_layout grid;
        size_t rows, columns;
    } cases[] = {{{3, 5, false, true}, 3, 4}, {{4, 3, true, false}, 3, 3}, {{4, 5, true, true}, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid.rows << "x" << c.grid.columns);
        const seg_report report = read_seg(export_grids({c.grid}));
        for (const std::string& error : report.errors)
            ADD_FAILURE() << error;
        ASSERT_EQ(report.splines.size(), c.rows + c.columns);
        for (size_t s = 0; s < report.splines.size(); ++s) {
            const bool is_row = s < c.rows;
            const auto& spline = report.splines[s];
            ASSERT_EQ(spline.size(), is_row ? c.columns : c.rows);
            // A row spline runs across the columns, so its closure comes from closed_columns, and
            // a column spline's closure comes from closed_rows.
            const bool closed = is_row ? c.grid.closed_columns : c.grid.closed_rows;
            for (size_t k = 0; k < spline.size(); ++k)
                EXPECT_EQ(spline[k].flag, closed && k + 1 == spline.size() ? 5 : 1);
        }
    }
}

TEST_F(animas_export, points_go_through_the_exports_transformation_and_an_empty_scene_writes_a_zero_box)
{
    // The matrix acts on row vectors, so row 3 holds the shift. Point 1 starts at the origin: x =
    // (0 + 10) / 2 = 5 and z = (0 - 5) / 2 = -2.5. The box's largest x of 5.5 is (1 + 10) / 2.
    mat4 shift;
    shift.m[3][0] = 10;
    shift.m[3][2] = -5;
    shift.m[3][3] = 2;  // not 1: the point is divided by it
    const seg_report moved = read_seg(export_grids({{2, 2}}, shift));
    EXPECT_TRUE(moved.errors.empty());
    EXPECT_FLOAT_EQ(moved.positions.at(1).x, 5.0f);
    EXPECT_FLOAT_EQ(moved.positions.at(1).z, -2.5f);
    EXPECT_FLOAT_EQ(moved.box[3], 5.5f);

    // No grids leave only the seven header lines: an all-zero box and a spline count of 0.
    const std::vector<std::string> empty = lines_of(export_grids({}));
    ASSERT_EQ(empty.size(), 7u);
    EXPECT_EQ(empty[2], "0.000000 0.000000 0.000000 0.000000 0.000000 0.000000");
    EXPECT_EQ(empty[6], "0");
}

TEST_F(animas_export, a_scene_through_the_bridge_is_a_file_the_reader_accepts)
{
    // Line-end mode 1 makes the written text use "\r\n", which is checked below.
    set_text_line_end_mode(1);
    figure_class figure;
    auto* surface = new part_class(&figure);
    surface->part_type = 1;
    surface->name.assign("Sheet");
    figure.root_part->insert_child(surface, -1);
    for (float z : {0.0f, 50.0f, 100.0f}) {
        auto* rib = new line_class(&figure);
        for (const vec3& p : {vec3(0, 0, z), vec3(40, 10, z), vec3(80, 0, z)})
            rib->control_points.append(control_point_class(p));
        surface->insert_child(rib, -1);
    }
    // The sphere's closed splines are what must give at least one last point marked 5.
    figure.root_part->insert_child(new sphere_class(&figure), -1);

    const std::string text = export_through_bridge(figure, new animas_exporter::exporter_component);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    const seg_report report = read_seg(text);
    for (const std::string& error : report.errors)
        ADD_FAILURE() << error;
    EXPECT_GE(report.splines.size(), 4u);  // the sheet and the closed sphere
    bool some_closed = false;
    for (const auto& spline : report.splines)
        some_closed |= spline.back().flag == 5;
    EXPECT_TRUE(some_closed);
}

TEST_F(animas_export, it_registers_as_the_animation_master_exporter_of_seg_files)
{
    plugin_interface* made = nullptr;
    animas_exporter::create_interface(exporter_kind, 0, &made, nullptr, nullptr);
    auto* component = dynamic_cast<exporter_interface*>(made);
    ASSERT_NE(component, nullptr);
    EXPECT_STREQ(animas_exporter::get_name(exporter_kind, 0, nullptr, nullptr), "Animation Master");
    EXPECT_EQ(animas_exporter::get_id(exporter_kind, 0, nullptr), 270115591);
    EXPECT_EQ(component->get_pass_count(), 2);
    EXPECT_STREQ(component->get_file_extension(), "seg");
    EXPECT_STREQ(component->get_file_description(), "Animation Master SEG");
    // All the accepts and wants queries are false, so the bridge hands this exporter none of those
    // shape kinds directly.
    EXPECT_EQ(component->get_file_type(), 0x54455854);
    EXPECT_FALSE(component->accepts_lines() || component->accepts_polygons() || component->accepts_spheres() ||
                 component->accepts_patches() || component->accepts_polygon_meshes() || component->wants_triangles());
    // Gives back the reference that create_interface handed out.
    component->Release();
}
