// Tools > Modify > Convert and its undo: which shapes convert, the new
// shape in the old one's place, surface and name, and undo and redo of
// each conversion.
#include "tools/shape_conversion_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "scene/child_range.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_list.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/tree_edit_undo_support.h"
#include "support/figure_selection.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "tools/normal_click_handler_class.h"
#include "views/quickrendering_scene_class.h"

namespace {

// Copies up to 127 characters of a window's text into a zeroed buffer, so longer text comes back
// cut short and a failed read gives an empty string.
std::string window_text(HWND window)
{
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Each test gets a fresh figure tied to document_, plus a click handler whose convert command is
// the thing under test.
class shape_conversion_test : public testing::Test {
protected:
    // The string table is loaded and the document is hooked to the figure before the tool is built
    // from that figure.
    void SetUp() override
    {
        load_string_table();
        figure_.document = &document_;
        tool_ = new normal_click_handler_class(&figure_);
    }
    // Clears the queued modal steps so that one a test pushed but never used does not carry into
    // the next test.
    void TearDown() override { clear_modal_script(); }

    part_class* root() { return figure_.root_part.get(); }
    // Uses child_count() - 1, so it needs at least one child under the root. The helpers below
    // append, so this is the shape added most recently.
    shape_class* last_child() { return root()->child_at(root()->child_count() - 1); }
    // The names of the root part's children.
    std::string top_names()
    {
        // Only the root's direct children are listed, joined by single spaces, for example "A S
        // B".
        std::string out;
        for (shape_class* child : children(root()))
            out += (out.empty() ? "" : " ") + std::string(child->name.c_str());
        return out;
    }
    // Resets the figure between table rows. Selection, active shape and undo history are cleared
    // first, then the child at index 0 is unlinked until none remain, so each row starts from zero
    // undo steps.
    void empty_tree()
    {
        figure_.selection.clear();
        figure_.active_shape = nullptr;
        figure_.undo_manager.clear();
        while (root()->child_count() > 0)
            root()->child_at(0)->unlink();
    }

    // Renames the shape, then inserts it at -1 under the given parent or the root. Tests that read
    // last_child() or child_at(1) rely on this landing at the end.
    template <typename Shape> Shape* add(Shape* shape, const char* name, part_class* parent = nullptr)
    {
        shape->rename(name);
        (parent ? parent : root())->insert_child(shape, -1);
        return shape;
    }
    // Control points are appended in the given order and the closed flag is set after them. The
    // corner order matters later, where faces run the line backwards.
    line_class* add_line(part_class* parent, const std::vector<vec3>& corners, bool closed, const char* name = "")
    {
        auto* line = new line_class(&figure_);
        for (const vec3& corner : corners)
            line->control_points.append(control_point_class(corner));
        line->control_points.set_closed(closed);
        return add(line, name, parent);
    }
    line_class* add_square(part_class* parent, float z, const char* name = "")
    {
        // A 10 by 10 square at height z, corners at (0,0), (10,0), (10,10), (0,10).
        return add_line(parent, {{0, 0, z}, {10, 0, z}, {10, 10, z}, {0, 10, z}}, true, name);
    }
    // part_type 1 marks the part as a surface of lines. Line i sits at z = 10*i, and its point p
    // sits at x = 10*p with y alternating 0 and 5. For example, add_surface(3, 4, ...) gives three
    // lines of four points at z 0, 10 and 20.
    part_class* add_surface(int32_t lines, int32_t points, bool lines_closed, const char* name)
    {
        auto* part = add(new part_class(&figure_), name);
        part->part_type = 1;
        for (int32_t i = 0; i < lines; ++i) {
            std::vector<vec3> corners;
            for (int32_t p = 0; p < points; ++p)
                corners.push_back({static_cast<float>(p) * 10.0f, static_cast<float>(p % 2) * 5.0f,
                                   static_cast<float>(i) * 10.0f});
            add_line(part, corners, lines_closed);
        }
        return part;
    }
    polygon_mesh_class* add_mesh(const char* name)
    {
        // Four vertices of a 10 by 10 square, split along the 0-2 diagonal into two triangles.
        // rebuild_edges runs after all faces exist so every edge is derived from them.
        auto* mesh = new polygon_mesh_class(&figure_);
        for (const vec3& v : {vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0), vec3(0, 10, 0)})
            mesh->mesh.add_vertex(mesh_vertex(v, 1.0f));
        for (std::vector<int32_t> corners : {std::vector<int32_t>{0, 1, 2}, std::vector<int32_t>{0, 2, 3}}) {
            polygon_mesh_face face;
            for (int32_t c : corners)
                face.vertex_number.push_back(c);
            mesh->mesh.add_face(face);
        }
        mesh->mesh.rebuild_edges();
        return add(mesh, name);
    }
    // Kind 1 is used for the extruded rows and only sets shape_block[2] to 20. Any other kind is
    // used for the revolved rows: it copies the identity matrix into both blocks and sets an end
    // angle of 2π, a full turn.
    static void give_sweep(shape_class* shape, int32_t kind)
    {
        shape->sweep.assign(new shape_modification_class);
        shape->sweep->kind = kind;
        if (kind == 1) {
            shape->sweep->shape_block[2] = 20.0f;
        } else {
            std::memcpy(shape->sweep->shape_block, &mat4_identity.m[0][0], sizeof shape->sweep->shape_block);
            shape->sweep->inverse_block = mat4_identity;
            shape->sweep->end_angle = 6.2831855f;
        }
    }

    // Passing a state buffer asks whether the command is enabled instead of running it. The
    // cannot-convert test relies on this call changing nothing.
    bool offered()
    {
        command_state_buffer state;
        tool_->convert(&state, false, nullptr);
        return state.enabled != 0;
    }

    // document_ is declared before figure_, so it is built first and destroyed after the figure
    // that points at it.
    modified_document document_;
    figure_class figure_;
    normal_click_handler_class* tool_ = nullptr;
};

// ---- Undo and redo of each conversion

struct conversion_row {
    const char* name;
    shape_kind before;
    shape_kind after;
    bool alternate = false;
    std::vector<int32_t> divisions = {};  // empty: none given
    const char* new_name = "S";
};

TEST_F(shape_conversion_test, each_conversion_takes_the_old_place_and_undoes_and_redoes)
{
    // Each row names the shape it builds. The name also drives the branches below, so a row's name
    // and its branch must change together.
    const conversion_row rows[] = {
        {"closed line of four corners", shape_kind_line, shape_kind_part},
        {"extruded line", shape_kind_line, shape_kind_part},
        {"revolved line", shape_kind_line, shape_kind_part},
        {"sphere", shape_kind_sphere, shape_kind_part},
        {"disk", shape_kind_disk, shape_kind_line},
        {"extruded disk", shape_kind_disk, shape_kind_part},
        {"revolved disk", shape_kind_disk, shape_kind_part},
        {"polygon mesh", shape_kind_polygon_mesh, shape_kind_part},
        {"surface part", shape_kind_part, shape_kind_polygon_mesh, false, {2, 3}},
        {"surface part to pseudo polygons", shape_kind_part, shape_kind_part, true, {2, 3}, "@"},
        {"part of polygons", shape_kind_part, shape_kind_polygon_mesh},
    };
    for (const conversion_row& row : rows) {
        SCOPED_TRACE(row.name);
        empty_tree();
        // Lines A and B bracket the shape, so child_at(1) and the name order show that the result
        // took the old shape's slot.
        add_line(root(), {{0, 0, 0}, {1, 0, 0}}, false, "A");
        const std::string kind = row.name;
        shape_class* shape = nullptr;
        if (kind == "closed line of four corners" || kind == "extruded line" || kind == "revolved line") {
            shape = add_square(root(), 0, "S");
            if (kind != "closed line of four corners")
                give_sweep(shape, kind == "extruded line" ? 1 : 2);
        } else if (kind == "sphere") {
            shape = add(new sphere_class(&figure_), "S");
        } else if (kind.find("disk") != std::string::npos && kind != "polygon mesh") {
            shape = add(new disk_class(&figure_), "S");
            if (kind != "disk")
                give_sweep(shape, kind == "extruded disk" ? 1 : 2);
        } else if (kind == "polygon mesh") {
            shape = add_mesh("S");
        } else if (kind == "part of polygons") {
            auto* part = add(new part_class(&figure_), "S");
            add_square(part, 0);
            add_square(part, 10);
            shape = part;
        } else {
            // Both surface part rows end here with three open lines of four points.
            shape = add_surface(3, 4, false, "S");
        }
        add_line(root(), {{0, 0, 0}, {1, 0, 0}}, false, "B");
        // The highlight value marks this particular texture object, so undo can be checked to
        // bring it back intact.
        auto* surface = new texture_class;
        surface->highlight = 0.77f;
        shape->surface.assign(surface);
        // flipped starts at 0 so the revolved rows can show it set to 1 by the conversion.
        shape->flipped = 0;
        select_shapes(figure_, {shape});
        figure_.active_shape = shape;
        ASSERT_TRUE(offered());

        // Records script calls made while capture is alive, so only this row's convert is counted.
        script_capture capture;
        std::vector<int32_t> divisions = row.divisions;
        // An empty divisions list is passed as null, so the command supplies its own counts. The
        // two surface rows pass {2, 3} and skip the dialog.
        tool_->convert(nullptr, row.alternate, divisions.empty() ? nullptr : divisions.data());
        shape_class* made = root()->child_at(1);
        EXPECT_EQ(made->kind(), row.after);
        // Only the prefix is compared, because the new name can differ from "S" (the "@" row).
        EXPECT_EQ(top_names().substr(0, 2), "A ");
        EXPECT_EQ(std::string(made->name.c_str()), row.new_name);
        EXPECT_EQ(made->surface.get(), surface);
        EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{made});
        EXPECT_EQ(figure_.active_shape, made);
        EXPECT_EQ(root()->child_count(), 3);
        if (kind == "revolved line" || kind == "revolved disk") {
            EXPECT_EQ(made->flipped, 1);
        }
        ASSERT_EQ(script_capture::records().size(), 1u);
        EXPECT_STREQ(script_capture::records()[0].operation, "convert");
        EXPECT_EQ(script_capture::records()[0].mode, script_mode_record);
        // The record keeps the alternate choice as index 0 or 1, and holds one point only when
        // divisions were given.
        EXPECT_EQ(script_capture::records()[0].index, row.alternate ? 1 : 0);
        EXPECT_EQ(script_capture::records()[0].point_count, row.divisions.empty() ? 0 : 1);

        // Undo must restore the old kind in the same slot, keep the same highlight value, and
        // select the restored shape.
        figure_.undo_manager.undo();
        EXPECT_EQ(top_names(), "A S B");
        shape_class* back = root()->child_at(1);
        EXPECT_EQ(back->kind(), row.before);
        ASSERT_NE(back->surface.get(), nullptr);
        EXPECT_FLOAT_EQ(back->surface->highlight, 0.77f);
        EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{back});

