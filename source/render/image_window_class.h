#pragma once
// The figure's rendered-image window: a toolbar, a progress strip and an
// image view. Only its placement and the toolbar's refresh flag are here yet.

#include <cstdint>

#include "foundation/point.h"
#include "render/rendering_window_notice.h"
#include "scene/rendered_image_notice.h"

class figure_class;

class image_window_class : public rendered_image_notice, public rendering_window_notice {
public:
    figure_class* figure;
    uint8_t follow = 1;           // the image size follows the window
    uint8_t toolbar_refresh = 0;  // the toolbar re-reads the figure at the next idle step
    const char* title = nullptr;
    point toolbar_position{0, 0};
    point view_position{0, 15};
    point position{0, 0};  // outer top-left corner
    point client_position{0, 0};
    point client_size{0, 0};
    point view_size{0, 0};

    explicit image_window_class(figure_class* owner);
    image_window_class(const image_window_class&) = delete;
    image_window_class& operator=(const image_window_class&) = delete;
    ~image_window_class() override = default;

    void partial_rendering_dropped() override { toolbar_refresh = 1; }
    void refresh_toolbar() override { toolbar_refresh = 1; }
    // Shown while it exists, with a sizing frame.
    window_place client_place() const override { return {client_position, client_size, 1, 1}; }
    void move_client(const point& to) override { move_client_to(to.x, to.y); }
    void resize_client(const point& to) override { set_client_size(to.x, to.y); }

    void move_to(int32_t x, int32_t y) { position = {x, y}; }
    void move_client_to(int32_t x, int32_t y) { client_position = {x, y}; }
    // Negative sizes are ignored.
    void set_client_size(int32_t w, int32_t h);
    // The view takes the size of the current rendering setting's image.
    void fit_view_to_image() override;
    // A window whose title bar lies on no monitor moves to (10, 40).
    void keep_on_screen() {}
};

// Makes and places a figure's image window: at (80, 30), or at the figure's
// saved place and size when it has one.
image_window_class* open_image_window(figure_class* figure);
// Installs open_image_window as the model's image-window opener (at start-up).
void install_image_windows();
