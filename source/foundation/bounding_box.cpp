/*
 * Boxes the eight transformed corners of a box.
 */
#include "foundation/bounding_box.h"

#include "foundation/mat4.h"

bounding_box transform_bounding_box(const bounding_box& box, const mat4& m)
{
    bounding_box out;
    if (box.empty)
        return out;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner choose the maximum for x, y and z; for example, corner 5 gives
        // (max x, min y, max z).
        vec3 p{corner & 1 ? box.maximum.x : box.minimum.x, corner & 2 ? box.maximum.y : box.minimum.y,
               corner & 4 ? box.maximum.z : box.minimum.z};
        out.include(transform_point(p, m));
    }
    return out;
}
