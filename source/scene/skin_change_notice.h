#pragma once
// What the model tells the skin window: a shape's geometry changed. The skin
// window answers only for the active shape of the active figure; until it is
// installed nothing happens.

#include "foundation/installed_hook_template.h"

class figure_class;
class shape_class;

inline installed_hook_template<void (*)(figure_class*, shape_class*)> notify_skin_changed;
