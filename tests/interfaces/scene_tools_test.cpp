// The scene interface's remaining operations: the one-call creators, hiding
// and showing, the current tool's state, the selected parts' frames, Bevel
// Edge and the modelling window's state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/root_service_hooks.h"
#include "interfaces/scene_interface.h"
#include "interfaces/scene_service_hooks.h"
#include "scene/joint_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/tool_mode_notice.h"
#include "scene/world_matrices.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"
#include "support/pending_tool.h"
#include "tools/normal_click_handler_class.h"

namespace {

// The fixture points the figure at its own modified_document, so tests can clear and read the
// modified flag. The destructor detaches it before the document member is destroyed.
struct scene_tools : interface_test {
    scene_tools() { figure.document = &document; }
    ~scene_tools() override { figure.document = nullptr; }

    // The line's first point where the world sees it.
    static vec3 world_anchor(line_class* line)
    {
        // The first anchor is mapped through the line's world matrix. The frame tests can then
        // compare world positions before and after a change rather than local ones.
        return transform_point(line->control_points[0].anchor_point, shape_world_matrix(line));
    }

    modified_document document;
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
};

// An entry may differ from the identity by at most 1e-6, so tiny float residue left by baking
// still counts as identity.
bool is_identity(const mat4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::abs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return true;
}

// This tolerance, 1e-4, is looser than is_identity's because world positions pass through several
// matrix products.
void expect_near(const vec3& a, const vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

// ---- One-call creators

TEST_F(scene_tools, each_creator_makes_its_kind_of_part_in_a_session_of_its_own)
{
    // These are the two points the axis joints take. The camera row passes them reversed, with b
    // first.
    const vec3 a{0, 0, 0}, b{0, 10, 0};
    // Each row pairs a creator with the joint type and part_type it must produce. Only the surface
    // row expects part_type 1.
    struct row {
        const char* name;
        std::function<shape_class*(scene_interface&)> create;
        int32_t joint;
        int32_t part_type;
    };
    const std::vector<row> rows = {
        {"part", [](scene_interface& s) { return s.create_part("part"); }, joint_none, 0},
        {"surface", [](scene_interface& s) { return s.create_surface_part("surface"); }, joint_none, 1},
        {"rotator", [&](scene_interface& s) { return s.create_rotator_joint(a, b, "rotator"); }, joint_handed_rotator, 0},
        {"slider", [&](scene_interface& s) { return s.create_slider_joint(a, b, "slider"); }, joint_slider, 0},
        {"scale", [&](scene_interface& s) { return s.create_scale_joint(a, b, "scale"); }, joint_scale, 0},
        {"uniscale", [&](scene_interface& s) { return s.create_uniscale_joint(a, 5.0f, "uniscale"); }, joint_uni_scale, 0},
        {"light", [](scene_interface& s) { return s.create_light_joint("light"); }, joint_light, 0},
        {"path", [](scene_interface& s) { return s.create_path_joint("path"); }, joint_along_path, 0},
        {"morph", [](scene_interface& s) { return s.create_morph_joint("morph"); }, joint_morph, 0},
        {"ball", [&](scene_interface& s) { return s.create_ball_joint(a, 5.0f, "ball"); }, joint_ball, 0},
        {"camera", [&](scene_interface& s) { return s.create_camera_joint(b, a, "camera"); }, joint_camera, 0},
        {"custom", [](scene_interface& s) { return s.create_custom_joint("custom"); }, joint_custom, 0},
    };
    // Every creator runs with no session open, so each must open and close its own. Each part must
    // land directly under the root, with the session closed afterwards.
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A selected empty part would take the next one inside.
        figure.selection = shape_list();
        shape_class* made = r.create(*scene.get());
        ASSERT_NE(as_part(made), nullptr);
        EXPECT_STREQ(made->name.c_str(), r.name);
        EXPECT_EQ(as_part(made)->joint.type, r.joint);
        EXPECT_EQ(as_part(made)->part_type, r.part_type);
        EXPECT_EQ(made->parent(), root());
        EXPECT_FALSE(figure.creation_session.is_open());
    }
    // Twelve rows must give twelve root children, so no creator made an extra part or nested one
    // inside another.
    EXPECT_EQ(names(root()).size(), rows.size());
}

TEST_F(scene_tools, inside_an_open_session_a_creator_links_at_the_insertion_point_and_leaves_it_open)
{
    // Here the caller opens the session and the outer part itself. create_part must therefore
    // attach at the current insertion point and leave open the session it did not open.
    scene->begin_creating();
    shape_class* outer = scene->begin_part("outer");
    shape_class* inner = scene->create_part("inner");
    EXPECT_TRUE(figure.creation_session.is_open());
    EXPECT_EQ(inner->parent(), outer);
    // The session goes on after the made part, still inside the outer one.
    shape_class* next = scene->create_part("next");
    EXPECT_EQ(next->parent(), outer);
    // The order shows that the insertion point moves past each made part rather than staying in
    // front of it.
    EXPECT_EQ(names(outer), (std::vector<std::string>{"inner", "next"}));
    scene->end_part();
    scene->end_creating();
}

TEST_F(scene_tools, a_line_object_in_one_call_and_its_refusals)
{
    const vec3 points[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    auto* line = dynamic_cast<line_class*>(scene->create_line_object("square", 4, points, true));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->is_closed());
    ASSERT_EQ(line->control_points.count(), 4);
    expect_near(line->control_points[2].anchor_point, points[2]);
    EXPECT_FALSE(figure.creation_session.is_open());

    // The count is taken first so it can show that neither refused call left a part behind.
    const size_t made = names(root()).size();
    // A negative count and a null point array each raise error 414 from the scene interface. The
    // session must still be closed afterwards.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->create_line_object("x", -1, points, false); });
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->create_line_object("x", 2, nullptr, false); });
    EXPECT_EQ(names(root()).size(), made);
    EXPECT_FALSE(figure.creation_session.is_open());
}

