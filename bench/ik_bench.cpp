// Inverse kinematics and the memory sweep: the error of joint 1 of a 20-deep
// chain in a 10,000-shape figure (it walks the chain, not the tree), a drag
// update of a three-rotator arm to a reachable target, and a 12-point section
// swept along a 100-point path (with its undo step).

#include <cmath>

#include "compat/manual_clock.h"
#include "geometry/memory_sweep.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/inverse_kinematics.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "shell/install_model_seams.h"

#include <benchmark/benchmark.h>

namespace {

// Makes a rotator whose axis runs from `at` one unit along +z, with values limited to -1 through
// 1, and hangs it under `parent`. Callers nest the next joint under the part it returns.
part_class* add_rotator(figure_class& figure, part_class* parent, const vec3& at)
{
    auto* part = new part_class(&figure);
    part->joint.set_type(false, joint_rotator);
    part->joint.points[0] = at;
    part->joint.points[1] = at + vec3{0, 0, 1};
    part->joint.min_value = -1;
    part->joint.max_value = 1;
    parent->insert_child(part, -1);
    return part;
}

// Collects joints 1 through `joints` as ik_joint_at finds them and starts the target on the
// grabbed point. It stores the grabbed point in the space of joint 1's children by inverting their
// view matrix.
ik_state chain_state(figure_class& figure, int32_t joints, const vec3& grabbed)
{
    ik_state state;
    state.figure = &figure;
    state.pane_mode = 2;
    for (int32_t n = 1; n <= joints; ++n)
        state.parts.append(ik_joint_at(&figure, n));
    state.grabbed = state.target = grabbed;
    state.local = transform_point(grabbed, ik_children_view_matrix(ik_joint_at(&figure, 1)).inverse());
    return state;
}

void ik_error_deep_chain(benchmark::State& bench)
{
    figure_class figure;
    part_class* parent = figure.root_part.get();
    // Twenty nested rotators, each 100 further along x, so the last one sits at x = 1900 and the
    // hand is 21 levels below the root.
    for (int i = 0; i < 20; ++i)
        parent = add_rotator(figure, parent, {100.0f * i, 0, 0});
    auto* hand = new sphere_class(&figure);
    parent->insert_child(hand, -1);
    // The root, the 20 rotators and the hand make 22 shapes, so 9,978 loose spheres bring the
    // figure to 10,000.
    for (int i = 0; i < 10000 - 22; ++i)
        figure.root_part->insert_child(new sphere_class(&figure), -1);
    figure.selection.assign_single(hand);
    // Only joint 1 goes into the state, though the hand is 20 deep. The target is then moved off
    // the grabbed point so there is an error to compute.
    ik_state state = chain_state(figure, 1, {2000, 0, 0});
    state.target = {1500, 500, 0};
    for (auto _ : bench)
        benchmark::DoNotOptimize(ik_error(state));
}
BENCHMARK(ik_error_deep_chain);

void ik_drag_update_three_joint_arm(benchmark::State& bench)
{
    figure_class figure;
    part_class* shoulder = add_rotator(figure, figure.root_part.get(), {0, 0, 0});
    part_class* elbow = add_rotator(figure, shoulder, {1000, 0, 0});
    part_class* wrist = add_rotator(figure, elbow, {2000, 0, 0});
    auto* hand = new sphere_class(&figure);
    wrist->insert_child(hand, -1);
    figure.selection.assign_single(hand);
    ik_state state = chain_state(figure, 3, {3000, 0, 0});
    for (auto _ : bench) {
        // Each iteration first puts all three joints back to 0, so every solve starts from the
        // same straight pose and not from the last iteration's result.
        for (part_class* part : {shoulder, elbow, wrist})
            part->joint.set_scalar(0);
        // The target is 2,500 from the shoulder (sides 2,000 and 1,500), which is inside the 3,000
        // reach of the straight arm that ends at x = 3000.
        state.target = {2000, 1500, 0};
        ik_solve(state);
        benchmark::DoNotOptimize(state.target);
    }
}
BENCHMARK(ik_drag_update_three_joint_arm)->Unit(benchmark::kMillisecond);

void sweep_12_point_section_along_100_points(benchmark::State& bench)
{
    install_model_seams();  // undo keeps the line as its record
    control_point_list path;
    for (int i = 0; i < 100; ++i) {
        // Steps of 0.1 radian trace a helix of radius 1000 about the y axis, rising 100 a point.
        // The 100 points span 9.9 radians and 9,900 in y.
        const float a = 0.1f * static_cast<float>(i);
        path.append(control_point_class(vec3{1000 * std::cos(a), 100.0f * i, 1000 * std::sin(a)}));
    }
    for (auto _ : bench) {
        // Building the figure and its section stays out of the timing. A new one each iteration
        // means every sweep starts from an unswept section.
        bench.PauseTiming();
        auto* figure = new figure_class;
        auto* section = new line_class(figure);
        for (int i = 0; i < 12; ++i) {
            // Twelve steps of about pi/6 make a full circle of radius 100 in the y-z plane, which
            // is then closed.
            const float a = 0.5235988f * static_cast<float>(i);
            section->control_points.append(control_point_class(vec3{0, 100 * std::cos(a), 100 * std::sin(a)}));
        }
        section->control_points.set_closed(true);
        figure->root_part->insert_child(section, -1);
        figure->selection.assign_single(section);
        bench.ResumeTiming();
        sweep_along_memory(path, section);
        // Deleting the figure is kept out of the timing as well.
        bench.PauseTiming();
        delete figure;
        bench.ResumeTiming();
    }
}
BENCHMARK(sweep_12_point_section_along_100_points)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
