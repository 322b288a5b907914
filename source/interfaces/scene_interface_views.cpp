// The scene interface's rendering interface, its view commands and the
// control-point memory.

#include "interfaces/scene_interface.h"

#include "interfaces/rendering_interface.h"

rendering_interface* scene_interface::get_rendering_interface(void*)
{
    auto* made = new rendering_interface(&open_figure());
    made->AddRef();
    return made;
}
