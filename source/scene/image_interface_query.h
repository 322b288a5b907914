#pragma once
// The model's way to the plug-ins' image interface, which the host interface
// layer defines: what image an interface holds, and a new interface over an
// image. The host interface layer installs both at start-up.

class image_interface;
class offscreen_class;

using image_of_interface_function = offscreen_class* (*)(image_interface* image);
// Answers a new interface with one reference taken for the caller.
using new_image_interface_function = image_interface* (*)(offscreen_class* image);

void set_image_interface_functions(image_of_interface_function image_of, new_image_interface_function make);

// Null for a null interface, or until the functions are installed.
offscreen_class* image_of_interface(image_interface* image);
image_interface* new_image_interface(offscreen_class* image);