// ---- Hiding and showing

TEST_F(scene_tools, hiding_and_showing_walk_from_the_selection_or_the_root_and_leave_the_figure_unmodified)
{
    // Only a is selected. Hiding the selection touches a alone, hiding the unselected then catches
    // b, showing the selection reveals only a, and showing all reveals both.
    sphere_class* a = add_sphere(root(), "a");
    sphere_class* b = add_sphere(root(), "b");
    select(a);
    // Redraws are zeroed so the check below proves that hiding asked the window to redraw.
    window->redraws = 0;
    scene->hide_selected_shapes();
    EXPECT_TRUE(a->hidden && !b->hidden);
    EXPECT_GT(window->redraws, 0);
    scene->hide_unselected_shapes();
    EXPECT_TRUE(b->hidden);
    scene->show_selected_shapes();
    EXPECT_TRUE(!a->hidden && b->hidden);
    scene->show_all_shapes();
    EXPECT_TRUE(!a->hidden && !b->hidden);
    EXPECT_FALSE(document.modified);
}

// ---- The current tool

int32_t operations_run = -1;
// finishes counts calls into the finish_tool hook. operations_run keeps the last operation code
// passed to run_tool_operation, with -1 meaning none.
int finishes = 0;

TEST_F(scene_tools, the_tool_state_answers_the_pending_operation_and_acts_only_when_it_may)
{
    // Both hooks are saved here and restored at the end, so later tests get the originals back.
    const auto saved_run = run_tool_operation;
    const auto saved_finish = finish_tool;
    run_tool_operation.install([](figure_class*, int32_t operation, const int32_t*, bool) { operations_run = operation; });
    finish_tool.install([](figure_class*) { ++finishes; });
    operations_run = -1;
    finishes = 0;

    // Under the normal click handler nothing is pending. modify_control_points returns false but
    // still passes tool_modify_control_points to the run hook, and finishing never reaches
    // finish_tool.
    new normal_click_handler_class(&figure);
    EXPECT_FALSE(scene->tool_has_pending_operation());
    EXPECT_FALSE(scene->modify_control_points());
    EXPECT_EQ(operations_run, tool_modify_control_points);
    scene->finish_pending_operation();
    EXPECT_EQ(finishes, 0);

    // A pending_tool reverses all of this: queries answer true for any argument, and
    // modify_control_points answers true without running an operation. Finishing calls finish_tool
    // once.
    new pending_tool(&figure);
    operations_run = -1;
    EXPECT_TRUE(scene->tool_has_pending_operation());
    EXPECT_TRUE(scene->query_pending_operation(0));
    EXPECT_TRUE(scene->query_pending_operation_403(12345));
    EXPECT_TRUE(scene->modify_control_points());
    EXPECT_EQ(operations_run, -1);
    scene->finish_pending_operation();
    EXPECT_EQ(finishes, 1);

    run_tool_operation = saved_run;
    finish_tool = saved_finish;
}

TEST_F(scene_tools, the_mapping_mode_is_the_selection_tools_alone)
{
    // Under a pending tool set_mapping_mode has no effect. Under the normal click handler, 7 turns
    // the mode on with a redraw and 0 turns it off.
    new pending_tool(&figure);
    scene->set_mapping_mode(1);
    EXPECT_FALSE(scene->is_mapping_mode());
    new normal_click_handler_class(&figure);
    window->redraws = 0;
    scene->set_mapping_mode(7);
    EXPECT_TRUE(scene->is_mapping_mode());
    EXPECT_GT(window->redraws, 0);
    scene->set_mapping_mode(0);
    EXPECT_FALSE(scene->is_mapping_mode());
}

// ---- The selected parts' frames

