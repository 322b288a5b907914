#include "views/quickrendering_scene_class.h"

quickrendering_scene_class* create_quickrendering_scene(figure_class* figure)
{
    return new quickrendering_scene_class(figure);
}
