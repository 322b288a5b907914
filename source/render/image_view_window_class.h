#pragma once
// The image window's scrolling view: paints the figure's rendered images at
// its display scale, shows the rendering's tiles and repaints the finished
// areas at most once a second, marks a rectangle to render alone (left drag
// with Z or Ctrl), drags the image out and opens the "Rendering" menu.

#include <cstdint>

#include "foundation/lock_class.h"
#include "foundation/rectangle.h"
#include "platform/mouse_tracker_class.h"
#include "platform/window_class.h"
#include "render/tiles/tile_display_sink.h"

class figure_class;
class image_window_class;
class image_view_window_class;

// Areas of the view the rendering finished, repainted together.
class pending_update_record {
public:
    static constexpr uint32_t flush_interval = 1000;  // milliseconds

    explicit pending_update_record(image_view_window_class* view) : view(view) {}

    // Nothing pending; the next tick flushes at once.
    void reset();
    void add(const rectangle& rect);
    // Flushes when more than a second passed since the last flush.
    void tick();
    void flush();
    rectangle pending();

    rectangle rect{0, 0, 0, 0};
    uint32_t last_flush = 0;
    image_view_window_class* view;
    lock_class lock{true};
};

class image_view_window_class : public window_class, public tile_display_sink {
public:
    static constexpr uint32_t creation_flags = 96;
    static constexpr int32_t rendering_menu_id = 168;

    explicit image_view_window_class(image_window_class* owner);

    void draw(ktgraphic_context_class* context, const rectangle& clip) override;
    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override;
    void size_changed(int32_t width, int32_t height, int32_t flag) override;
    // What a new client size of w x h means: the last layout size, the image
    // size when the window is followed, the scroll extent.
    void laid_out(int32_t width, int32_t height);

    // The rendering's progress (any thread), in view pixels.
    void tile_started(const rectangle& window_rect, const rgb& color) override;
    void update(const rectangle& window_rect) override;

    figure_class* figure() const;

    uint8_t remember = 1;                // size changes note the last layout size
    int32_t last_layout_size[2] = {0, 0};  // in image pixels
    pending_update_record pending{this};
    image_window_class* image_window;
};

// The rubber band of a partial rendering: on release its rectangle, in image
// pixels, is rendered alone.
class partial_rendering_tracker_class : public mouse_tracker_class {
public:
    partial_rendering_tracker_class(image_view_window_class* view, int32_t x, int32_t y, uint32_t tick,
                                    bool render_all);
    ~partial_rendering_tracker_class() override;

    bool started() override;
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    // Left and top the smaller coordinates; an empty side grows to one pixel.
    static rectangle normalized(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // A band in view pixels as image pixels at the display scale.
    static rectangle image_area(const rectangle& band, int32_t scale);

    image_view_window_class* view;
    figure_class* figure;
    int32_t press_x, press_y;
    int32_t current_x, current_y;
    bool render_all;

private:
    void invert();
    bool drawn_ = false;
};
