#include "foundation/matrix_rows.h"
#include "scene/disk_class.h"
#include "scene/disk_saver_class.h"

void disk_class::set_closed(bool value)
{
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
    set_matrix_row(transformation, 3, centre);
    invalidate_display_cache();
}

void disk_class::get_center(vec3& out) const
{
    out = matrix_row(transformation, 3);
}

void disk_class::set_radius(const vec3& radii)
{
    set_matrix_row_length(transformation, 0, radii.x);
    set_matrix_row_length(transformation, 1, radii.y);
    invalidate_display_cache();
}

void disk_class::get_radius(float& x, float& y) const
{
    x = matrix_row_length(transformation, 0);
    y = matrix_row_length(transformation, 1);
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
