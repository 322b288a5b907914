// Editing at the edges of the modelling tools, at 1600 x 1000, headless: one
// step of a mapping-handle drag among 1,000 spheres, the four panes repainted.
// Conversions: a part of 10,000 closed squares (40,000 corners, welded to
// 10,201) into one polygon mesh; a surface part of 100 lines of 100 points
// into a mesh of 99 x 99 divisions through Convert, and its undo and redo.
// Memory > Apply onto a line of 10,000 points, and a round edge on a surface
// of three such lines (each with its undo record).

#include <benchmark/benchmark.h>

#include "bench/support/bench_figure.h"
#include "compat/input_focus.h"
#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/install_model_seams.h"
#include "tools/bevel_edge_command.h"
#include "tools/mapping_drags.h"
#include "tools/normal_click_handler_class.h"
#include "tools/shape_conversion_commands.h"
#include "tools/tool_commands.h"

namespace {

// Times edits outside the main shape tools, each on a figure built before its loop. The mapping
// drag shows a bench_figure and hands a handle-drag tracker to the shared drag_steps helper. The
// conversion benchmarks share conversion_scene, which adopts the main thread and installs the
// model seams before making a figure and a click handler. In the conversion and round-edge loops,
// work bracketed by PauseTiming puts the figure back, either by unlinking the converted part or
// through the figure's undo manager. This way each timed step starts from the same scene.
void mapping_drag_step(benchmark::State& state)
{
    bench_figure shown;
    SetDoubleClickTime(2);
    auto* tool = new normal_click_handler_class(shown.figure);
    tool->mapping_mode = true;
    sphere_class* first = nullptr;
    for (int32_t i = 0; i < 1000; ++i) {
        auto* sphere = new sphere_class(shown.figure);
        // Sphere centres form a 100 x 10 grid, 10 units apart: sphere 123 sits at (230, 10, 0).
        sphere->set_sphere_geometry(vec3(float(i % 100) * 10, float(i / 100) * 10, 0), 4);
        shown.figure->root_part->insert_child(sphere, -1);
        if (!first)
            first = sphere;
    }
    // Only the first sphere gets a texture, a check pattern under spherical projection, and it is
    // also the only selected shape.
    first->surface.assign(new texture_class);
    mapping_class& layer = *first->surface->layers.at(0);
    layer.pattern_kind = pattern_kind_check;
    layer.projections[pattern_kind_check] = mapping_projection_sphere;
    shown.figure->selection.append(first);
    shown.show();
    const point middle = shown.pane_middle(2);
    auto* drag = new mapping_handle_dragging_class(shown.window, first, 6, middle, 0, 2, vec3(0, 0, 0), nullptr);
    drag->hold_ms = 0;
    // The drag becomes the active tracker before drag_steps moves it.
    active_tracker_holder::set(drag);
    bench_figure::drag_steps(state, drag, middle, true);
}
BENCHMARK(mapping_drag_step)->Unit(benchmark::kMillisecond);

struct conversion_scene {
    conversion_scene()
    {
        adopt_main_thread();
        install_model_seams();
        figure = new figure_class;
        tool = new normal_click_handler_class(figure);
    }
    ~conversion_scene() { delete figure; }
    part_class* root() const { return figure->root_part.get(); }

    line_class* add_line(part_class* part, std::initializer_list<vec3> corners, bool closed) const
    {
        auto* line = new line_class(figure);
        for (const vec3& corner : corners)
            line->control_points.append(control_point_class(corner));
        line->control_points.set_closed(closed);
        part->insert_child(line, -1);
        return line;
    }
    // 100 x 100 unit squares side by side.
    part_class* add_square_grid() const
    {
        auto* part = new part_class(figure);
        root()->insert_child(part, -1);
        for (int32_t j = 0; j < 100; ++j)
            for (int32_t i = 0; i < 100; ++i) {
                const float x = static_cast<float>(i), y = static_cast<float>(j);
                // Neighbouring squares share corners, so the 40,000 corners fall on a 101 x 101
                // lattice, which is 10,201 distinct points.
                add_line(part, {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}}, true);
            }
        return part;
    }
    part_class* add_surface() const
    {
        auto* part = new part_class(figure);
        part->part_type = 1;
        root()->insert_child(part, -1);
        for (int32_t j = 0; j < 100; ++j) {
            auto* line = new line_class(figure);
            for (int32_t i = 0; i < 100; ++i)
                line->control_points.append(control_point_class(
                    vec3(static_cast<float>(i), static_cast<float>(j), static_cast<float>((i * j) % 7) * 0.1f)));
            part->insert_child(line, -1);
        }
        figure->selection.assign_single(part);
        return part;
    }
    void convert_surface() const
    {
        // This is one division per gap between 100 points, in each direction.
        int32_t divisions[2] = {99, 99};
        tool->convert(nullptr, false, divisions);
    }

