/*
 * Copying a master surface gives the copy its own surface: when the copied base still holds the
 * source's surface object, a new texture copied from that surface replaces it.
 */
#include "scene/master_surface_class.h"

#include "scene/texture_class.h"

master_surface_class::master_surface_class(const master_surface_class& source) : shape_class(source)
{
    if (source.surface.get() && surface.get() == source.surface.get())
        surface.assign(new texture_class(*source.surface.get()));
}

shape_class* master_surface_class::clone() const
{
    return new master_surface_class(*this);
}

int32_t master_surface_class::unimplemented_line(bool second_range) const
{
    return second_range ? 636 : 635;
}
