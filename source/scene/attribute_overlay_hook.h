#pragma once
// The wireframe decorations that plug-in components draw for a shape's
// attribute records. The plug-in host installs the drawer; until it does, a
// shape's attributes add nothing to its wireframe.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class shape_class;

// Asked once per pane, after the pane is set up with the shape's matrix.
inline installed_hook_template<void (*)(shape_class* shape, int32_t flags)> attribute_overlay_drawer;
