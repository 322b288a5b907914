/*
 * Accepts a shape exactly when its surface pointer equals the one being sought.
 */
#include "scene/surface_shape_finder_class.h"

#include "scene/shape_class.h"

bool surface_shape_finder_class::accepts(const shape_class* shape)
{
    return shape->surface.get() == surface_;
}
