// A curved-surface part's cross curves and the plug-in decorations of shapes
// that carry attribute records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/matrix_builders.h"
#include "compat/gl/gl.h"
#include "interfaces/attribute_interface.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "plugins/plugin_host_seams.h"
#include "plugins/plugin_registry.h"
#include "scene/attribute_overlay_hook.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/pick_entry.h"
#include "scene/sphere_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Masks off the top byte so that pixel comparisons use RGB only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

class part_wireframe_test : public modelling_window_test {
protected:
    void repaint()
    {
        window_->redraw();
        run_until_idle();
    }
    void top_pixel(const vec3& p, int32_t& x, int32_t& y)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        x = static_cast<int32_t>(std::lround(out[0]));
        y = static_cast<int32_t>(std::lround(out[1]));
    }
    // Compares the 3 × 3 block around the projected point with the background 30 pixels above it.
    // Unlike the joint test's helper, it does not check the pane's bounds.
    bool drawn_at(const vec3& p)
    {
        int32_t x, y;
        top_pixel(p, x, y);
        const pixel_buffer pixels = window_pixels(window_->host_window());
        const uint32_t background = pixels.at(x, y - 30) & rgb_mask;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((pixels.at(x + dx, y + dy) & rgb_mask) != background)
                    return true;
        return false;
    }
    // A surface part of lines along x, one per z, each with these x positions.
    part_class* surface(const std::vector<float>& zs, const std::vector<float>& xs)
    {
        // A part_type of 1 makes the part a surface with cross curves. Each child line gets one
        // control point per x, all at its own z.
        part_class* part = add(new part_class(figure_));
        part->part_type = 1;
        for (float z : zs) {
            auto* line = add(new line_class(figure_), part);
            for (float x : xs)
                line->control_points.append(control_point_class({x, 0, z}));
        }
        return part;
    }
    // The element names of the last hit of a figure pick at the point.
    std::vector<int32_t> picked_element(const vec3& p, shape_class*& shape)
    {
        int32_t x, y;
        top_pixel(p, x, y);
        figure_->pick_list.clear();
        figure_->set_pick_window(x, y, 3.0f);
        figure_->draw_wireframes(2);
        figure_->pick_state = pick_state_record{};
        shape = nullptr;
        if (figure_->pick_list.count == 0)
            return {};
        const pick_entry& hit = figure_->pick_list[0];
        shape = hit.shape;
        return std::vector<int32_t>(hit.element.begin(), hit.element.end());
    }
};

TEST_F(part_wireframe_test, cross_curves_join_the_lines_point_by_point_and_pick_by_index)
{
    // Three lines, at z 0, 500 and 1000, each running from x -1000 to 1000. The probes at z 250
    // and 750 fall between lines, so only the cross curves through point 0 (x -1000) and point 1
    // (x 1000) can draw there. Those curves pick as {-1, point index}.
    part_class* part = surface({0, 500, 1000}, {-1000, 1000});
    repaint();
    save("surface_cross_curves");
    EXPECT_TRUE(drawn_at({-1000, 0, 250}));
    EXPECT_TRUE(drawn_at({1000, 0, 750}));
    shape_class* hit = nullptr;
    EXPECT_EQ(picked_element({1000, 0, 750}, hit), (std::vector<int32_t>{-1, 1}));
    EXPECT_EQ(hit, part);
    EXPECT_EQ(picked_element({-1000, 0, 250}, hit), (std::vector<int32_t>{-1, 0}));
    // The lines themselves come with their own names.
    EXPECT_TRUE(picked_element({0, 0, 500}, hit).empty());
    EXPECT_EQ(hit, part->child_at(1));

    // A plain part has no cross curves.
    part->part_type = 0;
    repaint();
    EXPECT_FALSE(drawn_at({-1000, 0, 250}));
}

