#include "scene/shower_class.h"

#include "scene/shape_class.h"

int32_t shower_class::enter()
{
    if (current_shape->hidden != 0)
        current_shape->hidden = 0;
    return go_on;
}
