// The Pen and Part tools in the real modelling window: presses and drags in
// the panes make spheres, disks, rectangles and lines, the Part commands make
// parts; each creation is one undo step, undone and redone in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "compat/input_focus.h"
#include "compat/pixel_buffer.h"
#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "compat/tick_count.h"
#include "platform/mouse_tracker_class.h"
#include "platform/tool_window_table.h"
#include "scene/cursor_hide_scope.h"
#include "interfaces/creator_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/disk_class.h"
#include "scene/shape_modification_class.h"
#include "scene/line_class.h"
#include "scene/sentinel_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "support/pending_tool.h"
#include "support/covered_pixels.h"
#include "support/expect_zolve_error.h"
#include "support/render_starter.h"
#include "support/script_capture.h"
#include "tools/click_handler_class.h"
#include "tools/line_dragging_class.h"
#include "tools/line_object_maker_class.h"
#include "tools/normal_click_handler_class.h"
#include "tools/shape_creation_drags.h"
#include "tools/plugin_handler_class.h"
#include "tools/shape_makers.h"
#include "tools/simple_dragging_class.h"
#include "pane_drag_fixture.h"

namespace {

constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// A creator that creates by the mouse and notes what reaches it; the test
// holds one reference throughout.
class test_creator : public creator_interface {
public:
    // Takes the test's own reference at construction, so the count starts at 1; the plug-in tests
    // expect 2 while a tool holds the creator and 1 again once the tool has let it go.
    test_creator() { AddRef(); }
    // Stores the centre, radius and axis it is handed, and whether undo recording is suspended at
    // that moment; the plug-in test expects the drag to arrive with recording suspended.
    void mouse_sphere(const vec3& c, float r, int32_t axis, void*) override
    {
        calls.push_back("sphere");
        centre = c;
        radius = r;
        this->axis = axis;
        // Dereferences undo_manager, so the test must set that pointer before any mouse call can
        // reach the creator.
        recording_suspended = undo_manager->suspended_here();
    }
    // Disk and rectangle calls are only noted by name; the tests check the order of calls, not
    // their arguments.
    void mouse_disk(const vec3&, float, int32_t, void*) override { calls.push_back("disk"); }
    void mouse_rectangle(const vec3&, const vec3&, int32_t, void*) override { calls.push_back("rectangle"); }
    // Only the translation column of the matrix is kept; the pending-operation test compares it
    // with the cursor's end position minus its start position.
    void mouse_line(const mat4& translation, const vec3&, int32_t, void*) override
    {
        calls.push_back("line");
        vector = vec3(translation.m[3][0], translation.m[3][1], translation.m[3][2]);
    }
    // Notes whether a scene came with the call, so a creation without a scene shows up as a
    // different entry in calls.
    void create(scene_interface* scene, void*) override
    {
        calls.push_back(scene ? "create" : "create without scene");
        // Changes meanwhile are not recorded.
        undo_manager->start_new_step(true).record_create_shape(nullptr, false);
    }

    std::vector<std::string> calls;
    // Null until the test points it at the figure's undo manager; mouse_sphere and create both use
    // it.
    undo_manager_class* undo_manager = nullptr;
    vec3 centre, vector;
    float radius = 0;
    int32_t axis = -1;
    bool recording_suspended = false;
};

// Counts the positions whose red, green and blue bytes differ, ignoring the top byte; it walks
// only as far as the shorter buffer, so buffers of different sizes compare just their common
// start.
int differing(const pixel_buffer& a, const pixel_buffer& b)
{
    int n = 0;
    for (size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i)
        n += (a.pixels()[i] & rgb_mask) != (b.pixels()[i] & rgb_mask);
    return n;
}

class creation_tools_test : public pane_drag_fixture {
protected:
    // Switches the first unit to millimetres at the given scale, then redraws and runs until idle,
    // so every test begins from a settled picture in those units.
    void SetUp() override
    {
        pane_drag_fixture::SetUp();
        figure_->settings.units[0].unit = 0;  // mm, 10 mm a pixel
        figure_->settings.units[0].scale1000 = 10000;
        window_->redraw();
        run_until_idle();
    }
    // Lets go of Ctrl, Z and X whatever happened in the test, so a key left down cannot change the
    // tool behaviour of the next test.
    void TearDown() override
    {
        for (UINT key : {UINT(VK_CONTROL), UINT('Z'), UINT('X')})
            set_key_down(key, false);
        pane_drag_fixture::TearDown();
    }
    // Press and release at the same pixel with no move in between, which the tools treat as a
    // click rather than a drag.
    void click(point p)
    {
        press(p);
        release(p);
    }
    // A single move between press and release, so the tracker sees only one intermediate position.
    void drag(point from, point to)
    {
        press(from);
        move(to);
        release(to);
    }
    // The cast assumes the current handler is a click handler; the tests then dynamic_cast the
    // result to find out which tool is installed.
    click_handler_class* tool() const
    {
        return static_cast<click_handler_class*>(figure_->current_click_handler.get());
    }
    // Counts only the direct children of the root part, so shapes inside a nested part do not add
    // to it.
    int32_t shapes() const { return figure_->root_part->child_count(); }
    // Takes the previous sibling of the ring's head as the last child, which is where new shapes
    // are added.
    shape_class* last_shape() const { return figure_->root_part->child_ring_head()->previous_sibling(); }
    // The scope hides the cursor only while the capture is taken, so two pictures can be compared
    // without the cursor's marks in them.
    pixel_buffer panes_without_cursor()
    {
        cursor_hide_scope hidden(figure_);
        return window_pixels(window_->host_window());
    }
};

TEST_F(creation_tools_test, pen_sphere_drag_in_the_top_pane_makes_one_sphere_one_step_and_the_script_record)
{
    script_capture script;
    // The global script mode is set to execute for this test and restored at its end, so that the
    // test can show the creation still records in record mode.
    const int32_t saved_mode = script_mode;
    script_mode = script_mode_execute;
    const pixel_buffer before = panes_without_cursor();
    dispatch_command(40034, 0);
    ASSERT_NE(dynamic_cast<sphere_maker_class*>(tool()), nullptr);
    EXPECT_TRUE(tool()->is_pen_tool());

    // The press lands at the centre of pane 1; the cursor position read right after the press is
    // where the sphere's centre is expected.
    const point p = centre_of(1);
    press(p);
    ASSERT_NE(active_tracker_holder::get(), nullptr);
    const vec3 centre = figure_->cursor.position;
    // Without keep the selection tool took over at the press.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    // A move of 50 pixels from the press sets the radius, which is why it is later expected to be
    // 50 times world_per_pixel.
    move(point{p.x + 50, p.y});
    save("sphere-mid-drag");
    const pixel_buffer middle = window_pixels(window_->host_window());
    // More than 100 changed pixels in the middle of the drag shows that a preview is being drawn
    // before anything is made.
    EXPECT_GT(differing(before, middle), 100);
    // The preview is held in line_being_made during the drag and must be cleared by the release.
    ASSERT_NE(figure_->line_being_made.get(), nullptr);
    release(point{p.x + 50, p.y});
    save("sphere-after");
    EXPECT_EQ(figure_->line_being_made.get(), nullptr);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);

