/*
 * Setters and getters for a disk's closed flag, angles, centre, radii and matrix. Every setter
 * ends by invalidating the display cache, so the disk is drawn anew from the changed values.
 * make_saver returns a saver holding the disk's transformation, both angles and sweep data.
 */
#include "scene/disk_class.h"
#include "scene/disk_saver_class.h"

void disk_class::set_closed(bool value)
{
    // Stored as 0 or 1, whatever bool it was given.
    closed = value ? 1 : 0;
    invalidate_display_cache();
}

void disk_class::set_start_angle(float radians)
{
    from = radians;
    invalidate_display_cache();
}

void disk_class::set_end_angle(float radians)
{
    to = radians;
    invalidate_display_cache();
}

void disk_class::set_center(const vec3& centre)
{
    shape_class::set_center(centre);
    invalidate_display_cache();
}

void disk_class::get_center(vec3& out) const
{
    out = center();
}

void disk_class::set_radius(const vec3& radii)
{
    // Only the x and y of the vector are used; its z is ignored.
    set_radii(radii.x, radii.y);
    invalidate_display_cache();
}

void disk_class::get_radius(float& x, float& y) const
{
    radii(x, y);
}

void disk_class::set_matrix(const mat4& m)
{
    transformation = m;
    invalidate_display_cache();
}

std::unique_ptr<disk_saver_class> disk_class::make_saver()
{
    return std::make_unique<disk_saver_class>(this);
}