TEST_F(part_wireframe_test, cross_curves_bow_with_lateral_handles_and_close_with_the_surface)
{
    // With two lines, the lateral out handle on the first line's first point bows the cross curve
    // at x -1000 away from z 500. The cross curve at x 1000 stays straight.
    part_class* part = surface({0, 1000}, {-1000, 1000});
    auto* first = static_cast<line_class*>(part->child_at(0));
    control_point_class& p = first->control_points[0];
    p.set_lateral_kind(handle_kind_independent);
    p.set_lateral_out_handle({-1600, 0, 300});
    repaint();
    save("surface_cross_curve_bowed");
    EXPECT_FALSE(drawn_at({-1000, 0, 500}));
    EXPECT_TRUE(drawn_at({1000, 0, 500}));
    // Simplified display draws straight segments.
    part->switch3 = 1;
    repaint();
    EXPECT_TRUE(drawn_at({-1000, 0, 500}));
    part->switch3 = -1;
    p.set_lateral_kind(handle_kind_none);

    // A third line off to the side: closing runs from it back to the first.
    auto* third = add(new line_class(figure_), part);
    third->control_points.append(control_point_class({-2000, 0, 500}));
    third->control_points.append(control_point_class({2000, 0, 500}));
    repaint();
    EXPECT_FALSE(drawn_at({-1500, 0, 250}));
    part->surface_closed = 1;
    repaint();
    EXPECT_TRUE(drawn_at({-1500, 0, 250}));
}

TEST_F(part_wireframe_test, one_line_or_one_point_per_line_draws_no_cross_curve)
{
    struct row {
        std::vector<float> zs, xs;
        vec3 probe;
    } rows[] = {
        {{0}, {-1000, 1000}, {-1000, 0, 0}},     // one line: nothing beside it
        {{0, 1000}, {-1000}, {-1000, 0, 500}},   // one point per line
    };
    // Even with the surface closed, neither row may produce a hit whose element starts with -1,
    // nor any pick entry naming the part.
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.zs.size() << " lines of " << r.xs.size());
        part_class* part = surface(r.zs, r.xs);
        part->surface_closed = 1;
        shape_class* hit = nullptr;
        const std::vector<int32_t> element = picked_element(r.probe, hit);
        EXPECT_TRUE(element.empty() || element[0] != -1);
        for (int32_t i = 0; i < figure_->pick_list.count; ++i)
            EXPECT_NE(figure_->pick_list[i].shape, part);
        // Unlinks the part so the next row starts with an empty scene.
        part->unlink();  // nothing else holds it: it goes
    }
}

// Set by draw_test_overlay: how many times it ran and the last shape it was given.
int overlay_calls = 0;
shape_class* overlay_shape = nullptr;

// Draws a black line along x from -3000 to 3000 in whatever matrix is current, so it shows at
// (1500, 0, 0) well clear of the sphere.
void draw_test_overlay(shape_class* shape, int32_t)
{
    ++overlay_calls;
    overlay_shape = shape;
    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    glVertex3f(-3000, 0, 0);
    glVertex3f(3000, 0, 0);
    glEnd();
}

TEST_F(part_wireframe_test, shapes_with_attribute_records_ask_the_installed_drawer_in_every_pane)
{
    auto* sphere = add(new sphere_class(figure_));
    sphere->transformation = scaling_matrix({100, 100, 100});
    repaint();
    EXPECT_FALSE(drawn_at({1500, 0, 0}));
    attribute_overlay_drawer.install(draw_test_overlay);
    overlay_calls = 0;
    repaint();
    // Installing the drawer is not enough: a shape without attribute records never calls it.
    EXPECT_EQ(overlay_calls, 0);  // no records, no call
    plugin_attribute_entry entry;
    entry.id = 7;
    sphere->plugin_attributes.append(entry);
    repaint();
    // One record gives four calls, one per pane, each for the sphere.
    EXPECT_EQ(overlay_calls, 4);
    EXPECT_EQ(overlay_shape, sphere);
    EXPECT_TRUE(drawn_at({1500, 0, 0}));
    // A hidden shape no longer asks the drawer.
    sphere->hidden = 1;
    overlay_calls = 0;
    repaint();
    EXPECT_EQ(overlay_calls, 0);
    // Uninstalls the drawer so that later tests see none.
    attribute_overlay_drawer.install(nullptr);
}

