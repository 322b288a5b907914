/*
 * Builds the camera's view matrix for each camera mode, plus the small matrices used by view
 * fitting and selection transforms. The look-at and oriented builders first make a base frame that
 * puts the eye at the origin. They then append the parallel term, the roll (look-at only) and the
 * lens shears and tilt, each by right-multiplication, so each factor acts after the ones already
 * in m. camera_class::projection_matrix chooses the builder from camera_mode.
 */
#include "scene/view_matrices.h"

#include "scene/camera_class.h"

#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"

#include <cmath>

namespace {

// x gains a z, y gains b z, about the plane z = z0.
void append_depth_shear(mat4& m, float z0, const vec2& pair)
{
    // With no shear requested, m is left untouched and two matrix products are skipped.
    if (pair.x == 0.0f && pair.y == 0.0f)
        return;
    mat4 shear;
    shear.element(8) = pair.x;
    shear.element(9) = pair.y;
    // Moving z0 to the origin, shearing and moving back keeps points on the plane z = z0 fixed;
    // with z0 = depth the target plane stays put while nearer and farther points slide.
    m = m * translation_matrix({0, 0, -z0}) * shear * translation_matrix({0, 0, z0});
}

void append_film_tilt(mat4& m, const vec2& pair)
{
    float a = pair.x, b = pair.y;
    if (a == 0.0f && b == 0.0f)
        return;
    vec3 v{a, b, 1.0f};
    float n = vec3_length(v);
    // Because z is 1, n is at least 1 for finite a and b; if its inverse is not finite, n becomes
    // 0 and the final scaling flattens z instead.
    if (!std::isnan(n) && n != 0.0f && std::isfinite(1.0f / n))
        v = v.scaled(1.0f / n);
    else
        n = 0.0f;
    quaternion arc;
    // The rotation takes the unit tilt normal (a, b, 1)/n onto the z axis before the shear and the
    // z scaling by n.
    arc.set_arc(v, {0, 0, 1});
    mat4 shear;
    shear.element(8) = a;
    shear.element(9) = b;
    m = m * arc.to_matrix() * shear * scaling_matrix({1, 1, n});
}

void append_lens(mat4& m, float depth, const vec2& shift, const vec2& film_shift, const vec2& film_tilt)
{
    // Film shift shears about the eye plane z = 0 and shift about the target depth; the tilt comes
    // last.
    append_depth_shear(m, 0.0f, film_shift);
    append_depth_shear(m, depth, shift);
    append_film_tilt(m, film_tilt);
}

void append_parallel(mat4& m, float parallel, float depth)
{
    if (parallel == 0.0f)
        return;
    mat4 p;
    // The term grows with the eye-to-target distance: parallel 0.5 at depth 10 gives 10.
    p.element(12) = 2.0f * parallel * depth;
    m = m * p;
}

}  // namespace

