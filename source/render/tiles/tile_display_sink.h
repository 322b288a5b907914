#pragma once
// Where a rendering shows its progress: the image window's view, which
// queues the drawing for the user-interface thread. Called on the renderer's
// and the ray-tracer workers' threads; rectangles are in window pixels (image
// pixels times the image scale over 16).

#include "foundation/rectangle.h"
#include "foundation/rgb.h"

class tile_display_sink {
public:
    virtual ~tile_display_sink() = default;

    // A tile being rendered: fill the rectangle in the worker's colour, then
    // outline it in black.
    virtual void tile_started(const rectangle& window_rect, const rgb& color) = 0;
    // Pixels of the image changed (a tile's samples, rows of a scan-line
    // pass): draw the image into the rectangle, or repaint it.
    virtual void update(const rectangle& window_rect) = 0;

protected:
    tile_display_sink() = default;
    tile_display_sink(const tile_display_sink&) = default;
    tile_display_sink& operator=(const tile_display_sink&) = default;
};
