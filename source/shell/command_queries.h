#pragma once
// What the executor and the menu state read of a figure.

#include "scene/figure_class.h"
#include "tools/click_handler_class.h"
#include "views/quickrendering_scene_class.h"

inline quickrendering_scene_class* quickrendering_scene_of(const figure_class* figure)
{
    return static_cast<quickrendering_scene_class*>(figure->quickrendering_scene.get());
}

// Whether any of the figure's five view pictures is set.
inline bool has_template(const figure_class* figure)
{
    for (const auto& picture : figure->template_images)
        if (picture)
            return true;
    return false;
}
