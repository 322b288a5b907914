// Shapes of every kind in the modelling window, as a person sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "geometry/shape_conversions.h"
#include "platform/cursors.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/tool_mode_notice.h"
#include "views/figure_window_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Masks off the top byte so only the RGB part of a pixel is compared.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// count_colour snapshots the whole host window and counts the pixels of exactly one RGB value.
// Counts, not positions, are what the test checks.
class figure_window_shapes_test : public figure_window_fixture {
protected:
    // Pixels of exactly this colour anywhere in the window.
    int count_colour(uint32_t colour)
    {
        const pixel_buffer p = window_pixels(window_->host_window());
        int n = 0;
        for (uint32_t v : p.pixels())
            n += (v & rgb_mask) == colour;
        return n;
    }
};

// Creates a modification of the given kind and hands it to the shape's sweep through assign. It
// returns the modification so the caller can fill in its blocks.
shape_modification_class* sweep_of(shape_class* shape, int32_t kind)
{
    auto* sweep = new shape_modification_class;
    sweep->kind = kind;
    shape->sweep.assign(sweep);
    return sweep;
}

TEST_F(figure_window_shapes_test, every_kind_draws_and_the_selection_shows_its_handles)
{
    auto* sphere = add(new sphere_class(figure_));
    // The sphere is scaled to 600 and moved to x = -1500, so it does not overlap the shapes to its
    // right.
    sphere->transformation = scaling_matrix({600, 600, 600}) * translation_matrix({-1500, 0, 0});

    // An open arc and a pie.
    auto* arc = add(new disk_class(figure_));
    arc->transformation = scaling_matrix({500, 500, 500}) * translation_matrix({0, 0, -1200});
    // The arc is left open and runs from 0 to 3. The pie is closed and runs from 0.5 to 5.
    arc->closed = 0;
    arc->from = 0.0f;
    arc->to = 3.0f;
    auto* pie = add(new disk_class(figure_));
    pie->transformation = scaling_matrix({400, 400, 400}) * translation_matrix({1300, 0, -1200});
    pie->from = 0.5f;
    pie->to = 5.0f;

    // A closed line, an extruded one and a revolved one.
    auto* closed = add(new line_class(figure_));
    append_unit_circle(closed->control_points);
    // The anchor and both handle points are scaled and moved together, so the circle keeps its
    // shape at radius 400 around z = 1200.
    for (control_point_class& p : closed->control_points) {
        p.anchor_point = p.anchor_point * 400.0f + vec3(0, 0, 1200);
        p.in_handle_point = p.in_handle_point * 400.0f + vec3(0, 0, 1200);
        p.out_handle_point = p.out_handle_point * 400.0f + vec3(0, 0, 1200);
    }
    auto* extruded = add(new line_class(figure_));
    extruded->append_control_point({800, 0, 800});
    extruded->append_control_point({1200, 300, 800});
    extruded->append_control_point({1600, 0, 800});
    // Kind 1 is used for the extruded line, with shape_block[2] set to 600.
    shape_modification_class* extrusion = sweep_of(extruded, 1);
    extrusion->shape_block[2] = 600.0f;
    auto* revolved = add(new line_class(figure_));
    revolved->append_control_point({-1500, -400, 1300});
    revolved->append_control_point({-1200, 0, 1300});
    revolved->append_control_point({-1500, 400, 1300});
    shape_modification_class* revolve = sweep_of(revolved, 2);
    revolve->start_angle = 0.0f;
    revolve->end_angle = 2.0f * pi_float;
    // The revolve frame: its z axis along world -y through (-1800, 0, 1300).
    const mat4 frame = mat4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1) * translation_matrix({-1800, 0, 1300});
    // The frame is copied element by element into shape_block, and its inverse goes into
    // inverse_block, so the two blocks match.
    for (int i = 0; i < 16; ++i)
        revolve->shape_block[i] = frame.element(i);
    revolve->inverse_block = frame.inverse();

    // A mesh with its edges shown: a small grid of quads.
    polygon_mesh_data data;
    // Sixteen vertices are laid out four by four, 150 apart in x and z at y = -800. Vertex j * 4 +
    // i sits at column i, row j.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            data.add_vertex(mesh_vertex(vec3(1000.0f + 150.0f * i, -800.0f, -300.0f + 150.0f * j), 1.0f));
    // Each quad takes its corners in a loop. For i = 0 and j = 0 they are 0, 1, 5 and 4, which
    // gives nine quads.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            polygon_mesh_face face;
            for (int v : {j * 4 + i, j * 4 + i + 1, j * 4 + i + 5, j * 4 + i + 4})
                face.vertex_number.push_back(v);
            data.add_face(face);
        }
    // Edges are rebuilt from the faces before they are shown.
    data.rebuild_edges();
    data.show_edges = true;
    add(new polygon_mesh_class(figure_, data));

    auto* light = add(new light_class(figure_));
    light->position = {0, 1200, 0};

    // This click handler shows the selection's handles, so they appear in the drawn window.
    figure_->current_click_handler.owned_pointer_reset(new handle_showing_tool(figure_));
    figure_->selection.append(sphere);
    window_->redraw();
    run_until_idle();
    save("figure_window_shapes");
    // The selected sphere in "MODIFY Wireframe" black with its handles in
    // "Inactive Control Points"; everything else in the inactive grey.
    EXPECT_GT(count_colour(0x000000u), 0);
    EXPECT_GT(count_colour(0xFF4040u), 0);
    EXPECT_GT(count_colour(0xD9D9D9u), 1000);
}

}  // namespace
