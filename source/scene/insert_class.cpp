/*
 * Copies an insert shape whole and answers its unimplemented_line numbers.
 */
#include "scene/insert_class.h"

shape_class* insert_class::clone() const
{
    return new insert_class(*this);
}

int32_t insert_class::unimplemented_line(bool second_range) const
{
    return second_range ? 422 : 421;
}
