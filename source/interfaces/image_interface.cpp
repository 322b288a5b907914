#include "interfaces/image_interface.h"

#include "files/offscreen_class.h"
#include "scene/image_interface_seam.h"

image_interface::image_interface(offscreen_class* image) : image_(image) {}

image_interface::~image_interface() = default;

void image_interface::release()
{
    if (--references_ == 0)
        delete this;
}

void install_image_interface_functions()
{
    set_image_interface_functions([](image_interface* image) { return image->image(); },
                                  [](offscreen_class* image) { return new image_interface(image); });
}
