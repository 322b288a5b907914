// The built-in EPSF importer: Illustrator paths into closed line objects in
// parts that follow the file's groups, one undo step; malformed files are
// refused before anything is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "support/epsf_import.h"
#include "support/expect_zolve_error.h"

namespace {

// The fixture holds one figure. Its helpers list a part's children in order, take the root's last
// child as the part the import made, and cast shapes to lines after checking is_line. Tests feed
// import_epsf bytes read from the test-data folder or built with script(), then check the parts
// and lines that were made, the undo step count and whether the creation session was left open.
// Expected coordinates are written in file units and scaled by mm inside expect_point, which also
// requires z to be 0.
constexpr float mm = 0.35277778f;

std::string data_file(const char* name)
{
    const char* root = std::getenv("ZOLVE_TEST_DATA");
    // ZOLVE_TEST_DATA overrides the compiled-in data folder. Tests that rely on a data file assert
    // that the returned bytes are not empty, so a missing file fails there.
    std::ifstream in(std::string(root ? root : ZOLVE_TEST_DATA_DEFAULT) + "/eps/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The prolog and setup every script needs, then the script's lines.
std::string script(const std::string& lines)
{
    // The malformed-file cases show that a header lacking these setup lines is refused with 417,
    // so every script-built case starts with it.
    return "%!PS-Adobe-3.0\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n" + lines;
}

struct epsf_import : ::testing::Test {
    figure_class figure;

    // After an undo of a whole import this count is expected to be 0.
    int32_t shapes_at_root() { return int32_t(kids(figure.root_part.get()).size()); }
    // The part that holds the import: the root's last child.
    shape_class* import_part()
    {
        // Stays nullptr when the root has no child at all, which is what the tests assert against.
        shape_class* last = nullptr;
        for (shape_class* child : children(figure.root_part.get()))
            last = child;
        return last;
    }
    static std::vector<shape_class*> kids(shape_class* part)
    {
        std::vector<shape_class*> out;
        for (shape_class* child : children(part))
            out.push_back(child);
        return out;
    }
    static const line_class* line(shape_class* shape)
    {
        // A shape that is not a line is recorded as a failure here before it is cast for reading
        // its control points.
        EXPECT_TRUE(shape->is_line());
        return static_cast<const line_class*>(shape);
    }
};

void expect_point(const vec3& got, float x, float y)
{
    // The tolerance allows for float rounding after scaling by mm.
    EXPECT_NEAR(got.x, x * mm, 1e-4f);
    EXPECT_NEAR(got.y, y * mm, 1e-4f);
    EXPECT_EQ(got.z, 0.0f);
}

}  // namespace

TEST_F(epsf_import, a_ps2ai_square_and_curve_become_closed_lines_in_one_part_and_one_undo_step)
{
    const int32_t steps = figure.undo_manager.step_count();
    import_epsf(&figure, data_file("square_and_curve.ai"));
    // The whole import, every part and line included, must add exactly one undo step.
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    shape_class* part = import_part();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->kind() == shape_kind_part);
    const std::vector<shape_class*> lines = kids(part);
    ASSERT_EQ(lines.size(), 2u);

    // The square: its five path points, without handles of their own and no stray point.
    const line_class* square = line(lines[0]);
    EXPECT_TRUE(square->is_closed());
    const float corners[][2] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}, {10, 10}};
    // The first corner, (10, 10), appears again as the fifth point.
    ASSERT_EQ(square->control_points.count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        expect_point(square->control_points[i].position(), corners[i][0], corners[i][1]);
    }
    // The curve: two anchors whose handles are the curve's control points.
    const line_class* curve = line(lines[1]);
    EXPECT_TRUE(curve->is_closed());
    ASSERT_EQ(curve->control_points.count(), 2);
    expect_point(curve->control_points[0].position(), 20, 150);
    // The first anchor carries only an out handle and the second only an in handle; between them
    // they hold the curve's two control points.
    expect_point(curve->control_points[0].out_handle_point, 60, 190);
    expect_point(curve->control_points[1].position(), 140, 150);
    expect_point(curve->control_points[1].in_handle_point, 100, 190);

    // A single undo removes the import part and everything in it.
    figure.undo_manager.undo();
    EXPECT_EQ(shapes_at_root(), 0);
}

