#pragma once
// What the model tells a figure's image window: the partial rendering was
// dropped. The image window (render) implements it; the figure owns its
// window through it and asks the installed opener for a new one.

#include "foundation/installed_hook_template.h"
#include "platform/window_place.h"

class figure_class;

class rendered_image_notice {
public:
    virtual ~rendered_image_notice() = default;

    // The toolbar re-reads the figure at the next idle step.
    virtual void partial_rendering_dropped() = 0;
    // The client area as the window records keep it; a window that has no
    // place yet answers an empty one.
    virtual window_place client_place() const { return {}; }
    // Moves the client area's corner to the position on the screen.
    virtual void move_client(const point& position) { (void)position; }
    virtual void resize_client(const point& size) { (void)size; }

protected:
    rendered_image_notice() = default;
    rendered_image_notice(const rendered_image_notice&) = default;
    rendered_image_notice& operator=(const rendered_image_notice&) = default;
};

// Makes and places a new image window for the figure; the render library
// installs it at start-up.
inline installed_hook_template<rendered_image_notice* (*)(figure_class* figure)> image_window_opener;
