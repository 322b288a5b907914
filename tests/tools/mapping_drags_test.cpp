// Drags on the texture-mapping gizmo in the real modelling window, pressed
// and moved as a user does with the selection tool in texture-mapping mode:
// the origin moves the layer, an axis handle turns and sizes it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compat/keyboard.h"
#include "foundation/matrix_builders.h"
#include "scene/mapping_class.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/undo_manager_class.h"
#include "tools/mapping_drags.h"
#include "tools/normal_click_handler_class.h"
#include "scene/quickrendering_object_class.h"
#include "support/modified_document.h"
#include "pane_drag_fixture.h"

namespace {

constexpr int32_t top = 1;

void expect_near(const vec3& a, const vec3& b, float tolerance = 1e-2f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Checks all sixteen elements, and each failure names its row and column.
void expect_near(const mat4& a, const mat4& b, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "element " << r << ", " << c;
}

// Where an axis handle of the layer lies in its shape's texture space.
vec3 handle_of(const mapping_class& layer, const vec3& direction)
{
    // The handle lies 200 × mapping_size × mapping_scale along direction in the layer's own frame,
    // and the inverse of layer.matrix brings it back into the shape's texture space. With the
    // fixture's size 1 and scale 2 that is 400 units, 40 pixels at 10 mm a pixel.
    return transform_point(direction * (200.0f * layer.mapping_size * layer.mapping_scale),
                           layer.matrix.inverse());
}

class mapping_drags_test : public pane_drag_fixture {
protected:
    void SetUp() override
    {
        pane_drag_fixture::SetUp();
        figure_->settings.units[0].unit = 0;
        figure_->settings.units[0].scale1000 = 10000;  // mm, 10 mm a pixel
        // Redraws and lets the loop settle so the panes use the new scale before any pixel is
        // converted.
        window_->redraw();
        run_until_idle();
    }
    void TearDown() override
    {
        // Releases Shift here so a case that fails mid-drag cannot leave the key held for the next
        // test.
        set_key_down(VK_SHIFT, false);
        pane_drag_fixture::TearDown();
    }
    void install_tool() override
    {
        tool_ = new normal_click_handler_class(figure_);
        // In mapping mode a press on the gizmo starts a mapping drag instead of selecting shapes.
        tool_->mapping_mode = true;
    }
    // A selected sphere (in part, when given) with a Check layer of handles
    // 400 mm from its origin, which lies on a pixel of the top pane.
    mapping_class& mapped_sphere(part_class* part = nullptr)
    {
        sphere_ = add(new sphere_class(figure_), part);
        sphere_->transformation = scaling_matrix({150, 150, 150});
        // layers.at(0) below relies on a fresh texture having a first layer; at() throws if it
        // does not.
        sphere_->surface.assign(new texture_class);
        select(sphere_);
        mapping_class& layer = *sphere_->surface->layers.at(0);
        layer.pattern_kind = pattern_kind_check;
        layer.projections[pattern_kind_check] = mapping_projection_sphere;
        layer.mapping_size = 1.0f;
        layer.mapping_scale = 2.0f;
        // Puts the layer's origin exactly on a pixel's world point, so that pixel_of(origin) and
        // world_at round-trip without a fractional offset that would make a press miss the handle.
        const point p = pixel_of(vec3(0, 0, 0));
        vec3 on_pixel(0, 0, 0);
        ortho_pane_to_world(*figure_, top, static_cast<float>(p.x), static_cast<float>(p.y), on_pixel);
        layer.move_to(on_pixel);
        // The gizmo must be drawn at its new place before any press, or picking would use the old
        // one.
        window_->redraw();
        run_until_idle();
        return layer;
    }
    point pixel_of(const vec3& world)
    {
        float out[2];
        world_to_top_pixel(*figure_, world, false, out);
        // Rounds to the nearest pixel, since presses can only land on whole pixels.
        return point{static_cast<int32_t>(std::lround(out[0])), static_cast<int32_t>(std::lround(out[1]))};
    }
    // The world point under a pixel of the top pane, at depth 0.
    vec3 world_at(point p)
    {
        vec3 out(0, 0, 0);
        ortho_pane_to_world(*figure_, top, static_cast<float>(p.x), static_cast<float>(p.y), out);
        return out;
    }
    point offset(point p, int32_t dx, int32_t dy) { return point{p.x + dx, p.y + dy}; }

    normal_click_handler_class* tool_ = nullptr;
    sphere_class* sphere_ = nullptr;
    // Records whether the figure marked its document changed; the first test points the figure at
    // it.
    modified_document document_;
};

TEST_F(mapping_drags_test, dragging_the_origin_moves_the_layer_only_and_hides_the_cursor_meanwhile)
{
    mapping_class& layer = mapped_sphere();
    const mat4 before = layer.matrix;
    const int32_t steps = figure_->undo_manager.step_count();
    figure_->document = &document_;
    // Gives the sphere a quick rendering so the test can see that the drag drops it.
    sphere_->quickrendering_object.owned_pointer_reset(new quickrendering_object_class(sphere_));
    const point from = pixel_of(layer.origin());
    const point to = offset(from, 30, -20);

    press(from);
    ASSERT_NE(dynamic_cast<mapping_point_dragging_class*>(active_tracker_holder::get()), nullptr);
    // The cursor jumps to the origin as soon as the press grabs it.
    expect_near(figure_->cursor.position, layer.origin());
    move(to);
    EXPECT_EQ(figure_->cursor.drawer.enabled, 0);
    release(to);

    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(figure_->cursor.drawer.enabled, 1);
    expect_near(layer.origin(), world_at(to));
    // The translation sits in row 3 of these matrices. Zeroing its first three entries on both
    // copies leaves only the turn and size, which the origin drag must not change.
    mat4 turned_part = layer.matrix, turned_before = before;
    for (int c = 0; c < 3; ++c)
        turned_part.m[3][c] = turned_before.m[3][c] = 0.0f;
    expect_near(turned_part, turned_before);
    EXPECT_FLOAT_EQ(layer.mapping_size, 1.0f);
    EXPECT_FLOAT_EQ(layer.mapping_scale, 2.0f);
    // Not undoable, yet the document has changed.
    EXPECT_EQ(figure_->undo_manager.step_count(), steps);
    EXPECT_TRUE(document_.modified);
    // Its quick rendering was baked with the old placement.
    EXPECT_EQ(sphere_->quickrendering_object.get(), nullptr);
}

TEST_F(mapping_drags_test, a_handle_sizes_by_its_distance_and_turns_onto_the_pointer_unless_shift_is_held)
{
    // The handle starts 40 pixels from the origin. Moving it 40 pixels outward puts it 80 pixels
    // away and doubles scale from 2 to 4. Moving it 40 pixels sideways puts it 40√2 pixels away at
    // 45°, so scale becomes 2√2. Moving it 80 pixels back lands it 40 pixels past the origin, a
    // half turn at the same scale.
    const struct {
        const char* name;
        bool shift;
        int32_t dx, dy;  // pixels from the +x handle, 10 mm each
        float scale;
        bool turns;
    } cases[] = {
        {"straight outward to twice the distance", false, 40, 0, 4.0f, false},
        {"straight outward with Shift", true, 40, 0, 4.0f, false},
        {"sideways with Shift only sizes", true, 0, -40, 2.0f * std::sqrt(2.0f), false},
        {"sideways turns by 45 degrees", false, 0, -40, 2.0f * std::sqrt(2.0f), true},
        {"back over the origin turns half round", false, -80, 0, 2.0f, true},
    };
    mapping_class& layer = mapped_sphere();
    const mat4 start = layer.matrix;
    const vec3 origin = layer.origin();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case drags from the same start, so the previous case's turn and scale are undone
        // and redrawn first.
        layer.matrix = start;
        layer.mapping_scale = 2.0f;
        window_->redraw();
        run_until_idle();
        const point from = pixel_of(handle_of(layer, vec3(1, 0, 0)));
        const point to = offset(from, c.dx, c.dy);
        press(from);
        ASSERT_NE(dynamic_cast<mapping_handle_dragging_class*>(active_tracker_holder::get()), nullptr);
        // Shift is set after the press, so the move is what reads it.
        set_key_down(VK_SHIFT, c.shift);
        move(to);
        EXPECT_EQ(figure_->cursor.drawer.enabled, 0);
        if (c.turns && c.dy != 0)
            save("mapping-handle-mid-drag");
        release(to);
        set_key_down(VK_SHIFT, false);

        EXPECT_NEAR(layer.mapping_scale, c.scale, 1e-4f);
        EXPECT_FLOAT_EQ(layer.mapping_size, 1.0f);
        expect_near(layer.origin(), origin);
        // A turning drag must leave the handle under the pointer; a drag that only sizes must
        // leave the matrix untouched, since only mapping_scale changes.
        if (c.turns)
            expect_near(handle_of(layer, vec3(1, 0, 0)), world_at(to));
        else
            expect_near(layer.matrix, start);
    }
}

TEST_F(mapping_drags_test, a_layer_of_size_0_keeps_its_size_when_a_handle_is_dragged)
{
    mapping_class& layer = mapped_sphere();
    // A scale of 0 puts the handle at distance 0, where sizing by distance ratio has nothing to
    // divide by.
    layer.mapping_scale = 0.0f;
    const vec3 origin = layer.origin();
    // Every handle sits on the origin now; a press there starts the origin's
    // drag, so the handle's drag is driven as its tracker would.
    mapping_handle_dragging_class drag(window_, sphere_, 6, pixel_of(origin), 0, top, vec3(0, 0, 0), nullptr);
    ASSERT_TRUE(drag.begin());
    expect_near(drag.start_point, origin);
    // Drives update the way the tracker does, with current_point set before the call and
    // moved_flag after it. It tries one point along x and one along z.
    for (const vec3& p : {origin + vec3(100, 0, 0), origin + vec3(0, 0, 250)}) {
        drag.current_point = p;
        drag.update(p, 0, 0);
        drag.moved_flag = 1;
        // The scale must stay exactly 0 and the matrix defined, so no division by the zero
        // distance leaks into either.
        EXPECT_EQ(layer.mapping_scale, 0.0f);
        EXPECT_TRUE(mat4_is_defined(layer.matrix));
        expect_near(layer.origin(), origin);
    }
    drag.end();
}

TEST_F(mapping_drags_test, a_layer_that_ignores_its_shapes_place_is_shown_and_dragged_where_it_applies)
{
    auto* part = add(new part_class(figure_));
    part->transformation = translation_matrix(vec3(600, 0, 0));
    mapping_class& layer = mapped_sphere(part);
    // Clears only the surface_texture_transformation bit and keeps the rest of the switches byte.
    sphere_->surface->switches &= static_cast<uint8_t>(~surface_texture_transformation);
    window_->redraw();
    run_until_idle();
    // The layer works in world space: its origin is where the gizmo's is.
    const point from = pixel_of(layer.origin());
    // Exactly one handle lies under the origin's pixel, and it is handle 0, the origin, even
    // though the shape's part is moved 600 mm.
    ASSERT_EQ(figure_->pick_gizmo_handle(top, from.x, from.y, 5).count, 1);
    EXPECT_EQ(figure_->pick_gizmo_handle(top, from.x, from.y, 5)[0], 0);
    const point to = offset(from, -25, 15);
    press(from);
    move(to);
    release(to);
    expect_near(layer.origin(), world_at(to));
    // After the drag the origin handle is picked under the new pixel, so the gizmo is drawn where
    // the layer now applies.
    EXPECT_EQ(figure_->pick_gizmo_handle(top, to.x, to.y, 5)[0], 0);
}

}  // namespace
