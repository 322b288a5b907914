#pragma once
// After an edit: the tool windows re-read the figure at the next idle step
// (with_browser: the scene browser too), and the active figure's tool leaves
// the texture-mapping mode.

#include "foundation/installed_hook_template.h"

class figure_class;

void refresh_after_edit(bool with_browser);

// The surface window refreshes its mapping control when the figure is the
// active one. The tool windows install it.
inline installed_hook_template<void (*)(figure_class* figure)> refresh_surface_window_control;