TEST_F(epsf_import, a_dos_eps_file_is_read_from_the_offset_in_its_header)
{
    const std::string postscript = data_file("square_and_curve.ai");
    ASSERT_FALSE(postscript.empty());
    // The binary header: magic, offset and length of the PostScript, then padding.
    const uint32_t offset = 40, length = uint32_t(postscript.size());
    std::string file = "\xC5\xD0\xD3\xC6";
    for (uint32_t value : {offset, length})
        for (int i = 0; i < 4; ++i)
            file.push_back(char(value >> (8 * i) & 0xFF));
    file.resize(offset, '\xFF');
    import_epsf(&figure, file + postscript);
    ASSERT_NE(import_part(), nullptr);
    EXPECT_EQ(kids(import_part()).size(), 2u);
}

TEST_F(epsf_import, paths_groups_and_stops_in_the_script)
{
    // Each case expects the import part's children in order. For example, "too few numbers" keeps
    // only 1 1 m and 5 5 l, because "5.0 l" has a single number and the c line has five, which
    // gives {2}. In "groups give parts" each group becomes a part, which gives {-1, -1}.
    struct {
        const char* name;
        const char* lines;
        std::vector<int> points;  // control points of each line in the import part, or -1 for a part
    } cases[] = {
        {"a moveto alone is discarded", "1 1 m\nf\n1 1 m\n5 1 l\nf\n", {2}},
        {"moveto, one lineto and a painting operator", "1 1 m\n5 1 l\nS\n", {2}},
        {"a trailing path is finished at the trailer", "1 1 m\n5 1 l\n5 5 l\n%%Trailer\n9 9 m\n", {3}},
        {"a trailing path is finished at the end", "1 1 m\n5 1 l\n", {2}},
        {"BeginBinary stops after the paths read so far", "1 1 m\n5 1 l\nf\n%%BeginBinary\n1 1 m\n3 3 l\nf\n", {2}},
        {"groups give parts", "u\n1 1 m\n5 1 l\nf\nU\n*u\n1 1 m\n5 1 l\nf\n*U\n", {-1, -1}},
        {"an unmatched U is ignored", "U\n1 1 m\n5 1 l\nf\n", {2}},
        {"too few numbers leave the line out", "1 1 m\n5.0 l\n5 5 l\n1 2 3 4 5 c\nf\n", {2}},
        {"a painting operator alone on its line ends the path", "1 1 m\n5 1 l\nf\n7 7 l\n%%Trailer\n", {2}},
        {"points with no path open append nothing", "5 5 l\n1 2 l\n3 4 5 6 7 8 c\n1 1 m\n2 2 l\nf\n", {2}},
        {"q and Q change nothing", "1 1 m\nq\n5 1 l\nQ\nf\n", {2}},
    };
    // Each case imports into a fresh figure so parts do not pile up, and the root's last child is
    // taken as that case's import part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        figure_class fresh;
        import_epsf(&fresh, script(c.lines));
        shape_class* part = nullptr;
        for (shape_class* child : children(fresh.root_part.get()))
            part = child;
        ASSERT_NE(part, nullptr);
        std::vector<int> got;
        for (shape_class* shape : kids(part))
            got.push_back(shape->is_line() ? static_cast<line_class*>(shape)->control_points.count() : -1);
        EXPECT_EQ(got, c.points);
    }
}

