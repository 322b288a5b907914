/*
 * Keeps the two functions the host interface layer installs and forwards to them; a null argument
 * or a function not yet installed answers null without a call.
 */
#include "scene/image_interface_query.h"

namespace {

image_of_interface_function installed_image_of = nullptr;
new_image_interface_function installed_make = nullptr;

}  // namespace

void set_image_interface_functions(image_of_interface_function image_of, new_image_interface_function make)
{
    installed_image_of = image_of;
    installed_make = make;
}

offscreen_class* image_of_interface(image_interface* image)
{
    return image && installed_image_of ? installed_image_of(image) : nullptr;
}

image_interface* new_image_interface(offscreen_class* image)
{
    return image && installed_make ? installed_make(image) : nullptr;
}