    ASSERT_EQ(shapes(), 1);
    auto* sphere = dynamic_cast<sphere_class*>(last_shape());
    ASSERT_NE(sphere, nullptr);
    const float radius = 50 * figure_->world_per_pixel();
    EXPECT_NEAR(sphere->radii().x, radius, 1e-3);
    EXPECT_NEAR(sphere->radii().z, radius, 1e-3);
    EXPECT_NEAR(sphere->center().x, centre.x, 1e-3);
    EXPECT_NEAR(sphere->center().z, centre.z, 1e-3);
    EXPECT_EQ(figure_->first_selected(), sphere);
    // The remembered default radius is stored in display units; in millimetres that is the world
    // radius itself.
    EXPECT_FLOAT_EQ(figure_->settings.default_sphere_radius, radius);  // mm: factor 1
    EXPECT_EQ(script_mode, script_mode_execute);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"create_sphere"});
    const script_record& record = script_capture::records()[0];
    EXPECT_NEAR(record.value, radius, 1e-3);
    EXPECT_NEAR(record.points[0].x, centre.x, 1e-3);
    // The record says record mode even though the global mode is still execute, as the check above
    // confirms.
    EXPECT_EQ(record.mode, script_mode_record);

    // The sphere, its selection and its script record together make exactly one undo step.
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    dispatch_command(57643, 0);  // Edit > Undo
    EXPECT_EQ(shapes(), 0);
    run_until_idle();
    save("sphere-undone");
    // After the undo and an idle pass, the panes must match the empty picture pixel for pixel.
    EXPECT_EQ(differing(before, panes_without_cursor()), 0);
    dispatch_command(57644, 0);  // Edit > Redo
    ASSERT_EQ(shapes(), 1);
    auto* again = dynamic_cast<sphere_class*>(last_shape());
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->radii().x, radius, 1e-3);
    // Redo brings back the sphere with its radius and makes it the selection again.
    EXPECT_EQ(figure_->first_selected(), again);
    script_mode = saved_mode;
}

// The centre of what differs from the empty picture, and the count.
struct disc {
    int32_t x = 0, y = 0, pixels = 0;
};
// Averages the coordinates of the covered pixels in the half-open rectangle. For example, covered
// pixels (2,3), (4,3) and (5,4) give sums of 11 and 10 over 3 pixels, so the centre is (3,3) after
// truncation. If no pixel is covered, the centre stays (0,0).
template <class Covered>
disc disc_of(int32_t left, int32_t top, int32_t right, int32_t bottom, Covered covered)
{
    int64_t sx = 0, sy = 0;
    disc d;
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            if (covered(x, y)) {
                sx += x;
                sy += y;
                ++d.pixels;
            }
    if (d.pixels > 0) {
        d.x = int32_t(sx / d.pixels);
        d.y = int32_t(sy / d.pixels);
    }
    return d;
}

// Returns the largest difference among the three low bytes. For example, 0x102030 against 0x0F2533
// gives byte differences of 3, 5 and 1, so the result is 5.
int32_t largest_level_difference(uint32_t a, uint32_t b)
{
    int32_t most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)));
    return most;
}

