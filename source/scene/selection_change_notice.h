#pragma once
// What the model tells the plug-ins when a figure's selection changes. The
// plug-in host installs it; until then nothing happens.

#include "foundation/installed_hook_template.h"

class figure_class;
class shape_list;

inline installed_hook_template<void (*)(figure_class*, const shape_list& old_list, const shape_list& new_list)>
    selection_changed_hook;
