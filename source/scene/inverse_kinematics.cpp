/*
 * Solves a drag of a joint chain by coordinate descent. ik_tracker_class collects the chain with
 * ik_joint_at, records the joints for undo, and fixes the grabbed point in the frame of joint 1's
 * children. Each mouse move sets a new target and runs ik_solve. ik_solve gives every joint in
 * turn a time-limited search in solve_joint, judged by ik_error: the squared distance from the
 * target to that fixed point carried back out. finished keys the joints when auto keying is on and
 * tells plug-ins and tool windows of the change.
 */
#include "scene/inverse_kinematics.h"

#include <cmath>
#include <cstdio>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/motion_keying.h"
#include "scene/motion_window_notice.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/world_matrices.h"

namespace {

// Only rotator, slider, handed rotator and ball joints take part; any other part or shape yields
// null.
const part_class* as_ik_part(const shape_class* shape)
{
    const part_class* part = as_part(shape);
    return part != nullptr && part->joint.is_ik_joint() ? part : nullptr;
}

// Walks the chain, handing each joint to visit until it returns true.
template <typename Visit> void walk_ik_chain(figure_class* figure, Visit&& visit)
{
    if (figure == nullptr)
        return;
    // Climbs from the first selected shape through its ancestors; shapes that are not IK joints
    // are passed over without ending the walk.
    for (shape_class* shape = figure->first_selected(); shape != nullptr; shape = shape->parent()) {
        if (as_ik_part(shape) == nullptr)
            continue;
        if (visit(as_part(shape)))
            return;
        // After each IK joint its earlier siblings are checked backwards, stopping at null or at
        // the parent's child_ring_head, which is not visited; only flat IK joints among them are
        // handed to visit.
        shape_class* head = shape->parent() != nullptr ? shape->parent()->child_ring_head() : nullptr;
        for (shape_class* sibling = shape->previous_sibling(); sibling != nullptr && sibling != head;
             sibling = sibling->previous_sibling()) {
            const part_class* flat = as_ik_part(sibling);
            if (flat != nullptr && flat->joint.flat_joint && visit(as_part(sibling)))
                return;
        }
    }
}

vec3 unit_or_same(const vec3& v)
{
    float length = vec3_length(v);
    // A zero vector is returned as it is rather than divided by zero.
    return length > 0.0f ? v * (1.0f / length) : v;
}

vec3 carry_point(const vec3& p, const mat4& m)
{
    const auto& e = m.m;
    // Treats p as a row vector with w = 1: row 3 holds the translation and column 3 the projective
    // term, so the result is divided by w only when w differs from 1.
    float w = p.x * e[0][3] + p.y * e[1][3] + p.z * e[2][3] + e[3][3];
    vec3 out{p.x * e[0][0] + p.y * e[1][0] + p.z * e[2][0] + e[3][0],
           p.x * e[0][1] + p.y * e[1][1] + p.z * e[2][1] + e[3][1],
           p.x * e[0][2] + p.y * e[1][2] + p.z * e[2][2] + e[3][2]};
    if (w != 1.0f)
        out.divide(w);
    return out;
}

// The first step of a joint: a turn of 0.02 radians about the pane's axis
// taken into the part's frame, or a value of 0.01.
joint_value first_step(const ik_state& state, const part_class* part)
{
    joint_value step;
    const joint_class& joint = part->joint;
    if (joint.has_rotation()) {
        vec3 axis;
        // Modes 0 to 2 pick a world axis; mode 3 takes the negated third row of the inverse camera
        // view matrix.
        switch (state.pane_mode) {
        case 0: axis = {1, 0, 0}; break;
        case 1: axis = {0, 1, 0}; break;
        case 2: axis = {0, 0, 1}; break;
        case 3: {
            mat4 inverse = state.figure->camera_view_matrix.inverse();
            axis = unit_or_same(-vec3{inverse.m[2][0], inverse.m[2][1], inverse.m[2][2]});
            break;
        }
        default: throw zolve_error(414, "invkine", 98);
        }
        // The axis is carried into the part's own frame by the inverse of its view matrix before
        // the quaternion is built.
        axis = unit_or_same(transform_vector(axis, shape_view_matrix(part).inverse()));
        // A half angle of 0.01 gives a unit quaternion turning 0.02 radians; the value part is
        // zeroed so that apply_step adds nothing to a custom joint that has both.
        step.rotation = quaternion(std::cos(0.01f), axis * std::sin(0.01f));
        step.value.values[0] = 0.0f;
    } else if (joint.has_value()) {
        step.value.values[0] = 0.01f;
    } else {
        throw zolve_error(414, "invkine", 106);
    }
    return step;
}

bool step_is_small(const joint_class& joint, const joint_value& step)
{
    // Rotation steps are judged by their vector part, which halve_step halves: from sin(0.01),
    // about 0.01, the sequence 0.005, 0.0025, 0.00125, 0.000625 falls under 0.001 after four
    // halvings, the same count as a scalar step from 0.01.
    if (joint.has_rotation())
        return vec3_length({step.rotation.x, step.rotation.y, step.rotation.z}) < 0.001f;
    return std::fabs(step.value.values[0]) < 0.001f;
}

void clamp_down_then_up(joint_class& joint)
{
    // Ranges apply only to scalar joints without rotation.
    if (!joint.has_value() || joint.has_rotation())
        return;
    // The two clamps differ only when min_value exceeds max_value: with min 1, max 0 and v 0.5
    // this one ends at 1, while clamp_up_then_down ends at 0.
    float v = joint.scalar();
    if (v > joint.max_value)
        v = joint.max_value;
    if (v < joint.min_value)
        v = joint.min_value;
    joint.set_scalar(v);
}

void clamp_up_then_down(joint_class& joint)
{
    if (!joint.has_value() || joint.has_rotation())
        return;
    float v = joint.scalar();
    if (v < joint.min_value)
        v = joint.min_value;
    if (v > joint.max_value)
        v = joint.max_value;
    joint.set_scalar(v);
}

void solve_joint(ik_state& state, part_class* part, float& error)
{
    joint_class& joint = part->joint;
    joint_value step = first_step(state, part);
    // GetTickCount is unsigned, so the difference below stays right across its wrap-around.
    const DWORD start = GetTickCount();
    float before = error;
    // Each round tries the step, then its inverse. A direction that lowers the error is kept and
    // tried again; a round where neither helps restores the value and halves the step.
    for (;;) {
        const joint_value saved = joint.value;
        joint.apply_step(step);
        error = ik_error(state);
        if (error < before) {
            clamp_down_then_up(joint);
            before = error;
        } else {
            joint.value = saved;
            // The step stays inverted afterwards, so later rounds try this direction first.
            joint_class::invert_step(step);
            joint.apply_step(step);
            error = ik_error(state);
            if (error < before) {
                clamp_up_then_down(joint);
                before = error;
            } else {
                joint.value = saved;
                // Restoring error keeps the caller's value matched to the restored joint.
                error = before;
                if (step_is_small(joint, step))
                    return;
                joint_class::halve_step(step);
            }
        }
        // The budget is checked only at the end of a round, so a joint may run one round past
        // ik_budget_ms.
        if (GetTickCount() - start > ik_budget_ms)
            return;
    }
}

}  // namespace