// A shape made by a tool has no base colour of its own: the root's default
// must not render it black.
TEST_F(creation_tools_test, a_pen_sphere_ray_traces_in_the_colour_of_its_quick_rendering)
{
    surface_start_up();  // the default surface, as the program's start makes it
    // The settings are copied, changed and written back whole: 300 by 200 pixels, ray tracing, and
    // no background, so only the sphere's pixels gain coverage in the image.
    rendering_settings_record setting = figure_->current_rendering_settings();
    setting.width = 300;
    setting.height = 200;
    setting.show_background = false;
    setting.method = 0;  // ray tracing
    figure_->current_rendering_settings() = setting;
    window_->pane_under_pointer = 3;
    dispatch_command(32887, 4);  // quick rendering of the perspective pane
    const rectangle pane = figure_->panes.perspective_pixels;
    window_->redraw();
    run_until_idle();
    // The reference picture is taken after the quick rendering is on but before any shape exists,
    // so every later difference inside the pane comes from the sphere.
    const pixel_buffer empty = panes_without_cursor();

    dispatch_command(40034, 0);  // Tools > Pen > Sphere
    const point p = centre_of(1);
    drag(p, point{p.x + 40, p.y});
    ASSERT_EQ(shapes(), 1);
    figure_->selection.clear();  // no selection marks over the shading
    window_->redraw();
    run_until_idle();
    const pixel_buffer quick = panes_without_cursor();
    save("pen-sphere-quick");
    // The count starts one pixel inside the pane's left and top edges and compares only red, green
    // and blue.
    const disc shown = disc_of(pane.left + 1, pane.top + 1, pane.right, pane.bottom, [&](int32_t x, int32_t y) {
        return (quick.at(x, y) & rgb_mask) != (empty.at(x, y) & rgb_mask);
    });
    ASSERT_GT(shown.pixels, 200);

    render_figure(*figure_, setting);
    const offscreen_class& image = *figure_->rendered_image;
    // In the ray-traced image a pixel counts as hit when its top byte is non-zero.
    const disc traced = disc_of(0, 0, image.width, image.height,
                                [&](int32_t x, int32_t y) { return (image.get_pixel(x, y) >> 24) != 0; });
    ASSERT_GT(traced.pixels, 200);
    // Counts pixels that were hit but have no colour; a sphere falling back on the root's default
    // would show up here.
    int32_t black = 0;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            black += (image.get_pixel(x, y) >> 24) != 0 && (image.get_pixel(x, y) & rgb_mask) == 0;
    EXPECT_EQ(black, 0);
    // The traced image is written as a PNG only when the environment variable names a folder; this
    // step checks nothing.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR")) {
        pixel_buffer traced_pixels(image.width, image.height);
        const pixel_surface surface = traced_pixels.surface();
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                surface.at(x, y) = image.get_pixel(x, y);
        save_png((std::string(folder) + "/pen-sphere-traced.png").c_str(), traced_pixels);
    }
    // The colour at the traced centre must be within 10 levels, in every channel, of the colour at
    // the quick rendering's centre.
    EXPECT_LE(largest_level_difference(image.get_pixel(traced.x, traced.y), quick.at(shown.x, shown.y)), 10)
        << std::hex << image.get_pixel(traced.x, traced.y) << " traced, " << quick.at(shown.x, shown.y)
        << " quick";
}

TEST_F(creation_tools_test, a_disk_remembers_its_radius_in_display_units_and_the_next_starts_with_it)
{
    figure_->settings.units[0].unit = 1;  // cm: 10 mm a pixel at 1 cm a pixel
    figure_->settings.units[0].scale1000 = 1000;
    window_->redraw();
    run_until_idle();
    // In centimetres each pixel is 10 world units, which the radius and default checks below rely
    // on.
    ASSERT_FLOAT_EQ(figure_->world_per_pixel(), 10.0f);
    const float sphere_radius = figure_->settings.default_sphere_radius;

    dispatch_command(40031, 4);  // kept: Ctrl
    const point p = centre_of(2);
    // A drag of 5 pixels gives a world radius of 5 × 10 = 50, and the remembered default is 50
    // world units shown as 5 centimetres.
    drag(p, point{p.x, p.y - 5});
    ASSERT_EQ(shapes(), 1);
    auto* disk = dynamic_cast<disk_class*>(last_shape());
    ASSERT_NE(disk, nullptr);
    float first = 0, second = 0;
    disk->radii(first, second);
    EXPECT_NEAR(first, 50.0f, 1e-3);
    EXPECT_FLOAT_EQ(figure_->settings.default_disk_radius, 5.0f);
    // Only the disk default changes; the sphere default stays as it was before the drag.
    EXPECT_EQ(figure_->settings.default_sphere_radius, sphere_radius);

    // The tool stayed; the next disk starts at 50 mm.
    ASSERT_NE(dynamic_cast<disk_maker_class*>(tool()), nullptr);
    // A press elsewhere starts a disk drag whose radius is already the remembered 50, before any
    // move.
    press(point{p.x + 100, p.y});
    auto* drag = dynamic_cast<disk_dragging_class*>(active_tracker_holder::get());
    ASSERT_NE(drag, nullptr);
    EXPECT_FLOAT_EQ(drag->radius, 50.0f);
    release(point{p.x + 100, p.y});  // a click makes a disk of the remembered radius
    EXPECT_EQ(shapes(), 2);
    // Two disks give two undo steps, one for each creation.
    EXPECT_EQ(figure_->undo_manager.step_count(), 2);
}

