#include "foundation/matrix_rows.h"
#include "scene/sphere_class.h"
#include "scene/sphere_saver_class.h"

void sphere_class::set_center(const vec3& centre)
{
    set_matrix_row(transformation, 3, centre);
    invalidate_display_cache();
}

void sphere_class::get_center(vec3& out) const
{
    out = matrix_row(transformation, 3);
}

void sphere_class::set_radius(const vec3& radii)
{
    set_matrix_row_length(transformation, 0, radii.x);
    set_matrix_row_length(transformation, 1, radii.y);
    set_matrix_row_length(transformation, 2, radii.z);
    invalidate_display_cache();
}

void sphere_class::get_radius(vec3& out) const
{
    out = vec3(matrix_row_length(transformation, 0), matrix_row_length(transformation, 1),
               matrix_row_length(transformation, 2));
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
