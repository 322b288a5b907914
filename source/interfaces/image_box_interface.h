#pragma once
// An image-box filter: it changes the picture of the active image box.
// Positions 205 on follow the plug-in base.
//
// Plug-in binary interface header: it includes nothing of ours.

#include "interfaces/plugin_interface.h"

class image_interface;

class __attribute__((visibility("default"))) image_box_interface : public plugin_interface {
public:
    virtual void filter_image(image_interface* image, void* reserved = nullptr);  // 205

protected:
    image_box_interface() = default;
    ~image_box_interface() = default;
};