        // Redo rebuilds the conversion rather than leaving the undone state, so kind, name, count
        // and selection are checked again.
        figure_.undo_manager.redo();
        shape_class* again = root()->child_at(1);
        EXPECT_EQ(again->kind(), row.after);
        EXPECT_EQ(std::string(again->name.c_str()), row.new_name);
        EXPECT_EQ(root()->child_count(), 3);
        EXPECT_EQ(selected_shapes(figure_), std::vector<shape_class*>{again});
    }
}

// ---- A closed surface part

TEST_F(shape_conversion_test, a_closed_surface_part_offers_its_divisions_and_comes_back_in_its_place)
{
    add_line(root(), {{0, 0, 0}, {1, 0, 0}}, false, "A");
    // Closed lines plus surface_closed make both directions closed, which the dialog defaults
    // below reflect.
    part_class* part = add_surface(3, 4, true, "Bowl");
    part->surface_closed = 1;
    add_line(root(), {{0, 0, 0}, {1, 0, 0}}, false, "B");
    part->surface.assign(new texture_class);
    part->surface->highlight = 0.3f;
    select_shapes(figure_, {part});
    ASSERT_TRUE(offered());

    std::string caption, lateral, longitudinal;
    // The step runs once the dialog is open: it reads the caption and the two count fields, then
    // presses OK.
    push_modal_step([&](HWND dialog) {
        caption = window_text(dialog);
        lateral = window_text(GetDlgItem(dialog, 1026));
        longitudinal = window_text(GetDlgItem(dialog, 1027));
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    tool_->convert(nullptr, false, nullptr);
    EXPECT_EQ(caption, "Division");
    // With 3 lines of 4 points and both flags set, lateral follows the 3 lines and longitudinal
    // follows the 4 points.
    EXPECT_EQ(lateral, "3");
    EXPECT_EQ(longitudinal, "4");
    EXPECT_EQ(top_names(), "A Bowl B");
    EXPECT_EQ(root()->child_at(1)->kind(), shape_kind_polygon_mesh);

    figure_.undo_manager.undo();
    EXPECT_EQ(top_names(), "A Bowl B");
    auto* back = as_part(root()->child_at(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->part_type, 1);
    EXPECT_EQ(back->child_count(), 3);
    EXPECT_FLOAT_EQ(back->surface->highlight, 0.3f);
}

TEST_F(shape_conversion_test, default_divisions_follow_the_closed_flags_and_cancel_records_nothing)
{
    struct row {
        const char* name;
        bool lines_closed;
        bool part_closed;
        bool alternate;
        const char* lateral;
        const char* longitudinal;
        const char* caption;
    };
    // With 3 lines of 4 points, each default drops by one when its direction is open. Open lines
    // give 2 and 3, closed lines raise longitudinal to 4, and a closed part raises lateral to 3.
    const row rows[] = {
        {"open lines", false, false, false, "2", "3", "Division"},
        {"closed lines", true, false, false, "2", "4", "Division"},
        {"closed part", false, true, true, "3", "3", "Convert to Pseudo Polygons"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        part_class* part = add_surface(3, 4, r.lines_closed, "P");
        part->surface_closed = r.part_closed ? 1 : 0;
        select_shapes(figure_, {part});
        std::string caption, lateral, longitudinal;
        push_modal_step([&](HWND dialog) {
            caption = window_text(dialog);
            lateral = window_text(GetDlgItem(dialog, 1026));
            longitudinal = window_text(GetDlgItem(dialog, 1027));
            // Cancel is pressed, so no conversion happens in any row.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return -1;
        });
        // The step count is saved and the modified flag is cleared, so a cancelled dialog can be
        // shown to add no undo step. Even so, the test expects the figure to end up marked
        // modified.
        const int32_t steps = figure_.undo_manager.step_count();
        figure_.clear_modified();
        tool_->convert(nullptr, r.alternate, nullptr);
        EXPECT_EQ(caption, r.caption);
        EXPECT_EQ(lateral, r.lateral);
        EXPECT_EQ(longitudinal, r.longitudinal);
        EXPECT_EQ(last_child(), part);
        EXPECT_EQ(figure_.undo_manager.step_count(), steps);
        EXPECT_TRUE(figure_.is_modified());
    }
}

TEST_F(shape_conversion_test, given_divisions_replace_only_their_nonzero_entries)
{
    part_class* part = add_surface(3, 4, false, "P");
    select_shapes(figure_, {part});
    // A zero entry keeps its default and a nonzero one replaces it. Here the lateral default 2
    // stays and the longitudinal 3 becomes 5: the record holds (2, 5, 0) and the mesh gets 2*5 =
    // 10 faces.
    int32_t divisions[2] = {0, 5};
    script_capture capture;
    tool_->convert(nullptr, false, divisions);
    ASSERT_EQ(script_capture::records().size(), 1u);
    EXPECT_EQ(script_capture::records()[0].points[0], vec3(2, 5, 0));
    auto* mesh = static_cast<polygon_mesh_class*>(last_child());
    ASSERT_EQ(mesh->kind(), shape_kind_polygon_mesh);
    EXPECT_EQ(mesh->mesh.faces.count, 2 * 5);
}

// ---- A part of polygons

TEST_F(shape_conversion_test, a_part_of_polygons_becomes_one_welded_mesh_in_its_transformation)
{
    auto* part = add(new part_class(&figure_), "Floor");
    part->transformation = mat4_identity;
    // Row 3 of the matrix carries the translation, so this moves the part 100 along x.
    part->transformation.m[3][0] = 100.0f;  // moved along x
    // Two squares side by side share an edge; a triangle rides on top.
    add_line(part, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    add_line(part, {{10, 0, 0}, {20, 0, 0}, {20, 10, 0}, {10, 10, 0}}, true);
    add_line(part, {{0, 10, 0}, {10, 10, 0}, {5, 15, 0}}, true);
    select_shapes(figure_, {part});
    ASSERT_TRUE(offered());
    tool_->convert(nullptr, false, nullptr);

    auto* mesh = static_cast<polygon_mesh_class*>(last_child());
    ASSERT_EQ(mesh->kind(), shape_kind_polygon_mesh);
    EXPECT_STREQ(mesh->name.c_str(), "Floor");
    const polygon_mesh_data& data = mesh->mesh;
    // The two squares share (10,0) and (10,10), giving 6 points, and the triangle adds only
    // (5,15), so there are 7 vertices. Edges are 4, plus 3 for the second square without the
    // shared one, plus 2 for the triangle without (0,10)-(10,10), giving 9.
    EXPECT_EQ(data.faces.count, 3);
    EXPECT_EQ(data.vertices.count, 7);
    EXPECT_EQ(data.edges.count, 9);
    // Each face runs its line backwards; the part's move is in the vertices.
    const polygon_mesh_face& first = data.faces[0];
    ASSERT_EQ(first.corner_count(), 4);
    // The first square was drawn (0,0), (10,0), (10,10), (0,10). Reversed from its last point, it
    // starts at (0,10) then (10,10) and ends at (0,0), each moved 100 along x.
    EXPECT_EQ(data.vertices[first.corner(0)].position, vec3(100, 10, 0));
    EXPECT_EQ(data.vertices[first.corner(1)].position, vec3(110, 10, 0));
    EXPECT_EQ(data.vertices[first.corner(3)].position, vec3(100, 0, 0));
}

TEST_F(shape_conversion_test, what_cannot_be_converted_is_not_offered_and_not_done)
{
    struct row {
        const char* name;
        std::function<std::vector<shape_class*>()> build;
    };
    // Each builder adds shapes and returns what to select. Every row must leave the tree, the undo
    // history and the script record untouched.
    const std::vector<row> rows = {
        {"two shapes", [&] { return std::vector<shape_class*>{add_square(root(), 0), add_square(root(), 5)}; }},
        {"a light", [&] { return std::vector<shape_class*>{add(new light_class(&figure_), "L")}; }},
        {"a joint part",
         [&] {
             auto* part = add(new part_class(&figure_), "J");
             part->joint.type = joint_rotator;
             add_square(part, 0);
             return std::vector<shape_class*>{part};
         }},
        {"a part with an open line",
         [&] {
             auto* part = add(new part_class(&figure_), "P");
             add_square(part, 0);
             add_line(part, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false);
             return std::vector<shape_class*>{part};
         }},
        {"a part with a curved point",
         [&] {
             auto* part = add(new part_class(&figure_), "P");
             add_square(part, 0)->control_points[2].handle_kind = handle_kind_linked;
             return std::vector<shape_class*>{part};
         }},
        {"a part with a sphere", [&] {
             auto* part = add(new part_class(&figure_), "P");
             add(new sphere_class(&figure_), "s", part);
             return std::vector<shape_class*>{part};
         }},
        {"the root part", [&] {
             add_square(root(), 0);
             return std::vector<shape_class*>{root()};
         }},
        {"a line of a surface part", [&] {
             part_class* part = add_surface(3, 4, false, "P");
             return std::vector<shape_class*>{part->child_at(0)};
         }},
        {"a closed line of three corners",
         [&] { return std::vector<shape_class*>{add_line(root(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true)}; }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        empty_tree();
        select_shapes(figure_, r.build());
        // The tree is saved as text before any call, so an unchanged tree shows up as equal text
        // afterwards.
        const std::string before = tree_text(root());
        EXPECT_FALSE(offered());
        script_capture capture;
        tool_->convert(nullptr, false, nullptr);
        EXPECT_EQ(tree_text(root()), before);
        // Not even an empty undo step: undoing one would take the shape (for
        // the root part, the tree) out and read it back.
        EXPECT_EQ(figure_.undo_manager.step_count(), 0);
        EXPECT_TRUE(script_capture::records().empty());
    }
}

TEST_F(shape_conversion_test, a_surface_part_too_small_ends_silently_and_rendering_refuses)
{
    // One line of four points is too few for a surface. The command is not offered, and running it
    // anyway ends with quiet_error.
    part_class* part = add_surface(1, 4, false, "P");
    select_shapes(figure_, {part});
    EXPECT_FALSE(offered());
    EXPECT_THROW(tool_->convert(nullptr, false, nullptr), quiet_error);

    sphere_class* sphere = add(new sphere_class(&figure_), "Ball");
    select_shapes(figure_, {sphere});
    // While running_renderer is set, the command still reports itself enabled but leaves the
    // sphere in place. The field is cleared right after so later code sees no render running.
    figure_.running_renderer = reinterpret_cast<renderer_class*>(&figure_);
    EXPECT_TRUE(offered());
    tool_->convert(nullptr, false, nullptr);
    figure_.running_renderer = nullptr;
    EXPECT_EQ(last_child(), sphere);
}

TEST_F(shape_conversion_test, the_new_shape_keeps_the_old_ones_own_wireframe_colour)
{
    sphere_class* sphere = add(new sphere_class(&figure_), "Ball");
    // Only a shape that owns its colour passes it on. The resulting part and its first child are
    // both expected to carry it.
    sphere->own_base_color = 1;
    sphere->base_color = rgb(0.25f, 0.5f, 0.75f);
    select_shapes(figure_, {sphere});
    tool_->convert(nullptr, false, nullptr);
    shape_class* made = last_child();
    ASSERT_EQ(made->kind(), shape_kind_part);
    EXPECT_EQ(made->own_base_color, 1);
    EXPECT_EQ(made->base_color, rgb(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(made->first_child()->base_color, rgb(0.25f, 0.5f, 0.75f));
}

TEST_F(shape_conversion_test, a_conversion_leaves_the_figure_modified_and_its_quick_rendering_new)
{
    sphere_class* sphere = add(new sphere_class(&figure_), "Ball");
    select_shapes(figure_, {sphere});
    // A nonzero pane mask is set first so the conversion can be shown to reset it to 0, alongside
    // the modified flag.
    quickrendering_scene_of_figure(&figure_)->pane_mask = 8;
    figure_.clear_modified();
    tool_->convert(nullptr, false, nullptr);
    EXPECT_TRUE(figure_.is_modified());
    EXPECT_EQ(quickrendering_scene_of_figure(&figure_)->pane_mask, 0);
}

TEST_F(shape_conversion_test, notify_shapes_changed_drops_the_listed_shapes_cached_objects)
{
    sphere_class* a = add(new sphere_class(&figure_), "a");
    sphere_class* b = add(new sphere_class(&figure_), "b");
    // Each sphere gets a cached quick-rendering object, so dropping one can be told apart from
    // dropping both.
    for (shape_class* s : {static_cast<shape_class*>(a), static_cast<shape_class*>(b)})
        s->quickrendering_object.owned_pointer_reset(new quickrendering_object_class(s));
    // An empty list drops nothing. A list holding only a clears a's object and leaves b's.
    notify_shapes_changed(shape_list());
    EXPECT_NE(a->quickrendering_object.get(), nullptr);
    notify_shapes_changed(shape_list::from_shape(a));
    EXPECT_EQ(a->quickrendering_object.get(), nullptr);
    EXPECT_NE(b->quickrendering_object.get(), nullptr);
}

}  // namespace