TEST_F(creation_tools_test, rectangle_corners_follow_the_plane_of_the_axis)
{
    struct row {
        int32_t axis;
        vec3 a, b;
        vec3 corners[4];
    };
    // Each row gives an axis, two drag points and the four expected corners in order. For axis 1,
    // the points (10,0,20) and (0,0,0) give corners that vary in x and z while y stays 0.
    const row rows[] = {
        {1, vec3(10, 0, 20), vec3(0, 0, 0), {vec3(10, 0, 0), vec3(10, 0, 20), vec3(0, 0, 20), vec3(0, 0, 0)}},
        {0, vec3(0, 0, 0), vec3(0, 4, 6), {vec3(0, 4, 0), vec3(0, 0, 0), vec3(0, 0, 6), vec3(0, 4, 6)}},
        {2, vec3(3, 4, 1), vec3(1, 0, 1), {vec3(3, 4, 1), vec3(3, 0, 1), vec3(1, 0, 1), vec3(1, 4, 1)}},
        // Facing the view: with no rotation as on the XY plane.
        {3, vec3(3, 4, 1), vec3(1, 0, 1), {vec3(3, 4, 1), vec3(3, 0, 1), vec3(1, 0, 1), vec3(1, 4, 1)}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.axis);
        vec3 corners[4];
        // An identity view matrix means no rotation, so axis 3, the one facing the view, must give
        // the same corners as axis 2.
        rectangle_corners(r.axis, mat4_identity, r.a, r.b, corners);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(corners[i].x, r.corners[i].x, 1e-5);
            EXPECT_NEAR(corners[i].y, r.corners[i].y, 1e-5);
            EXPECT_NEAR(corners[i].z, r.corners[i].z, 1e-5);
        }
    }
}

TEST_F(creation_tools_test, a_rectangle_without_keep_gives_way_to_the_selection_tool_and_with_keep_each_press_makes_one)
{
    script_capture script;
    // Without the kept bits, the rectangle maker lasts for one creation only.
    dispatch_command(40029, 0);
    ASSERT_NE(dynamic_cast<rectangle_maker_class*>(tool()), nullptr);
    const point p = centre_of(1);
    press(p);
    move(point{p.x + 40, p.y + 30});
    save("rectangle-mid-drag");
    release(point{p.x + 40, p.y + 30});
    save("rectangle-after");
    ASSERT_EQ(shapes(), 1);
    auto* line = dynamic_cast<line_class*>(last_shape());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->is_closed());
    // A rectangle is made as a closed line with exactly four control points.
    ASSERT_EQ(line->control_points.count(), 4);
    // Top pane: the corners span 40 x 30 pixels in x and z.
    const float w = figure_->world_per_pixel();
    // The minimum and maximum start at ±1e9, so the first control point sets both bounds.
    float xs[2] = {1e9f, -1e9f}, zs[2] = {1e9f, -1e9f};
    for (const control_point_class& c : line->control_points) {
        xs[0] = std::min(xs[0], c.anchor_point.x);
        xs[1] = std::max(xs[1], c.anchor_point.x);
        zs[0] = std::min(zs[0], c.anchor_point.z);
        zs[1] = std::max(zs[1], c.anchor_point.z);
        // Every corner shares the first corner's y, so the rectangle lies flat in the top pane's
        // plane.
        EXPECT_EQ(c.anchor_point.y, line->control_points[0].anchor_point.y);
    }
    EXPECT_NEAR(xs[1] - xs[0], 40 * w, 1e-3);
    EXPECT_NEAR(zs[1] - zs[0], 30 * w, 1e-3);
    // The script records the rectangle as a closed line built from four appended points.
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"begin_closed_line", "append_control_point",
                                                                      "append_control_point", "append_control_point",
                                                                      "append_control_point", "end_line"}));
    // After one rectangle the selection tool has taken over, so the next click selects instead of
    // making.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    // A second press now selects: nothing is made.
    click(point{p.x - 60, p.y});
    EXPECT_EQ(shapes(), 1);

    dispatch_command(40029, 1);  // kept: Z
    drag(p, point{p.x + 20, p.y + 20});
    drag(point{p.x - 50, p.y}, point{p.x - 30, p.y + 20});
    // With Z kept, each of the two drags makes a rectangle and the maker stays installed: one
    // shape from before plus two new ones.
    EXPECT_EQ(shapes(), 3);
    EXPECT_NE(dynamic_cast<rectangle_maker_class*>(tool()), nullptr);
}

TEST_F(creation_tools_test, a_closed_line_ends_on_its_first_point_as_one_undo_step)
{
    figure_->settings.snap = 0;
    dispatch_command(40027, 0);
    auto* maker = dynamic_cast<line_object_maker_class*>(tool());
    ASSERT_NE(maker, nullptr);
    const point p = centre_of(2);
    // The four clicks trace a 60 by 40 pixel rectangle, going right, then up, then left.
    const point corners[] = {p, {p.x + 60, p.y}, {p.x + 60, p.y - 40}, {p.x, p.y - 40}};
    for (const point& c : corners)
        click(c);
    ASSERT_NE(figure_->line_being_made.get(), nullptr);
    EXPECT_EQ(static_cast<line_class*>(figure_->line_being_made.get())->control_points.count(), 4);
    EXPECT_TRUE(maker->takes_modified_presses());
    // While the line is being drawn, each clicked point is its own undo step: four clicks, four
    // steps.
    EXPECT_EQ(figure_->undo_manager.step_count(), 4);
    save("closed-line-half-drawn");
    // The cursor at the new point shows no segment over the one just made.
    {
        const pixel_buffer with_cursor = window_pixels(window_->host_window());
        const pixel_buffer without = panes_without_cursor();
        int dark = 0;
        // Along the top edge, 15 to 45 pixels in from its left end, the picture must be the same
        // with and without the cursor. More than 20 of those 31 pixels must be non-white, so the
        // segment itself is drawn.
        for (int x = p.x + 15; x <= p.x + 45; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(with_cursor.at(x, p.y - 40) & rgb_mask, without.at(x, p.y - 40) & rgb_mask);
            dark += (without.at(x, p.y - 40) & rgb_mask) != 0xFFFFFFu;
        }
        EXPECT_GT(dark, 20);
    }
    // Half a grid step (5 pixels) from the first point: not near.
    click(point{p.x + 5, p.y});
    EXPECT_EQ(static_cast<line_class*>(figure_->line_being_made.get())->control_points.count(), 5);
    // Undo removes the fifth point, so the next click can test closing against the original four
    // points.
    dispatch_command(57643, 0);
    // Within half a grid step of the first point.
    click(point{p.x + 4, p.y - 4});
    save("closed-line-after");
    EXPECT_EQ(figure_->line_being_made.get(), nullptr);
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    ASSERT_EQ(shapes(), 1);
    auto* line = dynamic_cast<line_class*>(last_shape());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->is_closed());
    EXPECT_EQ(line->control_points.count(), 4);
    // Closing replaces the per-point steps with a single step for the whole line, so one undo
    // removes the shape entirely.
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    dispatch_command(57643, 0);
    EXPECT_EQ(shapes(), 0);
    // Nothing is left to undo, because the point steps were folded into the creation step.
    EXPECT_FALSE(figure_->undo_manager.can_undo());
    dispatch_command(57644, 0);
    EXPECT_EQ(shapes(), 1);
}

