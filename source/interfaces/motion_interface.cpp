#include "interfaces/motion_interface.h"

#include <new>
#include <typeinfo>

#include "interfaces/interface_checks.h"
#include "scene/part_class.h"

motion_interface::~motion_interface()
{
    if (part_)
        part_->release_reference();
}

motion_interface* motion_interface::destroy(int32_t flags)
{
    this->~motion_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool motion_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "motioninterface", __LINE__);
    return part_ == dynamic_cast<motion_interface&>(*other).part_;
}

motion_interface::motion_interface(part_class* part) : part_(part)
{
    if (part_)
        part_->add_reference();
}
