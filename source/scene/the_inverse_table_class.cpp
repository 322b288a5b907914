/*
 * Gives the table its forward curve: the correction's tone of t.
 */
#include "scene/the_inverse_table_class.h"

#include "scene/color_correction.h"

float the_inverse_table_class::forward(float t) const
{
    return correction_->tone(t);
}
