#include "scene/sentinel_class.h"

sentinel_class::sentinel_class(figure_class* figure) : shape_class(figure)
{
    next_link.assign(this);
    previous_link.assign(this);
}

shape_class* sentinel_class::clone() const
{
    return new sentinel_class(*this);
}

int32_t sentinel_class::unimplemented_line(bool second_range) const
{
    return second_range ? 410 : 409;
}
