/*
 * Keeps a camera as a position plus an offset, with a rotation, distance, zoom and bank. These six
 * values are reached through pointers bound to storage, by default the camera's own joint_value
 * and position. In anchor mode 0 the eye sits at position + offset and the target lies along the
 * view vector; in mode 1 the target sits there and the eye lies behind it. look_at and set_eye
 * switch to mode 0, work on the eye, then restore the saved mode. Render matrices combine the
 * projection, an optional sideways quarter turn and a fit to the image size.
 */
#include "scene/camera_class.h"

#include <cmath>

#include "foundation/mat4.h"
#include "foundation/math_constants.h"
#include "foundation/scalar_functions.h"
#include "foundation/point.h"
#include "scene/rendering_settings_record.h"
#include "scene/figure_class.h"
#include "scene/motion_point_class.h"
#include "scene/stored_camera.h"
#include "scene/view_projection.h"

namespace {

// From the eye to the target: -distance times the rotation's third row.
vec3 view_vector_of(const quaternion& rotation, float distance)
{
    // The third matrix row is divided by m[3][3] whenever that term is not exactly 1.
    mat4 r = rotation.to_matrix();
    vec3 third(r.m[2][0], r.m[2][1], r.m[2][2]);
    if (r.m[3][3] != 1.0f)
        third = third.scaled(1.0f / r.m[3][3]);
    return third.scaled(-distance);
}

}  // namespace

camera_class::camera_class()
{
    // Binding must come first, because every pointer field below is written through.
    bind(&own_position, &own_value);
    *offset = vec3(0.0f, 0.0f, 0.0f);
    *distance = 0.0f;
    own_value.value.count = 1;
    set_defaults();
}

// A copy binds to its own storage rather than the other camera's. assign then copies the values
// through the pointers, so the two cameras never share them.
camera_class::camera_class(const camera_class& other) : shared_object_class(other)
{
    bind(&own_position, &own_value);
    own_value.value.count = 1;
    assign(other);
}

void camera_class::bind(vec3* position_storage, joint_value* value_storage)
{
    position = position_storage;
    rotation = &value_storage->rotation;
    offset = &value_storage->offset;
    distance = &value_storage->value.values[0];
    zoom = &value_storage->value.values[1];
    bank = &value_storage->value.values[2];
}

void camera_class::assign(const camera_class& other)
{
    // Self-assignment returns at once.
    if (this == &other)
        return;
    anchor_mode = other.anchor_mode;
    *position = *other.position;
    *offset = *other.offset;
    *rotation = *other.rotation;
    *distance = *other.distance;
    *zoom = *other.zoom;
    *bank = *other.bank;
    focus_point = other.focus_point;
    focus = other.focus;
    correction_value = other.correction_value;
    shift = other.shift;
    film_shift = other.film_shift;
    film_tilt = other.film_tilt;
    lens_tilt = other.lens_tilt;
    parallel = other.parallel;
    distant = other.distant;
    scale_factor = other.scale_factor;
    camera_mode = other.camera_mode;
    show_volume = other.show_volume;
    show_sight = other.show_sight;
    show_path = other.show_path;
    master_mode = other.master_mode;
    plugin_data = other.plugin_data;
}

camera_class camera_class::from_stored(const stored_camera& stored, const figure_class* figure)
{
    // Stored eye and target are multiplied by the figure's millimetres per unit, or by 1 without a
    // figure.
    float factor = figure ? static_cast<float>(figure->millimetres_per_unit()) : 1.0f;
    camera_class camera;
    camera.plugin_data = stored.plugin_data;
    if (stored.has_correction)
        camera.correction_value = 1.0f;
    camera.distant = stored.distant;
    if (stored.top_mode)
        camera.camera_mode = 1;
    *camera.position = stored.eye.scaled(factor);
    *camera.offset = vec3(0.0f, 0.0f, 0.0f);
    camera.focus_point = stored.focus_point;
    camera.focus = stored.focus;
    *camera.zoom = stored.zoom;
    *camera.bank = stored.bank;
    camera.parallel = stored.parallel;
    camera.shift = stored.shift;
    // look_at comes last, after the eye is placed, and derives both the rotation and the distance
    // from eye to target.
    camera.look_at(stored.target.scaled(factor), false);
    return camera;
}

void camera_class::set_defaults()
{
    anchor_mode = 0;
    *position = vec3(2000.0f, 2000.0f, 3000.0f);
    *offset = vec3(0.0f, 0.0f, 0.0f);
    // From (2000, 2000, 3000) toward the origin the distance becomes sqrt(17,000,000), about
    // 4123.1.
    look_at(vec3(0.0f, 0.0f, 0.0f), false);
    *zoom = 0.36f;
    *bank = 0.0f;
    focus_point = vec3(0.0f, 0.0f, 0.0f);
    focus = 0.0f;
    correction_value = 0.0f;
    shift = film_shift = film_tilt = lens_tilt = vec2();
    parallel = 0.0f;
    distant = 0;
    scale_factor = 1.0f;
    camera_mode = 0;
    show_volume = show_sight = show_path = 0;
    master_mode = 0;
}

void camera_class::set_from_joint_value(const joint_value& value)
{
    *rotation = value.rotation;
    *offset = value.offset;
    *distance = value.value.values[0];
    *zoom = value.value.values[1];
    *bank = value.value.values[2];
}

