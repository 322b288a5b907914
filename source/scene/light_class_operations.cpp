/*
 * Setters for a light's parameters: each stores its argument, then intensity, spotlight, direction
 * and position drop the display cache, while the other setters only mark the light modified.
 */
#include <cmath>

#include "scene/light_class.h"

void light_class::set_intensity(float value)
{
    intensity = value;
    invalidate_display_cache();
}

void light_class::set_spotlight(bool value)
{
    spotlight = value ? 1 : 0;
    invalidate_display_cache();
}

void light_class::set_square(bool value)
{
    square = value ? 1 : 0;
    set_modified();
}

void light_class::set_angle(float degrees)
{
    // Half the given angle is stored: set_angle(60) keeps 30.
    angle = degrees * 0.5f;
    set_modified();
}

void light_class::set_softness(float value)
{
    softness = value;
    set_modified();
}

void light_class::set_shadow(float value)
{
    shadow = value;
    set_modified();
}

void light_class::set_shadow_softness(float value)
{
    shadow_softness = value;
    set_modified();
}

void light_class::set_direction(const vec3& value)
{
    direction = value;
    float length = vec3_length(value);
    // A zero or non-finite length keeps the vector as given; otherwise (3, 0, 4), of length 5,
    // becomes (0.6, 0, 0.8).
    if (length != 0.0f && std::isfinite(length))
        direction = value * (1.0f / length);
    invalidate_display_cache();
}

void light_class::set_specular(float value)
{
    specular = value;
    set_modified();
}

void light_class::set_diffuse(float value)
{
    diffuse = value;
    set_modified();
}

void light_class::set_position(const vec3& value)
{
    position = value;
    invalidate_display_cache();
}
