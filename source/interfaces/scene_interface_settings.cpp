// The scene interface's makers of the interfaces over its figure's
// settings: quick rendering, radiosity, colour correction and animation.

#include "interfaces/animation_settings_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/scene_interface.h"

namespace {

// Each call makes a new interface over the figure and adds one reference before returning it. Two
// calls therefore give two distinct objects, and the caller holds a reference it must release.
template <class Interface> Interface* made_with_reference(figure_class* figure)
{
    auto* made = new Interface(figure);
    made->AddRef();
    return made;
}

}  // namespace

correction_interface* scene_interface::get_correction_interface(void*)
{
    // The four getters differ only in the interface type, and each passes the address of the open
    // figure.
    return made_with_reference<correction_interface>(&open_figure());
}

quickrendering_interface* scene_interface::get_quickrendering_interface(void*)
{
    return made_with_reference<quickrendering_interface>(&open_figure());
}

radiosity_interface* scene_interface::get_radiosity_interface(void*)
{
    return made_with_reference<radiosity_interface>(&open_figure());
}

animation_settings_interface* scene_interface::get_animation_settings_interface(void*)
{
    return made_with_reference<animation_settings_interface>(&open_figure());
}
