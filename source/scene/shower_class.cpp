/*
 * enter calls clear_hidden on current_shape, then returns go_on.
 */
#include "scene/shower_class.h"

#include "scene/hiding_commands.h"

int32_t shower_class::enter()
{
    clear_hidden(current_shape);
    return go_on;
}