TEST_F(epsf_import, nested_groups_nest_parts_and_unclosed_ones_are_closed_at_the_end)
{
    // The outer u is never closed. It holds the inner group's part with its one line, then a line,
    // then a part opened by the final u, which is empty and closed at the end.
    import_epsf(&figure, script("u\nu\n1 1 m\n5 1 l\nf\nU\n1 1 m\n5 1 l\nf\nu\n"));
    shape_class* outer = kids(import_part()).at(0);
    ASSERT_TRUE(outer->kind() == shape_kind_part);
    const std::vector<shape_class*> in_outer = kids(outer);
    ASSERT_EQ(in_outer.size(), 3u);
    EXPECT_TRUE(in_outer[0]->kind() == shape_kind_part);
    EXPECT_EQ(kids(in_outer[0]).size(), 1u);
    EXPECT_TRUE(in_outer[1]->is_line());
    EXPECT_TRUE(in_outer[2]->kind() == shape_kind_part);
    // The creation session must be closed even though groups were still open at the end of the
    // file.
    EXPECT_EQ(figure.creation_session.is_open(), false);
}

// Without a path to keep nothing is made: no part, no undo step, and an
// error that says so (an empty part looked like a successful import).
TEST_F(epsf_import, a_file_without_a_path_makes_nothing_and_says_so)
{
    const std::string plain = data_file("plain_postscript.ps");
    ASSERT_FALSE(plain.empty());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"plain PostScript as pstoedit writes it", plain},
        {"a moveto alone", script("1 1 m\nf\n")},
        {"groups without paths", script("u\n*u\n*U\nU\n")},
        {"points with no path open", script("5 5 l\n1 2 3 4 5 6 c\nf\n")},
        {"nothing after the setup", script("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        figure_class fresh;
        try {
            import_epsf(&fresh, c.bytes);
            ADD_FAILURE() << "no error";
        } catch (const epsf_importer::no_paths_error& error) {
            EXPECT_STREQ(error.what(), "The file holds no Illustrator paths.");
        }
        // The refusal comes before the root gains a child and before any undo step or creation
        // session.
        EXPECT_EQ(fresh.root_part->child_count(), 0);
        EXPECT_FALSE(fresh.undo_manager.can_undo());
        EXPECT_FALSE(fresh.creation_session.is_open());
    }
}

// A file whose lines end in CR alone, as old Macintosh files do: the second
// reading starts afresh at the top.
TEST_F(epsf_import, a_file_with_cr_line_ends_is_read_twice_from_its_start)
{
    std::string bytes = script("1 1 m\n5 1 l\nf\nq\n");
    // Every LF becomes a CR, so no LF is left in the bytes.
    for (char& c : bytes)
        if (c == '\n')
            c = '\r';
    import_epsf(&figure, bytes);
    ASSERT_NE(import_part(), nullptr);
    // One line from the single path; the q after it adds nothing.
    EXPECT_EQ(kids(import_part()).size(), 1u);
}

TEST_F(epsf_import, malformed_files_raise_417_before_anything_is_made)
{
    // The explicit length of 8 is needed because these bytes contain NULs, at which construction
    // from a plain C string would stop.
    const std::string dos_bad_second_pair("\xC5\xD0\xD3\xC7\x1E\0\0\0", 8);
    const std::string dos_offset_past_end("\xC5\xD0\xD3\xC6\xFF\xFF\0\0", 8);
    const std::string dos_offset_huge("\xC5\xD0\xD3\xC6\xFF\xFF\xFF\xFF", 8);
    // Each case lacks part of what script() or the DOS test supplies, or is an 8-byte DOS header
    // that the variable names describe as bad.
    const std::string cases[] = {
        "",
        "%",
        "PK\3\4",
        "%!XX-Adobe\n%%EndProlog\n\n%%EndSetup\n",
        "%!PS-Adobe\n",
        "%!PS-Adobe\n%%EndProlog\nskipped\n",
        dos_bad_second_pair,
        dos_offset_past_end,
        dos_offset_huge,
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        try {
            import_epsf(&figure, bytes);
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            // Every one of these must be refused with code 417 from the zolve_error family.
            EXPECT_EQ(error.code, 417);
        }
        EXPECT_EQ(shapes_at_root(), 0);
        // A refusal must leave the figure without shapes and without an open creation session.
        EXPECT_FALSE(figure.creation_session.is_open());
    }
}
