#include "scene/hider_class.h"

#include "scene/shape_class.h"

int32_t hider_class::enter()
{
    if (current_shape->hidden != 1)
        current_shape->hidden = 1;
    return go_on;
}
