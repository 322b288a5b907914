#include "interfaces/scene_interface.h"

#include <new>
#include <typeinfo>

#include "interfaces/interface_checks.h"
#include "interfaces/interface_factories.h"

scene_interface::scene_interface(figure_class* figure) : figure_(figure) {}

scene_interface* scene_interface::destroy(int32_t flags)
{
    this->~scene_interface();
    if (flags & 1)
        ::operator delete(this);
    return this;
}

bool scene_interface::is_same_object(zolve_interface* other, void*)
{
    require_object(other, "sceneinterface", __LINE__);
    return figure_ == dynamic_cast<scene_interface&>(*other).figure_;
}

scene_interface* make_scene_interface(figure_class* figure)
{
    auto* made = new scene_interface(figure);
    made->AddRef();
    return made;
}
