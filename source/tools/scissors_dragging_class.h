#pragma once
// The scissors: an X+Z drag in the modify tool draws a cutting line across
// the panes; at the release the selected shapes are asked in turn to cut
// themselves where it crosses them, and the first that cuts ends the search.

#include <cstdint>

#include "tools/dragging_tracker_class.h"

class scissors_dragging_class : public dragging_tracker_class {
public:
    scissors_dragging_class(figure_window_class* window, point press, uint32_t press_time, int32_t pane,
                            const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    // The line stays in the overlay until the release: no repaint in between.
    void redraw() override {}
    bool redraw_repaints() override { return false; }
    bool constrains_with_shift() override { return false; }
    bool snaps() override { return false; }
    void constrain_press_pixel(point press, point& pixel) override;

    int32_t end_pixel[2];

private:
    void invert();
};
