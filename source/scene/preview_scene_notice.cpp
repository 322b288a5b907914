/*
 * Keeps the installed preview maker; making a preview scene yields null until a maker is
 * installed.
 */
#include "scene/preview_scene_notice.h"

namespace {
preview_scene_maker installed_maker = nullptr;
}  // namespace

void install_preview_scene_maker(preview_scene_maker maker)
{
    installed_maker = maker;
}

preview_scene_notice* make_preview_scene(figure_class* figure)
{
    return installed_maker ? installed_maker(figure) : nullptr;
}