part_class* ik_joint_at(figure_class* figure, int32_t n)
{
    part_class* found = nullptr;
    int32_t count = 0;
    // The lambda counts visited joints from 1 and stops the walk at the nth.
    walk_ik_chain(figure, [&](part_class* part) {
        if (++count < n)
            return false;
        found = part;
        return true;
    });
    // For n below 1 the lambda catches the first joint, but null is returned.
    return n >= 1 ? found : nullptr;
}

void ik_menu_text(command_state_buffer* buffer, figure_class* figure, int32_t n)
{
    part_class* joint = ik_joint_at(figure, n);
    // Without joint n the label comes from resource text 429 and the entry is disabled.
    const char* name = joint != nullptr ? joint->name.c_str() : resource_text(429);
    // With the name arm and n 2 the text reads "arm &2\tAlt+2"; snprintf cuts it to the buffer's
    // size.
    std::snprintf(buffer->text, sizeof buffer->text, "%s &%d\tAlt+%d", name, static_cast<int>(n),
                  static_cast<int>(n));
    buffer->enabled = joint != nullptr;
}

mat4 ik_children_view_matrix(const part_class* part)
{
    // The frame is built from the part's transformation, then its joint matrix at full weight for
    // a joint part, then the rigid skin matrix unless part_type is 1, and last the part's view
    // matrix.
    mat4 frame = part->transformation;
    if (part->joint.type != joint_none)
        frame = frame * part_joint_matrix(part, 1.0f);
    if (part->part_type != 1)
        frame = frame * rigid_skin_matrix(part, part->skin_bindings);
    return frame * shape_view_matrix(part);
}

