/*
 * Computes a rendering light's fall-off at a point and answers the plug-in queries from the
 * record's fields. intensity_at picks its branch in this order: distant, then area, then spot,
 * then plain point. The plug-in data query forwards to a function held in a file-local hook.
 */
#include "render/rendering_light_class.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/errors.h"
#include "foundation/installed_hook_template.h"
#include "foundation/math_constants.h"
#include "scene/light_class.h"
#include "scene/line_class.h"

namespace {

// Set by install_light_plugin_data and called by get_plugin_data for records that are not area
// lights.
installed_hook_template<light_plugin_data_function> light_plugin_data;

}  // namespace

void install_light_plugin_data(light_plugin_data_function function)
{
    light_plugin_data.install(function);
}

rendering_light_class::rendering_light_class() = default;

rendering_light_class::rendering_light_class(const rendering_light_class& other) = default;

rendering_light_class::rendering_light_class(rendering_light_class&& other) noexcept = default;

rendering_light_class::~rendering_light_class() = default;

float rendering_light_class::intensity_at(const vec3& point, vec3& direction, bool cutoff, bool sample,
                                          int32_t thread) const
{
    if (distant) {
        // There is no distance and so no fall-off: ambient 0.2 and intensity 0.8 give 0.64.
        direction = position;
        return (1.0f - ambient) * intensity;
    }
    const bool area = is_area_light();
    const vec3 light = sample && area ? sampler.sample_position(thread) : position;
    direction = light - point;
    const float r = vec3_length(direction);
    // At the light itself there is no direction and no finite factor.
    if (!(r > 0.0f) || !std::isfinite(1.0f / r))
        return 0.0f;
    direction.divide(r);

    // With intensity 0.8 the limit is 4.8 for inverse square and 28.8 otherwise; a point exactly
    // at the limit goes on and gets 0 below.
    if (cutoff && r > (square ? 6.0f : 36.0f) * intensity)
        return 0.0f;
    float f = intensity / r;
    if (square)
        f *= f;
    if (cutoff)
        f = static_cast<float>((f - 0.027777777777777776) * 1.0285714285714285);

    const float facing = vec3_dot(axis, direction);
    // direction points at the light, so a face turned towards the point gives a negative dot
    // product and a positive result; a point behind the face gets a negative result.
    if (area)
        return -(f * facing);
    if (!spot)
        return f;
    // Rounding can take the dot product of two unit vectors past 1; acos
    // would then give a factor that is not a number.
    const float off_axis = std::acos(std::clamp(-facing, -1.0f, 1.0f)) / 3.1415927f * 180.0f;
    if (off_axis <= angle)
        return f;
    // With angle 30, a point 60 degrees off axis gives 0.2 here, and softness 0.5 then keeps 0.6
    // of f. With softness 0, any point past the edge returns 0.
    const float beyond = (off_axis - angle) / (180.0f - angle);
    if (beyond > softness)
        return 0.0f;
    return (1.0f - beyond / softness) * f;
}

// ---- Queries

rendering_light_class* rendering_light_class::destroy(int32_t flags)
{
    // ::operator delete needs storage that came from ::operator new. Once bit 0 has freed the
    // record, the returned pointer no longer refers to live storage.
    this->~rendering_light_class();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool rendering_light_class::is_distant(void*)
{
    return distant;
}

bool rendering_light_class::is_point(void*)
{
    return !distant && !spot;
}

bool rendering_light_class::is_spot(void*)
{
    return !distant && spot;
}

vec4& rendering_light_class::get_position(vec4& out, void*)
{
    out = vec4(position.x, position.y, position.z, distant ? 0.0f : 1.0f);
    return out;
}

vec3& rendering_light_class::get_spot_direction(vec3& out, void*)
{
    if (distant || !spot)
        throw zolve_error(414, "source/renderinglightclass", __LINE__);
    out = axis;
    return out;
}

rgb& rendering_light_class::get_color(rgb& out, void*)
{
    out = color;
    return out;
}

float rendering_light_class::get_ambient(void*)
{
    return ambient;
}

float rendering_light_class::get_intensity(void*)
{
    return intensity;
}

float rendering_light_class::get_intensity_at_eye(void*)
{
    return eye_intensity;
}

rgb& rendering_light_class::get_secondary_color(rgb& out, void*)
{
    out = secondary_color;
    return out;
}

float rendering_light_class::get_spot_softness(void*)
{
    return softness;
}

float rendering_light_class::get_shadow(void*)
{
    return shadow;
}

float rendering_light_class::get_softness(void*)
{
    return shadow_softness;
}

bool rendering_light_class::is_inverse_square(void*)
{
    return square;
}

float rendering_light_class::get_spot_angle(void*)
{
    return 2.0f * angle;
}

float rendering_light_class::get_specular(void*)
{
    return specular;
}

float rendering_light_class::get_diffuse(void*)
{
    return diffuse;
}

stream_interface* rendering_light_class::get_plugin_data(int32_t key, void*)
{
    if (is_area_light())
        return nullptr;
    return light_plugin_data(*this, key);
}

void rendering_light_class::reserved_operation(int32_t line) const
{
    throw zolve_error(940, "source/renderinglightclass", line);
}