TEST_F(creation_tools_test, undoing_every_point_of_a_line_in_progress_disables_undo_until_one_is_redone)
{
    dispatch_command(40028, 0);
    const point p = centre_of(2);
    click(p);
    click(point{p.x + 30, p.y});
    auto* line = static_cast<line_class*>(figure_->line_being_made.get());
    ASSERT_NE(line, nullptr);
    // Undoing a line in progress removes its points one at a time, last first.
    dispatch_command(57643, 0);
    EXPECT_EQ(line->control_points.count(), 1);
    EXPECT_TRUE(figure_->undo_manager.can_undo());
    dispatch_command(57643, 0);
    EXPECT_EQ(line->control_points.count(), 0);
    // With no points left, undo is disabled even though the line is still being made.
    EXPECT_FALSE(figure_->undo_manager.can_undo());
    dispatch_command(57644, 0);
    // Redo puts the first point back and enables undo again.
    EXPECT_EQ(line->control_points.count(), 1);
    EXPECT_TRUE(figure_->undo_manager.can_undo());
    // Another tool finishes the line: one point, one step.
    dispatch_command(32826, 0);  // Tools > OK
    ASSERT_EQ(shapes(), 1);
    EXPECT_EQ(static_cast<line_class*>(last_shape())->control_points.count(), 1);
    // Finishing from another tool turns the one-point line into a shape with a single undo step.
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
}

TEST_F(creation_tools_test, an_open_line_ends_by_double_click_but_not_on_its_first_press)
{
    dispatch_command(40028, 0);
    const point p = centre_of(2);
    // A double click on the first press adds a second point.
    inject_mouse_down(at(p.x, p.y));
    inject_mouse_up(at(p.x, p.y));
    run_until_idle();
    inject_mouse_down(at(p.x, p.y));
    inject_mouse_up(at(p.x, p.y));
    run_until_idle();
    auto* line = static_cast<line_class*>(figure_->line_being_made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->control_points.count(), 2);
    click(point{p.x + 40, p.y});
    // The same pixel within the double-click time ends the line.
    advance_manual_clock(100);
    inject_mouse_down(at(p.x + 40, p.y));
    inject_mouse_up(at(p.x + 40, p.y));
    run_until_idle();
    EXPECT_EQ(figure_->line_being_made.get(), nullptr);
    ASSERT_EQ(shapes(), 1);
    EXPECT_FALSE(static_cast<line_class*>(last_shape())->is_closed());
    // The line keeps three points: two from the first double click and one from the click at +40;
    // the ending double click adds none.
    EXPECT_EQ(static_cast<line_class*>(last_shape())->control_points.count(), 3);
}

TEST_F(creation_tools_test, the_pens_drag_pulls_a_linked_handle_pair_and_ctrl_pulls_the_last_out_handle)
{
    dispatch_command(40028, 0);
    const point p = centre_of(2);
    click(p);
    press(point{p.x + 40, p.y});
    // The anchor is the cursor position at the press; the move that follows pulls handles out of
    // it instead of moving it.
    const vec3 anchor = figure_->cursor.position;
    move(point{p.x + 60, p.y - 20});
    save("line-handle-pull");
    const vec3 pointer = figure_->cursor.position;
    release(point{p.x + 60, p.y - 20});
    auto* line = static_cast<line_class*>(figure_->line_being_made.get());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->control_points.count(), 2);
    const control_point_class& pulled = line->control_points[1];
    EXPECT_EQ(pulled.handle_kind, handle_kind_linked);
    EXPECT_EQ(pulled.anchor_point.x, anchor.x);
    EXPECT_EQ(pulled.out_handle_point.x, pointer.x);
    EXPECT_EQ(pulled.out_handle_point.y, pointer.y);
    // The in handle is the out handle mirrored through the anchor, in = 2 × anchor − pointer. For
    // example, an anchor at 0 and a pointer at 3 put the in handle at −3.
    EXPECT_FLOAT_EQ(pulled.in_handle_point.x, 2 * anchor.x - pointer.x);
    EXPECT_FLOAT_EQ(pulled.in_handle_point.y, 2 * anchor.y - pointer.y);
    // Adding the second point leaves the first one unselected.
    EXPECT_EQ(line->control_points[0].selected, 0);

    // Ctrl held: the last point's out handle goes to the press point, no new point.
    set_key_down(VK_CONTROL, true);
    click(point{p.x + 80, p.y + 20});
    set_key_down(VK_CONTROL, false);
    ASSERT_EQ(line->control_points.count(), 2);
    EXPECT_EQ(line->control_points[1].handle_kind, handle_kind_independent);
    const float w = figure_->world_per_pixel();
    // The press is 40 pixels right of and 20 pixels below the anchor, and screen y grows
    // downwards, so the out handle moves by +40 and −20 pixels in world units.
    EXPECT_FLOAT_EQ(line->control_points[1].out_handle_point.x - anchor.x, 40 * w);
    EXPECT_FLOAT_EQ(line->control_points[1].out_handle_point.y - anchor.y, -20 * w);
    EXPECT_EQ(line->control_points[1].anchor_point.x, anchor.x);
    // A Ctrl press sets the handle at once and leaves no tracker behind.
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
}

