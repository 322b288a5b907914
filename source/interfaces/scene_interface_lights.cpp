// The scene interface's distant-light, fog and background interfaces.

#include "interfaces/scene_interface.h"

#include "interfaces/background_interface.h"
#include "interfaces/distant_light_interface.h"
#include "interfaces/fog_interface.h"
#include "scene/figure_class.h"

namespace {

// Adds one reference to a freshly allocated interface before handing it back, so the caller owns
// that reference and must release it.
template <class Interface> Interface* made_with_reference(Interface* made)
{
    made->AddRef();
    return made;
}

}  // namespace

// Each call makes a new interface object bound to this interface's open figure, not a shared one;
// the void* argument is unused.
distant_light_interface* scene_interface::get_distant_light_interface(void*)
{
    return made_with_reference(new distant_light_interface(&open_figure()));
}

background_interface* scene_interface::get_background_interface(void*)
{
    return made_with_reference(new background_interface(&open_figure()));
}

fog_interface* scene_interface::get_fog_interface(void*)
{
    return made_with_reference(new fog_interface(&open_figure()));
}
