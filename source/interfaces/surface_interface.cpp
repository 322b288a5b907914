#include "interfaces/surface_interface.h"

#include <new>
#include <typeinfo>

#include "interfaces/interface_checks.h"
#include "scene/texture_class.h"

surface_interface::~surface_interface()
{
    if (surface_)
        surface_->release_reference();
}

surface_interface* surface_interface::destroy(int32_t flags)
{
    this->~surface_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool surface_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "surfaceinterface", __LINE__);
    return surface_ == dynamic_cast<surface_interface&>(*other).surface_;
}

surface_interface::surface_interface(texture_class* surface, shape_class* shape, figure_class* figure)
    : surface_(surface), shape_(shape), figure_(figure)
{
    if (surface_)
        surface_->add_reference();
}

void surface_interface::bind(shape_class* shape, figure_class* figure)
{
    shape_ = shape;
    figure_ = figure;
}
