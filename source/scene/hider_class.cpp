/*
 * Marks each visited shape hidden and lets the walk go on.
 */
#include "scene/hider_class.h"

#include "scene/hiding_commands.h"

int32_t hider_class::enter()
{
    set_hidden(current_shape);
    return go_on;
}
