#include "interfaces/image_interface.h"

#include <new>
#include <typeinfo>

#include "interfaces/interface_checks.h"
#include "platform/offscreen_class.h"
#include "scene/image_interface_query.h"

image_interface::~image_interface()
{
    if (image_)
        image_->release_reference();
}

image_interface* image_interface::destroy(int32_t flags)
{
    this->~image_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool image_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "imageinterface", __LINE__);
    return image_ == dynamic_cast<image_interface&>(*other).image_;
}

image_interface::image_interface(offscreen_class* image) : image_(image)
{
    if (image_)
        image_->add_reference();
}

void install_image_interface_functions()
{
    set_image_interface_functions([](image_interface* image) { return image ? image->image() : nullptr; },
                                  [](offscreen_class* image) {
                                      auto* made = new image_interface(image);
                                      made->AddRef();
                                      return made;
                                  });
}