    figure_class* figure;
    normal_click_handler_class* tool;
};

void part_to_polygon_mesh(benchmark::State& state)
{
    conversion_scene scene;
    for (auto _ : state) {
        // Building the grid is untimed, so each timed span covers only the conversion.
        state.PauseTiming();
        part_class* part = scene.add_square_grid();
        state.ResumeTiming();
        convert_part_to_polygon_mesh(nullptr, part);
        state.PauseTiming();
        // The root's first child is removed untimed before the next grid is added.
        scene.root()->child_at(0)->unlink();
        state.ResumeTiming();
    }
    state.SetLabel("10,000 squares, 40,000 corners welded");
}
BENCHMARK(part_to_polygon_mesh)->Unit(benchmark::kMillisecond);

void surface_part_conversion(benchmark::State& state)
{
    conversion_scene scene;
    scene.add_surface();
    for (auto _ : state) {
        scene.convert_surface();
        state.PauseTiming();
        // The untimed undo returns the surface to its unconverted form before the next convert.
        scene.figure->undo_manager.undo();
        state.ResumeTiming();
    }
    state.SetLabel("100 x 100 points, divisions 99 x 99, recorded");
}
BENCHMARK(surface_part_conversion)->Unit(benchmark::kMillisecond);

void surface_part_conversion_undo(benchmark::State& state)
{
    conversion_scene scene;
    scene.add_surface();
    scene.convert_surface();
    for (auto _ : state) {
        // Here the undo is timed, and the untimed redo reapplies the conversion so that there is
        // something to undo next time.
        scene.figure->undo_manager.undo();
        state.PauseTiming();
        scene.figure->undo_manager.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(surface_part_conversion_undo)->Unit(benchmark::kMillisecond);

void surface_part_conversion_redo(benchmark::State& state)
{
    conversion_scene scene;
    scene.add_surface();
    scene.convert_surface();
    for (auto _ : state) {
        state.PauseTiming();
        // This is the mirror of the undo benchmark: the undo is untimed and only the redo is
        // measured.
        scene.figure->undo_manager.undo();
        state.ResumeTiming();
        scene.figure->undo_manager.redo();
    }
}
BENCHMARK(surface_part_conversion_redo)->Unit(benchmark::kMillisecond);

constexpr int32_t memory_line_points = 10000;

line_class* add_long_line(figure_class* figure, part_class* parent, const vec3& at)
{
    auto* line = new line_class(figure);
    for (int32_t i = 0; i < memory_line_points; ++i)
        line->control_points.append(control_point_class(at + vec3(static_cast<float>(i), 0, 0)));
    parent->insert_child(line, -1);
    return line;
}

void memory_apply_10000(benchmark::State& state)
{
    bench_figure shown;
    figure_class* figure = shown.figure;
    line_class* source = add_long_line(figure, figure->root_part.get(), vec3(0, 50, 0));
    line_class* target = add_long_line(figure, figure->root_part.get(), vec3(0, 0, 0));
    figure->selection.assign_single(source);
    // Memory is stored from the source line, then the target is selected, so each iteration
    // applies the same stored memory onto the target with no undo in between.
    memory_store(figure, nullptr);
    figure->selection.assign_single(target);
    for (auto _ : state)
        memory_apply(figure, nullptr);
}
BENCHMARK(memory_apply_10000)->Unit(benchmark::kMillisecond);

void round_edge_10000(benchmark::State& state)
{
    bench_figure shown;
    figure_class* figure = shown.figure;
    auto* part = new part_class(figure);
    part->part_type = 1;
    figure->root_part->insert_child(part, -1);
    // The middle line at the origin is the rounded edge, between lines offset 80 along z and 80
    // along y.
    add_long_line(figure, part, vec3(0, 0, 80));
    line_class* corner = add_long_line(figure, part, vec3(0, 0, 0));
    add_long_line(figure, part, vec3(0, 80, 0));
    float radius = 10.0f;
    for (auto _ : state) {
        bevel_edge_command(nullptr, figure, corner, true, &radius, true);
        state.PauseTiming();
        // The untimed undo restores the three lines before the next rounding.
        figure->undo_manager.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(round_edge_10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
