#pragma once
// What the menus ask of the plug-in host.

#include <cstdint>

#include "scene/figure_class.h"

// Plug-in and custom-information items act on the active figure.
inline bool plugin_command_enabled(int32_t id)
{
    (void)id;
    return active_figure() != nullptr;
}
