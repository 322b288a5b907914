/*
 * Sets or clears the base colour of each visited shape that uses the walk's surface.
 */
#include "scene/color_setter_class.h"

#include <cstring>

#include "scene/child_range.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/shape_class.h"

bool color_setter_class::visit(shape_class* shape)
{
    if (shape->surface.get() != surface_)
        return false;
    if (has_color_) {
        shape->own_base_color = 1;
        shape->base_color = color_;
        // The value's bytes go into the colour word unchanged; the children then go through
        // inherit_wireframe_color.
        std::memcpy(&shape->base_color_word, &value_, sizeof value_);
        for (shape_class* child : children(shape))
            inherit_wireframe_color(child);
    } else {
        shape->own_base_color = 0;
        inherit_wireframe_color(shape);
    }
    return false;
}
