#include "interfaces/image_interface.h"

#include "platform/offscreen_class.h"
#include "scene/image_interface_query.h"

image_interface::image_interface(offscreen_class* image) : image_(image)
{
    if (image_)
        image_->add_reference();
}

image_interface::~image_interface()
{
    if (image_)
        image_->release_reference();
}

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