// A plug-in component's decoration: a segment along z in the shape's own
// space, moved by the matrix the host hands over; its build number is build.
template <class Kind> class decorating : public Kind {
public:
    // Reports the build number by throwing build as an int32_t.
    void throw_plugin_build_number(void*) override { throw build; }
    // Counts the call and remembers the shape. It then draws the z 200..400 segment under the
    // matrix handed over, inside a push and pop so the current matrix is left as it was.
    void draw_shape_wireframe(shape_class* shape, const mat4& matrix, void*) override
    {
        ++calls;
        decorated = shape;
        glPushMatrix();
        glMultMatrixf(&matrix.m[0][0]);
        glColor3f(0, 0, 0);
        glBegin(GL_LINES);
        glVertex3f(0, 0, 200);
        glVertex3f(0, 0, 400);
        glEnd();
        glPopMatrix();
    }
    int32_t build = 29118;
    int32_t calls = 0;
    shape_class* decorated = nullptr;
};

// An attribute component names itself: its id is not the one it was registered with.
class decorating_attribute : public decorating<attribute_interface> {
public:
    // Always answers 7, the sphere's record id, whatever id the entry was registered with.
    int32_t get_attribute_id(void*) override { return 7; }
};

TEST_F(part_wireframe_test, resident_components_named_by_a_record_decorate_the_shape_in_its_own_space)
{
    // A component decorates only when its id matches the record, or the record's wireframe_id when
    // that is nonzero, and when its build is 29118. Rows where either differs expect no calls.
    struct row {
        const char* name;
        plugin_list_kind kind;
        int32_t registered_id;
        int32_t build;
        bool drawn;
        int32_t wireframe_id = 0;  // the record's; 0 names none
    } rows[] = {
        {"attribute by its own id", plugin_list_kind::custom_infos, 99, 29118, true},
        {"creator", plugin_list_kind::creators, 7, 29118, true},
        {"modifier", plugin_list_kind::modifiers, 7, 29118, true},
        {"creator of another record", plugin_list_kind::creators, 8, 29118, false},
        {"creator built for 29117", plugin_list_kind::creators, 7, 29117, false},
        {"creator the record names to draw it", plugin_list_kind::creators, 9, 29118, true, 9},
        {"creator of the data when the record names another", plugin_list_kind::creators, 7, 29118, false, 9},
    };
    // A sphere of a part moved by 600 along x, carrying record 7.
    part_class* part = add(new part_class(figure_));
    // The part moves its children 600 along x. The segment's midpoint at z 300 therefore shows at
    // (600, 0, 300) when the matrix carries that move exactly once.
    part->transformation = mat4(vec3(600, 0, 0));
    auto* sphere = add(new sphere_class(figure_), part);
    plugin_attribute_entry record;
    record.id = 7;
    sphere->plugin_attributes.append(record);
    // Installs the plugin host seams once, before the rows, so that the registered components can
    // be reached.
    install_plugin_host_seams();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row sets the record's wireframe_id afresh, so a value set by an earlier row does
        // not carry over.
        sphere->plugin_attributes[0].wireframe_id = r.wireframe_id;
        // Empties the plugin lists, so each row has only its own component registered.
        clear_plugin_lists();
        plugin_interface* component;
        int32_t* calls;
        if (r.kind == plugin_list_kind::custom_infos) {
            auto* attribute = new decorating_attribute;
            attribute->build = r.build;
            calls = &attribute->calls;
            component = attribute;
        } else if (r.kind == plugin_list_kind::creators) {
            auto* creator = new decorating<creator_interface>;
            creator->build = r.build;
            calls = &creator->calls;
            component = creator;
        } else {
            auto* modifier = new decorating<modifier_interface>;
            modifier->build = r.build;
            calls = &modifier->calls;
            component = modifier;
        }
        // The registered id is set on the entry that registration returns.
        register_plugin_entry(r.kind, "decoration", component).id = r.registered_id;
        repaint();
        // Four calls, one per pane, when the row expects a decoration; none otherwise.
        EXPECT_EQ(*calls, r.drawn ? 4 : 0);
        EXPECT_EQ(drawn_at({600, 0, 300}), r.drawn);
        // Handed the shape's world matrix, it would draw twice as far out.
        EXPECT_FALSE(drawn_at({1200, 0, 300}));
        clear_plugin_lists();  // the entry held the only reference
    }
    // Clears the attribute overlay drawer so later tests start without one.
    attribute_overlay_drawer.install(nullptr);
}

}  // namespace
