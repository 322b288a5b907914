/*
 * Keeps the one opener installed at start-up and forwards each request for a figure's image window
 * to it. It answers null until an opener is installed.
 */
#include "scene/rendered_image_notice.h"

namespace {
image_window_opener installed_opener = nullptr;
}  // namespace

void install_image_window_opener(image_window_opener opener)
{
    installed_opener = opener;
}

rendered_image_notice* open_image_window_for(figure_class* figure)
{
    return installed_opener ? installed_opener(figure) : nullptr;
}
