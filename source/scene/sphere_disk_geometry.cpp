// Centre and radii of spheres and disks: their transformation's rows.

#include "foundation/matrix_builders.h"
#include "foundation/quaternion.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/sphere_class.h"

#include "foundation/matrix_rows.h"

// Only row 3 is written, so rows 0..2 (the orientation and the radii) are left untouched.
void shape_class::set_center(const vec3& v)
{
    transformation.m[3][0] = v.x;
    transformation.m[3][1] = v.y;
    transformation.m[3][2] = v.z;
}

// Each radius is the length of one row, so a rotated sphere still reports its scale: rows (0,2,0),
// (3,0,0) and (0,0,1) give radii (2,3,1).
vec3 sphere_class::radii() const
{
    return {matrix_row_length(transformation, 0), matrix_row_length(transformation, 1), matrix_row_length(transformation, 2)};
}

void sphere_class::set_radii(const vec3& r)
{
    set_matrix_row_length(transformation, 0, r.x);
    set_matrix_row_length(transformation, 1, r.y);
    set_matrix_row_length(transformation, 2, r.z);
}

void disk_class::radii(float& first, float& second) const
{
    first = matrix_row_length(transformation, 0);
    second = matrix_row_length(transformation, 1);
}

void disk_class::set_radii(float first, float second)
{
    set_matrix_row_length(transformation, 0, first);
    set_matrix_row_length(transformation, 1, second);
}

// Starting from identity drops any earlier rotation; the diagonal holds the radius and the centre
// then goes into row 3.
void shape_class::set_sphere_geometry(const vec3& centre, float radius)
{
    transformation = mat4_identity;
    for (int i = 0; i < 3; ++i)
        transformation.m[i][i] = radius;
    set_center(centre);
}

void sphere_class::set_geometry(const vec3& centre, float radius)
{
    transformation = uniform_scaling_matrix(radius) * translation_matrix(centre);
}

// Orientation picks the disk's axis rows. 0 gives rows (−z, y, x), 1 gives (x, −z, y), 2 gives
// identity, and 3 takes the figure view's rotation. Any other value, or 3 with no figure, leaves
// the three axis rows zero.
void disk_class::set_geometry(const vec3& centre, float radius, int32_t orientation)
{
    mat4 m;
    // Every element is cleared first, so each case only has to write its non-zero entries.
    for (int i = 0; i < 16; ++i)
        m.element(i) = 0;
    m.m[3][3] = 1.0f;
    switch (orientation) {
    case 0:
        m.m[0][2] = -1;
        m.m[1][1] = 1;
        m.m[2][0] = 1;
        break;
    case 1:
        m.m[0][0] = 1;
        m.m[1][2] = -1;
        m.m[2][1] = 1;
        break;
    case 2: m.m[0][0] = m.m[1][1] = m.m[2][2] = 1; break;
    case 3:
        if (figure) {
            quaternion turn;
            turn.set_from_matrix(figure->view_matrix());
            m = turn.to_matrix();
        }
        break;
    default: break;
    }
    // The order is orientation, then the uniform scale, then the move to the centre.
    transformation = m * uniform_scaling_matrix(radius) * translation_matrix(centre);
}
