// The components run on the scene or on an image box from a menu: what
// they do not answer raises 940.

#include "interfaces/browser_interface.h"
#include "interfaces/figure_interface.h"
#include "interfaces/image_box_interface.h"
#include "interfaces/rendering_image_interface.h"

void figure_interface::run_on_scene(scene_interface*, void*)
{
    not_implemented();
}

void browser_interface::run_on_scene(scene_interface*, void*)
{
    not_implemented();
}

void rendering_image_interface::run_on_scene(scene_interface*, void*)
{
    not_implemented();
}

void image_box_interface::filter_image(image_interface*, void*)
{
    not_implemented();
}