TEST_F(creation_tools_test, a_kept_line_maker_ends_a_line_into_a_new_maker_and_z_shows_the_last_point_without_handles)
{
    dispatch_command(40028, 4);  // kept: Ctrl
    const point p = centre_of(2);
    click(p);
    press(point{p.x + 40, p.y});
    move(point{p.x + 60, p.y - 20});
    release(point{p.x + 60, p.y - 20});
    auto* maker = dynamic_cast<line_object_maker_class*>(tool());
    ASSERT_NE(maker, nullptr);
    // While Z or Ctrl is held the edit state is the last point without its handles.
    struct row {
        int32_t bits;
        int32_t kind;
    };
    // Each row holds kept bits and the handle kind expected: bits 1 and 4 show the last point with
    // no handles, and bits 0 show its linked handles.
    for (const row& r : {row{1, handle_kind_none}, row{0, handle_kind_linked}, row{4, handle_kind_none}}) {
        SCOPED_TRACE(r.bits);
        maker->idle(r.bits);
        EXPECT_EQ(figure_->current_control_point.handle_kind, r.kind);
        EXPECT_EQ(figure_->current_control_point.anchor_point.x,
                  static_cast<line_class*>(figure_->line_being_made.get())->control_points[1].anchor_point.x);
    }
    // Idling with no bits afterwards puts the maker's edit state back to normal before the double
    // click.
    maker->idle(0);
    // A double click on the last press's pixel ends the line; the next line
    // is drawn with a new maker.
    advance_manual_clock(100);
    inject_mouse_down(at(p.x + 40, p.y));
    inject_mouse_up(at(p.x + 40, p.y));
    run_until_idle();
    EXPECT_EQ(shapes(), 1);
    auto* next = dynamic_cast<line_object_maker_class*>(tool());
    ASSERT_NE(next, nullptr);
    // A kept maker installs a fresh maker once it finishes a line, instead of reusing itself.
    EXPECT_NE(next, maker);
    // The undo mark sits at the current position after the finished line, so the next line's
    // points count from there.
    EXPECT_EQ(figure_->undo_manager.mark, figure_->undo_manager.position);
    click(point{p.x - 80, p.y});
    click(point{p.x - 80, p.y + 40});
    dispatch_command(32826, 0);  // Tools > OK
    EXPECT_EQ(shapes(), 2);
    // Each finished line is one step, so one undo removes only the second line.
    EXPECT_EQ(figure_->undo_manager.step_count(), 2);
    dispatch_command(57643, 0);
    EXPECT_EQ(shapes(), 1);
}

TEST_F(creation_tools_test, the_line_drag_mirrors_the_handle_through_the_point)
{
    dispatch_command(40028, 0);
    auto* maker = dynamic_cast<line_object_maker_class*>(tool());
    ASSERT_NE(maker, nullptr);
    // The line is handed to line_being_made, which owns it from then on; the drag below shapes its
    // only point.
    auto* line = new line_class(figure_);
    figure_->line_being_made.assign(line);
    line->control_points.append(control_point_class(vec3(10, 0, 0)));
    line_dragging_class drag(maker, line, 0, point{400, 300}, 0, 2, vec3(10, 0, 0), nullptr);
    // A pointer at (14,0,3) over the point at (10,0,0) gives an out handle of (14,3) in x and z,
    // and an in handle of 2 × 10 − 14 = 6 and 2 × 0 − 3 = −3.
    drag.update(vec3(14, 0, 3), 0, 0);
    const control_point_class& shaped = line->control_points[0];
    EXPECT_EQ(shaped.handle_kind, handle_kind_linked);
    EXPECT_EQ(shaped.out_handle_point.x, 14.0f);
    EXPECT_EQ(shaped.out_handle_point.z, 3.0f);
    EXPECT_EQ(shaped.in_handle_point.x, 6.0f);
    EXPECT_EQ(shaped.in_handle_point.z, -3.0f);
}

