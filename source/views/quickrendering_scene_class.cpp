#include "views/quickrendering_scene_class.h"

quickrendering_scene_class* create_quickrendering_scene(figure_class* figure)
{
    return new quickrendering_scene_class(figure);
}

void install_preview_scenes()
{
    preview_scene_maker.install(
        [](figure_class* figure) -> preview_scene_notice* { return create_quickrendering_scene(figure); });
}