float ik_error(const ik_state& state)
{
    // Only the nearest joint's child frame is used; every joint being solved is judged by this one
    // point.
    const part_class* joint = as_part(state.parts.unchecked(0));
    vec3 reached = carry_point(state.local, ik_children_view_matrix(joint));
    // The squared distance keeps the ordering of distances without a square root.
    return vec3_length_squared(state.target - reached);
}

void ik_solve(ik_state& state)
{
    if (state.parts.count == 0)
        return;
    // Four passes over the chain, nearest joint first, with the error measured afresh before each
    // joint.
    for (int32_t pass = 0; pass < 4; ++pass) {
        for (int32_t i = 0; i < state.parts.count; ++i) {
            float error = ik_error(state);
            solve_joint(state, as_part(state.parts.unchecked(i)), error);
        }
    }
}

ik_tracker_class::ik_tracker_class(figure_class* owner, ktwindow_class* window, point mouse, int32_t drag_pane,
                                   int32_t joint_count, const vec3& grabbed)
    : mouse_tracker_class(window, mouse, GetTickCount(), tracker_plain), figure(owner), pane(drag_pane),
      cursor_hidden_(owner)
{
    // Joints are taken in order and collection stops at the first missing one, so parts holds an
    // unbroken start of the chain.
    for (int32_t n = 1; n <= joint_count; ++n) {
        part_class* part = ik_joint_at(figure, n);
        if (part == nullptr)
            break;
        state.parts.append(part);
        last_part = part;
    }
    // quiet_error leaves the constructor, so start_ik_drag installs no tracker.
    if (state.parts.count == 0)
        throw quiet_error();
    state.figure = figure;
    // Panes 0 to 2 give their own axis; any other pane falls back on the figure's working_plane.
    state.pane_mode = pane >= 0 && pane <= 2 ? pane : figure->working_plane;
    state.grabbed = grabbed;
    state.target = grabbed;
    target = grabbed;
    // The joints are recorded for undo here, before any move changes their values.
    figure->undo_manager.start_new_step(true).record_modify_joints(state.parts, false);
    mat4 frame = ik_children_view_matrix(as_part(state.parts.unchecked(0)));
    // The grabbed point is fixed once in the frame of joint 1's children, so ik_error can later
    // measure how far that same point lies from the target.
    state.local = carry_point(grabbed, frame.inverse());
}

void ik_tracker_class::moved(int32_t x, int32_t y)
{
    if (state.parts.count == 0)
        return;
    // point starts at the last target and is passed by reference to screen_to_world.
    vec3 point = target;
    figure->screen_to_world(pane, x, y, point);
    target = point;
    state.target = point;
    state.moved = 1;
    ik_solve(state);
    // Only the nearest joint is reported to the motion window.
    motion_window_part_changed(as_part(state.parts.unchecked(0)));
    figure->invalidate_pane_matrices();
    if (figure->figure_window)
        figure->figure_window->redraw();
}

void ik_tracker_class::finished()
{
    if (state.parts.count == 0)
        return;
    if (figure->settings.current_frame_is_good && figure->settings.auto_keying)
        for (int32_t i = state.parts.count - 1; i >= 0; --i)
            set_motion_point_at_time(as_part(state.parts.unchecked(i)), figure->settings.current_frame, 1);
    notify_plugins_shapes_changed(state.parts);
    // Motion and browser tool windows with a table entry are marked to refresh; an empty entry is
    // skipped.
    for (int32_t entry : {motion_entry, browser_entry})
        if (window_class* window = tool_window_table[entry])
            window->refresh_pending = 1;
}

void start_ik_drag(figure_class* figure, ktwindow_class* window, point mouse, int32_t pane, int32_t joint_count,
                   const vec3& grabbed)
{
    active_tracker_holder::set(new ik_tracker_class(figure, window, mouse, pane, joint_count, grabbed));
}