TEST_F(creation_tools_test, part_commands_wrap_or_follow_the_selected_shape_and_undo_in_place)
{
    auto* sphere = add(new sphere_class(figure_));
    auto* after = add(new sphere_class(figure_));
    select(sphere);
    // Without Z or Ctrl: an empty part after the shape.
    dispatch_command(40036, 0);
    ASSERT_EQ(shapes(), 3);
    auto* part = figure_->first_selected();
    ASSERT_EQ(part->kind(), shape_kind_part);
    EXPECT_EQ(sphere->next_sibling(), part);
    EXPECT_EQ(figure_->undo_manager.step_count(), 1);
    EXPECT_EQ(figure_->undo_manager.steps.last().count(), 1);
    dispatch_command(57643, 0);
    EXPECT_EQ(shapes(), 2);
    // Undo removes the part and gives the selection back to the sphere.
    EXPECT_EQ(figure_->first_selected(), sphere);

    // With Ctrl: the new part encloses the shape.
    dispatch_command(40036, 4);
    ASSERT_EQ(shapes(), 2);
    shape_class* wrapper = sphere->parent();
    EXPECT_NE(wrapper, figure_->root_part.get());
    // The wrapper keeps the sphere's position among its siblings, just before the second sphere.
    EXPECT_EQ(wrapper->next_sibling(), after);
    dispatch_command(57643, 0);
    EXPECT_EQ(sphere->parent(), figure_->root_part.get());
    dispatch_command(57644, 0);
    // Redo wraps the sphere again rather than leaving it at the root.
    EXPECT_NE(sphere->parent(), figure_->root_part.get());
}

TEST_F(creation_tools_test, part_with_nothing_selected_adds_an_empty_part_last_into_the_root_part)
{
    add(new sphere_class(figure_));
    // With nothing selected, both kept settings give the same result: a new part added last to the
    // root and selected.
    for (int32_t bits : {0, 4}) {
        SCOPED_TRACE(bits);
        figure_->selection.clear();
        dispatch_command(40036, bits);
        shape_class* part = last_shape();
        EXPECT_EQ(part->kind(), shape_kind_part);
        EXPECT_EQ(part->parent(), figure_->root_part.get());
        EXPECT_EQ(figure_->first_selected(), part);
    }
    // One sphere and the two parts make three children of the root.
    EXPECT_EQ(shapes(), 3);
}

TEST_F(creation_tools_test, part_light_follows_the_active_shape_or_goes_last_into_the_root_part)
{
    script_capture script;
    auto* first = add(new sphere_class(figure_));
    add(new sphere_class(figure_));
    select(first);
    dispatch_command(40042, 0);
    // The new part is the next sibling of the selected shape and becomes the selection.
    auto* light = dynamic_cast<part_class*>(first->next_sibling());
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->joint.type, 5);
    EXPECT_EQ(figure_->first_selected(), light);
    EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"make_light"});

    // With the root part itself selected, the next part goes last into the root.
    figure_->selection.assign_single(figure_->root_part.get());
    dispatch_command(40043, 0);
    auto* path = dynamic_cast<part_class*>(last_shape());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->joint.type, 6);
    EXPECT_EQ(shapes(), 4);
    // The part made with the root selected is one undo step, undone and redone in place.
    dispatch_command(57643, 0);
    EXPECT_EQ(shapes(), 3);
    dispatch_command(57644, 0);
    EXPECT_EQ(shapes(), 4);
}

TEST_F(creation_tools_test, light_joint_and_camera_makers_install_and_answer_as_their_group)
{
    struct row {
        uint16_t id;
        bool pen;
    };
    // Each row pairs a command with whether its maker reports itself as a pen tool.
    const row rows[] = {{40032, true}, {40033, true}, {40038, false}, {40039, false}, {40040, false},
                        {40041, false}, {33387, false}, {33393, false}};
    // Running count of expected steps: each click in the loop must add exactly one step to those
    // before it.
    int32_t steps = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        dispatch_command(r.id, 0);
        click_handler_class* maker = tool();
        ASSERT_EQ(dynamic_cast<normal_click_handler_class*>(maker), nullptr);
        EXPECT_TRUE(maker->takes_presses());
        EXPECT_EQ(maker->is_pen_tool(), r.pen);
        // A click makes the shape at once and the selection tool takes over.
        click(centre_of(2));
        EXPECT_EQ(figure_->undo_manager.step_count(), ++steps);
        EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    }
    auto* joints = dynamic_cast<joint_maker_class*>(tool());
    dispatch_command(40038, 0);
    joints = dynamic_cast<joint_maker_class*>(tool());
    ASSERT_NE(joints, nullptr);
    EXPECT_EQ(joints->joint_kind, 10);
}

