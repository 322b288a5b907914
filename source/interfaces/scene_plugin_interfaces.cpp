// The components run on the scene, on an image box or on an attribute from
// a menu: what they do not answer raises 940.

#include "interfaces/attribute_editor_interface.h"
#include "interfaces/browser_interface.h"
#include "interfaces/figure_interface.h"
#include "interfaces/image_box_interface.h"
#include "interfaces/rendering_image_interface.h"

// Gives the plug-in components that run on the scene, on an image box or on an attribute their
// base bodies: each body only calls not_implemented and ignores its arguments, so a component
// class that supplies no version of its own fails the call instead of acting.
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

void attribute_editor_interface::edit_shape_attribute(shape_interface*, void*)
{
    not_implemented();
}

void attribute_editor_interface::edit_distant_light_attribute(distant_light_interface*, int32_t, void*)
{
    not_implemented();
}

void attribute_editor_interface::edit_camera_attribute(camera_interface*, int32_t, void*)
{
    not_implemented();
}

// The three applies_to queries likewise reach not_implemented before any answer is formed.
bool attribute_editor_interface::applies_to_shapes(void*)
{
    not_implemented();
}

bool attribute_editor_interface::applies_to_distant_light(void*)
{
    not_implemented();
}

bool attribute_editor_interface::applies_to_camera(void*)
{
    not_implemented();
}
