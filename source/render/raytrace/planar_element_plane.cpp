/*
 * Computes the plane of the points, its dominant axis and the points' box, writing them only after
 * polygon_plane succeeds, so a failure leaves all three unchanged.
 */
#include "render/raytrace/planar_element_plane.h"

#include "foundation/bounding_box.h"
#include "foundation/geometry.h"

bool set_plane_from_points(int32_t count, const vec3* points, double plane[4], int32_t& axis, bounding_box& box)
{
    double p[4];
    if (!polygon_plane(count, points, p))
        return false;
    for (int32_t i = 0; i < 4; ++i)
        plane[i] = p[i];
    axis = dominant_axis(p);
    box = bounding_box();
    for (int32_t i = 0; i < count; ++i)
        box.include(points[i]);
    return true;
}