TEST_F(creation_tools_test, extrude_and_revolve_drags_show_their_vector_and_sweep_the_selected_disk_at_the_release)
{
    // Kind 1 installs the extrude tracker and kind 2 the revolve tracker; the sweep's kind must
    // match.
    for (int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        auto* disk = add(new disk_class(figure_));
        // The disk is given geometry and made the only selection, since the sweep applies to the
        // selected disk.
        disk->set_geometry(vec3(0, 0, 0), 100, 1);
        figure_->selection.assign_single(disk);
        window_->redraw();
        run_until_idle();
        const pixel_buffer before = panes_without_cursor();
        const point p = centre_of(2);
        const vec3 start = figure_->cursor.position;
        const uint32_t now = GetTickCount();
        // The tracker is installed directly instead of through a tool, starting from the cursor
        // position read just before.
        if (kind == 1)
            active_tracker_holder::set(new extrude_dragging_class(window_, p, now, 2, start, nullptr));
        else
            active_tracker_holder::set(new revolve_dragging_class(window_, p, now, 2, start, nullptr));
        const point to{p.x + 30 * kind, p.y - 40};  // away from where the last drag left the cursor
        move(to);
        const vec3 end = figure_->cursor.position;
        save(kind == 1 ? "extrude-mid-drag" : "revolve-mid-drag");
        // More than 40 changed pixels shows that the sweep vector is drawn during the drag.
        EXPECT_GT(differing(before, panes_without_cursor()), 40);
        release(to);
        EXPECT_EQ(active_tracker_holder::get(), nullptr);
        ASSERT_TRUE(disk->sweep);
        EXPECT_EQ(disk->sweep->kind, kind);
        if (kind == 1) {
            // The extrusion vector is the cursor's displacement over the drag, in x and y.
            EXPECT_FLOAT_EQ(disk->sweep->shape_block[0], end.x - start.x);
            EXPECT_FLOAT_EQ(disk->sweep->shape_block[1], end.y - start.y);
        }
        EXPECT_EQ(figure_->undo_manager.step_count(), 1);
        dispatch_command(57643, 0);
        // After an undo the disk has either no sweep or a sweep of kind 0.
        EXPECT_TRUE(!disk->sweep || disk->sweep->kind == 0);
        dispatch_command(57644, 0);
        // The history is cleared and a new step begun, so the next kind's step count starts again
        // at 1.
        figure_->undo_manager.clear();
        figure_->undo_manager.start_new_step(true);
    }
}

TEST_F(creation_tools_test, a_plug_in_tool_hands_the_drag_to_its_creator_without_recording_and_makes_nothing_itself)
{
    test_creator creator;
    creator.undo_manager = &figure_->undo_manager;
    // A handler built without a creator reports an error, and the selection tool stays installed.
    expect_zolve_error(414, "tools", 2048,
                       [&] { new plugin_handler_class(nullptr, nullptr, nullptr, 0, figure_, false); });
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);

    // The result is not kept: the handler installs itself, as the checks on tool() show.
    new plugin_handler_class(nullptr, &creator, nullptr, 0, figure_, false);
    // The installed handler holds a second reference to the creator.
    EXPECT_EQ(creator.reference_count(), 2);
    EXPECT_TRUE(tool()->is_pen_tool());
    EXPECT_EQ(tool()->creator_interface(), &creator);
    const point p = centre_of(1);
    press(p);
    const vec3 centre = figure_->cursor.position;
    move(point{p.x + 30, p.y});
    release(point{p.x + 30, p.y});
    EXPECT_EQ(creator.calls, (std::vector<std::string>{"sphere", "create"}));
    EXPECT_NEAR(creator.radius, 30 * figure_->world_per_pixel(), 1e-3);
    EXPECT_EQ(creator.centre.x, centre.x);
    EXPECT_EQ(creator.axis, 1);
    // The creator was called while undo recording was suspended, and no undo step is left behind.
    EXPECT_TRUE(creator.recording_suspended);
    EXPECT_EQ(shapes(), 0);
    EXPECT_EQ(figure_->undo_manager.step_count(), 0);
    EXPECT_EQ(figure_->line_being_made.get(), nullptr);
    // The tool changes no remembered default: the sphere radius still equals a default-constructed
    // settings record's.
    EXPECT_EQ(figure_->settings.default_sphere_radius, figure_settings_record{}.default_sphere_radius);
    // One creation, then the selection tool; every reference given back.
    EXPECT_NE(dynamic_cast<normal_click_handler_class*>(tool()), nullptr);
    // Once its single creation is done the handler gives back its reference, leaving only the
    // test's.
    EXPECT_EQ(creator.reference_count(), 1);
}

TEST_F(creation_tools_test, a_plug_in_tool_started_over_a_pending_operation_gives_it_back_after_one_creation)
{
    test_creator creator;
    creator.undo_manager = &figure_->undo_manager;
    // The pending tool becomes the current handler, and the plug-in handler made next records it
    // as pending.
    auto* pending = new pending_tool(figure_);
    new plugin_handler_class(nullptr, &creator, nullptr, 3, figure_, false);
    EXPECT_TRUE(tool()->has_pending_operation());
    const point p = centre_of(2);
    press(p);
    const vec3 start = figure_->cursor.position;
    move(point{p.x + 20, p.y - 10});
    const vec3 end = figure_->cursor.position;
    release(point{p.x + 20, p.y - 10});
    // A drag in pane 2 reaches the creator as a line whose translation is the cursor's
    // displacement.
    EXPECT_EQ(creator.calls, (std::vector<std::string>{"line", "create"}));
    EXPECT_FLOAT_EQ(creator.vector.x, end.x - start.x);
    EXPECT_FLOAT_EQ(creator.vector.y, end.y - start.y);
    // After one creation the pending tool is current again, not the selection tool.
    EXPECT_EQ(figure_->current_click_handler.get(), pending);
    EXPECT_EQ(creator.reference_count(), 1);

    new plugin_handler_class(nullptr, &creator, nullptr, 7, figure_, true);
    // A press given straight to this handler inside a tool call scope reports an error instead of
    // creating anything.
    expect_zolve_error(414, "tools", 2067, [&] {
        tool_call_scope scope(figure_);
        tool()->mouse_down(0, vec3(), 2, p.x, p.y, 0, 0, nullptr);
    });
    dispatch_command(32826, 0);  // Tools > OK gives the pending tool back
    EXPECT_EQ(figure_->current_click_handler.get(), pending);
    // The pending tool is back and the creator holds only the test's reference.
    EXPECT_EQ(creator.reference_count(), 1);
}

}  // namespace
