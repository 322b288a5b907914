#include "interfaces/meshes_interface.h"

#include <new>
#include <typeinfo>

#include "geometry/meshes_class.h"
#include "interfaces/interface_checks.h"

meshes_interface::~meshes_interface()
{
    if (grid_)
        grid_->release_reference();
}

meshes_interface* meshes_interface::destroy(int32_t flags)
{
    this->~meshes_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool meshes_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "meshesinterface", __LINE__);
    return grid_ == dynamic_cast<meshes_interface&>(*other).grid_;
}

meshes_interface::meshes_interface(meshes_class* grid) : grid_(grid)
{
    if (grid_)
        grid_->add_reference();
}
