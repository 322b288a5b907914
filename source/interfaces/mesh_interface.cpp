/*
 * Keeps one counted reference on a mesh_class grid for the interface's lifetime: the constructor
 * adds it and the destructor drops it, skipping both for a null grid, and interfaces compare equal
 * by grid pointer.
 */
#include "interfaces/mesh_interface.h"

#include <new>
#include <typeinfo>

#include "geometry/mesh_class.h"
#include "interfaces/interface_checks.h"

mesh_interface::~mesh_interface()
{
    if (grid_)
        grid_->release_reference();
}

mesh_interface* mesh_interface::destroy(int32_t flags)
{
    this->~mesh_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool mesh_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "meshinterface", __LINE__);
    return grid_ == dynamic_cast<mesh_interface&>(*other).grid_;
}

mesh_interface::mesh_interface(mesh_class* grid) : grid_(grid)
{
    if (grid_)
        grid_->add_reference();
}