TEST_F(scene_tools, baking_moves_the_selected_parts_frames_down_and_keeps_the_world_in_place)
{
    // The tree is rebuilt for each pass: outer is moved 4 along x and inner 2 along y, so the
    // line's world anchor includes both offsets.
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive);
        part_class* outer = add_part(root(), "outer");
        outer->transformation = translation_matrix(vec3{4, 0, 0});
        part_class* inner = add_part(outer, "inner");
        inner->transformation = translation_matrix(vec3{0, 2, 0});
        line_class* line = add_line(inner, 2);
        const vec3 before = world_anchor(line);
        select(outer);
        // The flag is cleared so the check at the end proves that baking itself marks the
        // document.
        document.modified = false;
        if (recursive)
            scene->bake_selected_part_transforms_recursive();
        else
            scene->bake_selected_part_transforms();
        EXPECT_TRUE(is_identity(outer->transformation));
        // A plain bake clears only the selected part's frame, while the recursive bake clears
        // inner's as well. In both cases the anchor must not move in the world.
        EXPECT_EQ(is_identity(inner->transformation), recursive);
        expect_near(world_anchor(line), before);
        EXPECT_TRUE(document.modified);
    }
}

TEST_F(scene_tools, refreshing_a_joint_puts_the_frame_on_it_and_keeps_the_world_in_place)
{
    part_class* arm = add_part(root(), "arm");
    // This is a slider from (2,0,0) to (2,6,0). After the refresh, the frame's translation must
    // equal the joint's centre taken beforehand.
    arm->joint.set_type(false, joint_slider);
    arm->joint.points[0] = vec3{2, 0, 0};
    arm->joint.points[1] = vec3{2, 6, 0};
    line_class* line = add_line(arm, 2);
    const vec3 before = world_anchor(line);
    const vec3 centre = arm->joint.center();
    select(arm);
    scene->refresh_selected_joints();
    // The translation is read from row 3 of the matrix.
    expect_near(vec3{arm->transformation.m[3][0], arm->transformation.m[3][1], arm->transformation.m[3][2]}, centre);
    expect_near(world_anchor(line), before);
    EXPECT_TRUE(document.modified);
}

// ---- Bevel Edge

float cut_radius = 0;
// cut_round stays -1 until the hook runs, then becomes 1 for a round cut or 0 for a bevel.
// cut_radius keeps the radius that was passed.
int cut_round = -1;

TEST_F(scene_tools, bevel_edge_cuts_straight_with_the_radius_in_the_display_unit)
{
    const auto saved = round_or_bevel_surface_line;
    // The hook stands in for the real cut, so only the mode and radius the interface passes are
    // seen. saved is restored at the end.
    round_or_bevel_surface_line.install([](figure_class*, line_class*, bool round, float radius) {
        cut_round = round ? 1 : 0;
        cut_radius = radius;
        return true;
    });
    // In centimetres, 5 is stored as 0.5 and 20 reaches the cut as 2.0, so display values are
    // divided by ten.
    figure.settings.units[0].unit = 1;  // centimetres
    select(add_sphere(root()));
    // A sphere is not a line, so bevel_edge throws std::bad_cast. The stored default radius has
    // already become 0.5 by then.
    EXPECT_THROW(scene->bevel_edge(5.0f), std::bad_cast);
    EXPECT_FLOAT_EQ(figure.settings.default_bevel_radius, 0.5f);

    select(add_line(root(), 3));
    // A zero radius reuses the stored 0.5.
    scene->bevel_edge(0.0f);  // keeps the stored radius
    EXPECT_EQ(cut_round, 0);
    EXPECT_FLOAT_EQ(cut_radius, 0.5f);
    EXPECT_TRUE(document.modified);
    scene->round_edge(20.0f);
    EXPECT_EQ(cut_round, 1);
    EXPECT_FLOAT_EQ(cut_radius, 2.0f);

    // When the cut reports failure, bevel_edge throws quiet_error.
    round_or_bevel_surface_line.install([](figure_class*, line_class*, bool, float) { return false; });
    EXPECT_THROW(scene->bevel_edge(1.0f), quiet_error);
    round_or_bevel_surface_line = saved;
}

// ---- The modelling window

int pumps = 0;

// This window's panes always report drawn, so the drawn flag can be seen turning true.
struct drawn_window : counting_window {
    bool panes_drawn() const override { return true; }
};

TEST_F(scene_tools, the_window_state_and_update_views)
{
    EXPECT_FALSE(scene->get_window_drawn_flag());
    EXPECT_EQ(scene->get_window_value(), 0);

    // The thread is adopted as main and the pump hook is swapped, so update_views shows one redraw
    // and one pump. The saved hooks are restored right after.
    adopt_main_thread();
    const root_service_hooks saved = installed_root_service_hooks();
    root_service_hooks hooks = saved;
    hooks.pump_messages = [] { ++pumps; };
    install_root_service_hooks(hooks);
    pumps = 0;
    window->redraws = 0;
    scene->update_views();
    EXPECT_EQ(window->redraws, 1);
    EXPECT_EQ(pumps, 1);
    install_root_service_hooks(saved);

    // A sphere at x=100 gives the fit something to frame. Fitting marks the document modified.
    add_sphere(root())->transformation = translation_matrix(vec3{100, 0, 0});
    scene->fit_view_to_scene();
    EXPECT_TRUE(document.modified);

    // The figure window takes ownership of the new window, and window is repointed so the
    // fixture's pointer still matches it.
    auto* drawn = new drawn_window;
    figure.figure_window.owned_pointer_reset(drawn);
    window = drawn;
    EXPECT_TRUE(scene->get_window_drawn_flag());
}

}  // namespace