vec3 camera_class::view_vector() const
{
    return view_vector_of(*rotation, *distance);
}

vec3 camera_class::eye_point() const
{
    vec3 p = *position + *offset;
    // Modes other than 0 and 1 give position + offset for both the eye and the target.
    switch (anchor_mode) {
    case 0: return p;
    case 1: return p - view_vector();
    default: return p;
    }
}

vec3 camera_class::target_point() const
{
    vec3 p = *position + *offset;
    switch (anchor_mode) {
    case 0: return p + view_vector();
    case 1: return p;
    default: return p;
    }
}

int32_t camera_class::set_anchor_mode(int32_t mode, bool keep_position)
{
    int32_t previous = anchor_mode;
    if (mode == anchor_mode)
        return previous;
    // Only modes 0 and 1 move anything. For example, with position 0, offset 0 and view vector (0,
    // 0, -10), switching to mode 1 without keep_position moves the position to (0, 0, -10), so the
    // target stays put.
    if (mode == 0 || mode == 1) {
        vec3 anchor = mode == 0 ? eye_point() : target_point();
        if (keep_position)
            *offset = anchor - *position;
        else
            *position = anchor - *offset;
    }
    anchor_mode = mode;
    return previous;
}

void camera_class::look_at(const vec3& target, bool keep_position)
{
    int32_t saved_mode = set_anchor_mode(0, keep_position);
    vec3 eye = eye_point();
    vec3 d = target - eye;
    // h is the horizontal length of the eye-to-target vector. Yaw comes from its direction in the
    // xz plane and pitch from its elevation.
    float h = std::sqrt(d.z * d.z + d.x * d.x);
    if (h > 0.0f) {
        float yaw = angle_of(-d.z / h, d.x / h);
        float length = vec3_length(d);
        float pitch = angle_of(h / length, -d.y / length);
        quaternion q_yaw(std::cos(yaw / 2.0f), 0.0f, std::sin(yaw / 2.0f), 0.0f);
        quaternion q_pitch(std::cos(pitch / 2.0f), std::sin(pitch / 2.0f), 0.0f, 0.0f);
        *rotation = q_pitch.product(q_yaw);
    } else {
        // A straight up or down view has no yaw, so the rotation is taken as the arc from +z to
        // -d, and a camera in mode 0 switches to mode 1.
        rotation->set_arc(vec3(0.0f, 0.0f, 1.0f), d.normalized().negated());
        if (camera_mode == 0)
            camera_mode = 1;
    }
    *distance = vec3_length(target - eye);
    set_anchor_mode(saved_mode, keep_position);
}

void camera_class::set_eye(const vec3& point, bool keep_position)
{
    int32_t saved_mode = set_anchor_mode(0, keep_position);
    // The target is read before the eye moves, so look_at can aim back at the same point.
    vec3 target = target_point();
    if (keep_position)
        *offset = point - *position;
    else
        *position = point - *offset;
    look_at(target, keep_position);
    set_anchor_mode(saved_mode, keep_position);
}

void camera_class::scale(float factor)
{
    *position = position->scaled(factor);
    *offset = offset->scaled(factor);
    *distance *= factor;
}

// The offset is a direction and takes no translation. The distance is left unchanged, so a scaling
// matrix does not alter it.
void camera_class::transform(const mat4& m)
{
    *position = transform_point(*position, m);
    *offset = transform_vector(*offset, m);
    quaternion turn;
    turn.set_from_matrix(m);
    rotation->multiply(turn);
}

camera_class camera_class::transformed(const mat4& m) const
{
    camera_class copy(*this);
    copy.transform(m);
    return copy;
}

// Each motion point's offset is corrected by the difference between its own view vector and the
// camera's, both at the camera's current distance. The correction is subtracted for mode 0 and
// added for mode 1. The camera then switches mode without keeping its position.
void camera_class::rebase_motion(int32_t mode, std::vector<motion_point_class>& points)
{
    if (mode == anchor_mode)
        return;
    vec3 own = view_vector();
    for (motion_point_class& point : points) {
        vec3 change = view_vector_of(point.value.rotation, *distance) - own;
        if (mode == 0)
            point.value.offset = point.value.offset - change;
        else if (mode == 1)
            point.value.offset = point.value.offset + change;
    }
    set_anchor_mode(mode, false);
}

mat4 camera_class::render_view_matrix(const figure_class& figure) const
{
    mat4 m = projection_matrix();
    // Sideways rendering adds a quarter turn after the projection.
    if (figure.current_rendering_settings().sideways) {
        // A quarter turn about z: x to y, y to -x.
        mat4 turn(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        m = m * turn;
    }
    return m;
}

mat4 camera_class::render_matrix(const figure_class& figure, const point& image_size) const
{
    const rendering_settings_record& settings = figure.current_rendering_settings();
    mat4 fitted;
    // The image height is multiplied by the pixel ratio, and a tenth of the distance is passed
    // along with the zoom and the distant flag.
    fit_view_projection(image_size, figure, distant != 0, *distance * 0.1f, *zoom,
                        static_cast<float>(image_size.x), static_cast<float>(image_size.y) * settings.pixel_ratio,
                        fitted);
    return render_view_matrix(figure) * fitted;
}
