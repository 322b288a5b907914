/*
 * The sphere's own setters and getters. Each setter changes the transformation, which holds all of
 * the geometry, and then invalidates the display cache so that the drawn form follows. The getters
 * read center() and radii().
 */
#include "scene/sphere_class.h"
#include "scene/sphere_saver_class.h"

void sphere_class::set_center(const vec3& centre)
{
    // The base version writes only the translation row, so the rotation and the radii stay as they
    // were.
    shape_class::set_center(centre);
    invalidate_display_cache();
}

void sphere_class::get_center(vec3& out) const
{
    out = center();
}

void sphere_class::set_radius(const vec3& radii)
{
    set_radii(radii);
    invalidate_display_cache();
}

void sphere_class::get_radius(vec3& out) const
{
    out = radii();
}

void sphere_class::set_matrix(const mat4& m)
{
    transformation = m;
    invalidate_display_cache();
}

std::unique_ptr<sphere_saver_class> sphere_class::make_saver()
{
    return std::make_unique<sphere_saver_class>(this);
}
