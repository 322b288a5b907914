#pragma once
// The pen's drag on the point it just placed: the pointer pulls the point's
// linked handle pair (out handle at the pointer, in handle mirrored through
// the point); the release records the point as one undo step.

#include <cstdint>

#include "tools/dragging_tracker_class.h"

class line_class;
class line_object_maker_class;
class xor_overlay_scope;

class line_dragging_class : public dragging_tracker_class {
public:
    line_dragging_class(line_object_maker_class* maker, line_class* line, int32_t index, point press,
                        uint32_t press_time, int32_t pane, const vec3& start, const vec3* origin);

    bool begin() override;
    void update(const vec3& point, int32_t x, int32_t y) override;
    void end() override;
    // The line stays in the overlay until the release: no repaint in between.
    void redraw() override {}
    bool redraw_repaints() override { return false; }

    line_object_maker_class* maker;  // compared with the figure's tool, never followed unless it is still current
    int32_t index;

private:
    line_class* line() const;
    void draw(const xor_overlay_scope& scope);

    bool drawn_ = false;
};