mat4 look_at_view_matrix(const vec3& eye_in, const vec3& target_in, float bank, float correction_value,
                         const vec2& shift, const vec2& film_shift, const vec2& film_tilt, float parallel,
                         bool z_up)
{
    vec3 eye = eye_in, target = target_in;
    // Top mode remaps (x, y, z) to (x, -z, y) so that the y-up construction below can be reused;
    // the swap prepended at the end applies the same remap to incoming world points.
    if (z_up) {
        eye = {eye_in.x, -eye_in.z, eye_in.y};
        target = {target_in.x, -target_in.z, target_in.y};
    }
    vec3 d = eye - target;
    // h is the horizontal length of the eye-minus-target offset: d = (3, 5, 4) gives h = 5 and
    // length of about 7.07.
    float h = std::sqrt(d.x * d.x + d.z * d.z);
    float length = vec3_length(d);
    // Eye on the target: there is no direction to look along, and dividing by
    // the distance would fill the matrix with non-finite values.
    if (!(length > 0.0f) || !std::isfinite(1.0f / length))
        return mat4_identity;

    // The horizontal direction; straight up or down it is undefined, so the
    // view's up turns to the world's z axis instead of dividing by h = 0.
    float sx = 0.0f, sz = 1.0f;
    bool horizontal = h >= geometric_zero;
    if (horizontal) {
        sx = d.x / h;
        sz = d.z / h;
    }
    float inverse_length = 1.0f / length;
    // For d = (0, 0, 1): sx = 0 and sz = 1, so right = (1, 0, 0), up = (0, 1, 0) and forward = (0,
    // 0, -1).
    vec3 right{sz, 0.0f, -sx};
    vec3 up{-sx * d.y * inverse_length, h * inverse_length, -sz * d.y * inverse_length};
    vec3 forward{-d.x * inverse_length, -d.y * inverse_length, -d.z * inverse_length};

    // The first three rows carry the axes as columns, and the last row moves the eye to the
    // origin.
    mat4 m(right.x, up.x, forward.x, 0, right.y, up.y, forward.y, 0, right.z, up.z, forward.z, 0,
           -vec3_dot(eye, right), -vec3_dot(eye, up), -vec3_dot(eye, forward), 1);

    // Keep world verticals vertical; meaningless (and dividing by h = 0) when
    // looking straight up or down.
    if (std::fabs(correction_value) > geometric_zero && horizontal) {
        float c = correction_value;
        mat4 first;
        first.element(6) = c * d.y / h;
        mat4 second;
        // c = 1 gives this element h/length, for a full correction; c = 0 leaves it at 1, so only
        // first's shear remains.
        second.element(10) = (h * inverse_length) * c + (1.0f - c);
        m = m * first * second;
    }
    append_parallel(m, parallel, length);
    // bank is in radians and rolls about the view axis after the parallel term.
    if (bank != 0.0f) {
        float cosine = std::cos(bank), sine = std::sin(bank);
        mat4 roll;
        roll.element(0) = cosine;
        roll.element(1) = -sine;
        roll.element(4) = sine;
        roll.element(5) = cosine;
        m = m * roll;
    }
    // The lens is appended after the roll, so its shears act in the rolled view frame.
    append_lens(m, length, shift, film_shift, film_tilt);
    if (z_up) {
        mat4 swap;
        swap.element(5) = 0;
        swap.element(10) = 0;
        swap.element(6) = 1;
        swap.element(9) = -1;
        m = swap * m;
    }
    return m;
}

mat4 oriented_view_matrix(const vec3& eye, const quaternion& rotation, float distance, const vec2& shift,
                          const vec2& film_shift, const vec2& film_tilt, float parallel)
{
    // Translate the eye to the origin, undo the rotation, then flip z so the camera's -z viewing
    // direction becomes +z, as in the look-at form.
    mat4 m = translation_matrix(-eye) * rotation.to_matrix().inverse() * scaling_matrix({1, 1, -1});
    append_parallel(m, parallel, distance);
    append_lens(m, distance, shift, film_shift, film_tilt);
    return m;
}

mat4 perspective_matrix(float near_distance, float x_scale, float y_scale)
{
    mat4 m = mat4_zero;
    m.element(0) = 1.0f / x_scale;
    m.element(5) = 1.0f / y_scale;
    // Elements 10 and 11 copy z into both z and w, and element 14 subtracts the near distance from
    // z.
    m.element(10) = 1.0f;
    m.element(11) = 1.0f;
    m.element(14) = -near_distance;
    return m;
}

mat4 scale_translate_matrix(float x_scale, float y_scale, float x_offset, float y_offset)
{
    mat4 m;
    m.element(0) = x_scale;
    m.element(5) = y_scale;
    m.element(12) = x_offset;
    m.element(13) = y_offset;
    return m;
}

mat4 depth_shear_matrix(float a, float b)
{
    mat4 m;
    m.element(2) = a;
    m.element(6) = b;
    return m;
}

mat4 compose_transform_matrix(const vec3& centre, const vec3& scale, const vec3& angles,
                              const vec3& translation)
{
    return translation_matrix(-centre) * scaling_matrix(scale) * rotation_matrix({1, 0, 0}, angles.x) *
           rotation_matrix({0, 1, 0}, angles.y) * rotation_matrix({0, 0, 1}, angles.z) *
           translation_matrix(translation) * translation_matrix(centre);
}

mat4 camera_class::projection_matrix() const
{
    // Modes 0 and 1 share the look-at builder, with 1 taking z_up; any other mode yields the
    // identity.
    switch (camera_mode) {
    case 0:
    case 1:
        return look_at_view_matrix(eye_point(), target_point(), *bank, correction_value, shift, film_shift,
                                   film_tilt, parallel, camera_mode == 1);
    case 2:
        return oriented_view_matrix(eye_point(), *rotation, *distance, shift, film_shift, film_tilt,
                                    parallel);
    default: return mat4_identity;
    }
}
