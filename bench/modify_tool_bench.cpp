// The modify tool and its neighbours at 1600 x 1000, headless: a press of the
// modify tool with 1,000 selected spheres (on a sphere's handle and in empty
// space); the scissors' search across a closed line of 1,000 points (64,000
// pieces) and across the edges of a 200,000-triangle mesh; Iron and Smooth of
// a 100,000-point line with the undo record; one step of a spotlight, a point
// light and a joint drag (overlay and present); undo and redo of a key-frame
// deletion in a tree of 10,000 parts.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/bench_figure.h"
#include "bench/support/bench_yardstick.h"
#include "compat/input_focus.h"
#include "foundation/matrix_builders.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/keyframe_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/line_class.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/scissors.h"
#include "scene/shape_specifier.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "tools/light_joint_drags.h"
#include "tools/modifier_class.h"

namespace {

struct shown_figure : bench_figure {
    explicit shown_figure(bool empty_selection = true)
    {
        SetDoubleClickTime(2);
        // A new figure selects its root part.
        if (empty_selection)
            figure->selection.clear();
        show();
    }
    template <typename Shape> Shape* add(Shape* shape, bool selected = true)
    {
        figure->root_part->insert_child(shape, -1);
        if (selected)
            figure->selection.append(shape);
        return shape;
    }
    // Steps a drag begun at the middle of the front pane.
    void run_drag(benchmark::State& state, dragging_tracker_class* drag)
    {
        drag->hold_ms = 0;
        if (!drag->begin()) {
            state.SkipWithError("the drag did not begin");
            delete drag;
            return;
        }
        active_tracker_holder::set(drag);
        drag_steps(state, drag, pane_middle(2));
    }
};

// ---- The press

// 1,000 spheres on the ground, 40 to a row, in view of the top pane.
void add_spheres(shown_figure& shown)
{
    for (int32_t i = 0; i < 1000; ++i) {
        auto* sphere = new sphere_class(shown.figure);
        sphere->transformation = scaling_matrix({50, 50, 50}) *
                                 translation_matrix({static_cast<float>(i % 40) * 120.0f - 2400.0f, 0,
                                                     static_cast<float>(i / 40) * 120.0f - 1500.0f});
        shown.add(sphere);
    }
}

// Each press is released at once, so that the next one starts afresh.
void press_and_release(shown_figure& shown, modifier_class& tool, point at)
{
    const vec3 where(0, 0, 0);
    tool.mouse_down(0, where, 1, at.x, at.y, 0, 0, nullptr);
    active_tracker_holder::set(nullptr);
}

void modify_press_on_a_sphere_handle_1000_selected(benchmark::State& state)
{
    shown_figure shown;
    add_spheres(shown);
    auto* tool = new modifier_class(shown.figure);
    // The handle of the first sphere's axis 5, where the top pane shows it.
    vec3 handle;
    shown.figure->selection[0]->point_by_type(handle, 0, 5);
    float pixel[2];
    world_to_top_pixel(*shown.figure, handle, false, pixel);
    const point at{static_cast<int32_t>(std::lround(pixel[0])), static_cast<int32_t>(std::lround(pixel[1]))};
    if (shown.figure->pick_handle(1, at.x, at.y, 5).axis_code() == 0) {
        state.SkipWithError("no sphere handle under the press");
        return;
    }
    for (auto _ : state)
        press_and_release(shown, *tool, at);
}
BENCHMARK(modify_press_on_a_sphere_handle_1000_selected)->Unit(benchmark::kMillisecond);

void modify_press_in_empty_space_1000_selected(benchmark::State& state)
{
    shown_figure shown;
    add_spheres(shown);
    auto* tool = new modifier_class(shown.figure);
    // The top pane's corner, away from every sphere: the pick grows to its
    // largest window, then the rubber band starts.
    const rectangle top = shown.figure->pane_rect(1);
    const point at{top.left + 4, top.top + 4};
    if (shown.figure->pick_handle(1, at.x, at.y, 5).element_index() >= 0) {
        state.SkipWithError("a handle under the empty press");
        return;
    }
    software_picking = state.range(0) != 0;
    for (auto _ : state)
        press_and_release(shown, *tool, at);
    software_picking = true;
}
// Argument 0: the picks in OpenGL's selection mode; 1: clipped on the CPU.
BENCHMARK(modify_press_in_empty_space_1000_selected)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// ---- The scissors' search

// A closed zigzag of 1,000 points with linked handles; the cutting line runs
// along it, through every segment.
void find_cut_across_a_line_of_1000_points(benchmark::State& state)
{
    shown_figure shown;
    auto* line = shown.add(new line_class(shown.figure));
    for (int32_t k = 0; k < 1000; ++k) {
        control_point_class p(
            vec3(static_cast<float>(k) * 4.0f - 2000.0f, static_cast<float>(k % 2) * 40.0f, 0));
        p.handle_kind = handle_kind_linked;
        p.in_handle_point = p.anchor_point - vec3(1, 0, 0);
        p.out_handle_point = p.anchor_point + vec3(1, 0, 0);
        line->control_points.append(p);
    }
    line->control_points.set_closed(true);
    const vec3 start(-2100, 20, 0), end(2100, 20, 0);
    for (auto _ : state) {
        int32_t index = -1;
        float t = 0.0f;
        benchmark::DoNotOptimize(find_cut(*shown.figure, 2, start, end, line, index, t));
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(find_cut_across_a_line_of_1000_points)->Unit(benchmark::kMillisecond);

// A wavy sheet of 317 x 316 cells, two triangles each: 200,344 triangles.
polygon_mesh_data triangle_sheet()
{
    constexpr int32_t columns = 317, rows = 316;
    polygon_mesh_data mesh;
    for (int32_t r = 0; r <= rows; ++r)
        for (int32_t c = 0; c <= columns; ++c) {
            const float x = static_cast<float>(c) * 10.0f - 1585.0f,
                        y = static_cast<float>(r) * 10.0f - 1580.0f;
            mesh.add_vertex(mesh_vertex(vec3(x, y, 20.0f * std::sin(x * 0.01f) * std::cos(y * 0.01f)), 1.0f));
        }
    const auto at = [](int32_t r, int32_t c) { return r * (columns + 1) + c; };
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            polygon_mesh_face lower, upper;
            lower.vertex_number.push_back(at(r, c));
            lower.vertex_number.push_back(at(r, c + 1));
            lower.vertex_number.push_back(at(r + 1, c + 1));
            upper.vertex_number.push_back(at(r, c));
            upper.vertex_number.push_back(at(r + 1, c + 1));
            upper.vertex_number.push_back(at(r + 1, c));
            mesh.add_face(lower);
            mesh.add_face(upper);
        }
    mesh.rebuild_edges();
    return mesh;
}

void find_cut_across_a_200000_triangle_mesh(benchmark::State& state)
{
    shown_figure shown;
    auto* mesh = shown.add(new polygon_mesh_class(shown.figure, triangle_sheet()));
    state.counters["triangles"] = static_cast<double>(mesh->mesh.faces.count);
    state.counters["edges"] = static_cast<double>(mesh->mesh.edges.count);
    // Diagonally across the whole sheet.
    const vec3 start(-1700, -1700, 0), end(1700, 1600, 0);
    for (auto _ : state) {
        int32_t index = -1;
        float t = 0.0f;
        benchmark::DoNotOptimize(find_cut(*shown.figure, 2, start, end, mesh, index, t));
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(find_cut_across_a_200000_triangle_mesh)->Unit(benchmark::kMillisecond);

// ---- Iron and Smooth

// A selected line of 100,000 points, all selected, with the modify tool current.
void point_edit_of_100000_points(benchmark::State& state, bool iron)
{
    shown_figure shown;
    auto* line = shown.add(new line_class(shown.figure));
    // Grown by 50 at a time: by one, making the line would take minutes.
    line->control_points.set_grows_in_bulk(true);
    for (int32_t k = 0; k < 100000; ++k) {
        control_point_class p(vec3(static_cast<float>(k % 1000) * 5.0f, static_cast<float>(k / 1000) * 20.0f,
                                   static_cast<float>(k % 7) * 3.0f));
        p.selected = 1;
        line->control_points.append(p);
    }
    auto* tool = new modifier_class(shown.figure);
    for (auto _ : state) {
        if (iron)
            tool->iron(nullptr);
        else
            tool->smooth(nullptr, true, 0);
    }
}

void iron_of_100000_points_with_record(benchmark::State& state)
{
    point_edit_of_100000_points(state, true);
}
BENCHMARK(iron_of_100000_points_with_record)->Unit(benchmark::kMillisecond);

void smooth_of_100000_points_with_record(benchmark::State& state)
{
    point_edit_of_100000_points(state, false);
}
BENCHMARK(smooth_of_100000_points_with_record)->Unit(benchmark::kMillisecond);

// ---- Light and joint drags

void spotlight_drag_step(benchmark::State& state)
{
    shown_figure shown;
    const point at = shown.pane_middle(2);
    shown.run_drag(state, new spotlight_dragging_class(shown.window, at, 0, 2, vec3(0, 0, 0), nullptr));
}
BENCHMARK(spotlight_drag_step)->Unit(benchmark::kMillisecond);

void point_light_drag_step(benchmark::State& state)
{
    shown_figure shown;
    const point at = shown.pane_middle(2);
    shown.run_drag(state, new point_light_dragging_class(shown.window, at, 0, 2, vec3(0, 0, 0), nullptr));
}
BENCHMARK(point_light_drag_step)->Unit(benchmark::kMillisecond);

void joint_drag_step(benchmark::State& state)
{
    shown_figure shown;
    const point at = shown.pane_middle(2);
    shown.run_drag(state, new joint_dragging_class(shown.window, joint_handed_rotator, at, 0, 2,
                                                   vec3(0, 0, 0), nullptr));
}
BENCHMARK(joint_drag_step)->Unit(benchmark::kMillisecond);

// ---- Key frames

// 100 parts under the root with 99 parts each, every one a rotator keyed at
// five key frames; the middle key frame is deleted. One iteration is an undo
// and a redo.
void undo_redo_of_a_keyframe_deletion_10000_parts(benchmark::State& state)
{
    shown_figure shown;
    figure_class* figure = shown.figure;
    constexpr int32_t keys = 5;
    for (int32_t k = 0; k < keys; ++k)
        figure->keyframes.append(new keyframe_class(10.0 * k, figure->root_part.get()));
    const auto keyed = [figure](part_class* part, int32_t i) {
        part->joint.set_type(false, joint_rotator);
        for (int32_t k = 0; k < keys; ++k) {
            motion_point_class point;
            point.keyframe = figure->keyframes.keyframes[k];
            const float phase = 0.37f * static_cast<float>(i + k);
            point.value.rotation = quaternion(std::cos(phase), 0, std::sin(phase), 0);
            part->joint.motion.append_point(point);
        }
        return part;
    };
    int32_t made = 0;
    for (int32_t i = 0; i < 100; ++i) {
        part_class* group = keyed(new part_class(figure), made++);
        figure->root_part->insert_child(group, -1);
        for (int32_t j = 0; j < 99; ++j)
            group->insert_child(keyed(new part_class(figure), made++), -1);
    }
    state.counters["parts"] = made;
    figure->keyframes.select_all(false);
    figure->keyframes.keyframes[keys / 2]->selected = 1;
    figure->undo_manager.start_new_step(true);
    figure->keyframes.delete_selected();
    if (figure->keyframes.count() != keys - 1) {
        state.SkipWithError("the key frame was not deleted");
        return;
    }
    for (auto _ : state) {
        figure->undo_manager.undo();
        figure->undo_manager.redo();
    }
    if (figure->keyframes.count() != keys - 1)
        state.SkipWithError("undo and redo did not come back to the deletion");
}
BENCHMARK(undo_redo_of_a_keyframe_deletion_10000_parts)->Unit(benchmark::kMillisecond);

BENCHMARK(yardstick_million_transforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
