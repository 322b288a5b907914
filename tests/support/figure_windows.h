#pragma once
// The figure holds its windows and preview through the model's notice
// classes; tests look at the concrete objects the higher layers made.

#include "render/image_window_class.h"
#include "scene/figure_class.h"
#include "views/figure_window_class.h"
#include "views/quickrendering_scene_class.h"

inline figure_window_class* figure_window_of(const figure_class& figure)
{
    return static_cast<figure_window_class*>(figure.figure_window.get());
}

inline image_window_class* image_window_of(const figure_class& figure)
{
    return static_cast<image_window_class*>(figure.image_window.get());
}

inline quickrendering_scene_class* quickrendering_scene_of(const figure_class& figure)
{
    return static_cast<quickrendering_scene_class*>(figure.quickrendering_scene.get());
}
