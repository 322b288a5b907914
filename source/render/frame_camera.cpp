/*
 * Places the camera for one frame of a range, starting from the figure's current camera. Object
 * movies with at least three rows orbit the eye around the target. Otherwise the camera joint's
 * motion at the frame is used, or failing that the first top-level part whose joint has the camera
 * type. Afterwards every top-level part named as a control rescales zoom or distance, sets the
 * bank, or writes one of two figure animation values from the first value of its joint.
 */
#include "render/frame_camera.h"

#include <algorithm>
#include <cmath>

#include "foundation/mat4.h"
#include "foundation/matrix_builders.h"
#include "scene/animation_settings_record.h"
#include "scene/camera_class.h"
#include "scene/current_camera.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/motion_evaluation.h"
#include "scene/part_class.h"
#include "scene/world_matrices.h"

namespace {

constexpr float pi = 3.1415927f;
constexpr int32_t camera_joint_type = 13;

// Orbits the eye around the target: the frame's row sets the elevation
// (from above to below), its column the turn about the vertical.
void orbit(const animation_settings_record& settings, camera_class& camera, int32_t frame, int32_t last_frame,
           const figure_class& figure)
{
    // The orbit works in the camera joint's world space when there is one, so "vertical" is that
    // space's y axis; the final eye goes back through the inverse.
    const mat4 m = figure.camera_joint ? shape_world_matrix(figure.camera_joint) : mat4_identity;
    *camera.bank = 0.0f;
    const vec3 t = transform_point(camera.target_point(), m);
    vec3 e = transform_point(camera.eye_point(), m);
    // Levelling the eye with the target makes the elevation rotation start from the horizontal.
    e.y = t.y;
    const int32_t rows = int32_t(settings.rows);
    // Fewer frames than rows would give rows of no frames (a division by zero).
    const int32_t per_row = std::max((last_frame + 1) / rows, 1);
    // Example: 24 frames over 4 rows gives 6 per row, so frame 13 is row 2, column 1.
    const int32_t row = frame / per_row, column = frame % per_row;
    const float limit = pi / 2.0f - 0.0002f;
    // Row 0 is straight above and row rows-1 straight below; with 3 rows the middle row is level.
    // Clamping just short of the poles keeps the turn axis from vanishing, and rows of at least 3
    // keeps rows-1 nonzero. Leftover frames past the last row clamp to below.
    const float elevation = std::clamp(pi / 2.0f - float(row) * pi / float(rows - 1), -limit, limit);
    const vec3 d{e.x - t.x, 0.0f, e.z - t.z};
    // A horizontal axis at right angles to the eye's direction, so a rotation about it tilts the
    // eye up or down.
    vec3 axis{-d.z, 0.0f, d.x};
    const float length = vec3_length(axis);
    // With the eye directly above the target the axis has no length and stays zero.
    if (length > 0.0f)
        axis = axis * (1.0f / length);
    e = transform_point(e, rotation_about_matrix(t, axis, elevation));
    // Example: with 6 frames per row, column 1 turns by 60 degrees.
    e = transform_point(e, rotation_about_matrix(t, {0.0f, 1.0f, 0.0f}, 2.0f * pi / float(per_row) * float(column)));
    camera.set_eye(transform_point(e, m.inverse()), false);
}

}  // namespace

void set_frame_camera(const animation_settings_record& settings, camera_class& camera, int32_t frame,
                      int32_t last_frame, figure_class& figure)
{
    camera.assign(current_camera(figure));
    if (settings.object_movie && settings.rows >= 3) {
        orbit(settings, camera, frame, last_frame, figure);
    } else if (figure.camera_joint) {
        camera.set_from_joint_value(evaluate_part_motion(float(frame), figure.camera_joint, true, true));
    } else {
        // Without a designated camera joint, the first top-level part of camera joint type drives
        // the camera.
        for (shape_class* child : children(figure.root_part.get())) {
            part_class* part = as_part(child);
            if (part && part->joint.type == camera_joint_type) {
                camera.set_from_joint_value(evaluate_part_motion(float(frame), part, true, true));
                break;
            }
        }
    }

    for (shape_class* child : children(figure.root_part.get())) {
        part_class* part = as_part(child);
        if (!part)
            continue;
        // The controls run after the camera is placed, so they override it; each reads only the
        // first value of its joint.
        const float v = joint_value_for_thread(part->joint).value.values[0];
        // Values below 0.1 count as 0.1, so a zero never divides the zoom or collapses the eye
        // onto the target; for example, a zoom value of 2 halves the zoom.
        if (part->name.equals("::zoom")) {
            *camera.zoom /= std::max(v, 0.1f);
        } else if (part->name.equals("::distance")) {
            // The eye moves along the line to the target, which stays.
            const vec3 target = camera.target_point();
            camera.set_eye(target + (camera.eye_point() - target) * std::max(v, 0.1f), false);
        } else if (part->name.equals("::bank")) {
            *camera.bank = v * pi * 1.1111111111111112f;
        } else if (part->name.equals("::cloud")) {
            // The cloud and phase values are scaled by ten; for example, 0.5 stores 5.
            figure.animation_values[0] = v * 10.0f;
        } else if (part->name.equals("::phase")) {
            figure.animation_values[1] = v * 10.0f;
        }
    }
}
