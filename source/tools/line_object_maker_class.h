#pragma once
// Pen > Closed Line and Open Line: each press adds a point to the figure's
// line being drawn (each its own undo step); a double click, a press on the
// first point of a closed line, or another tool finishes the line as one
// undo step that creates it.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/vec3.h"
#include "tools/click_handler_class.h"

class line_object_maker_class : public click_handler_class {
public:
    // Installs itself, then sets the undo mark that finishing rolls back to.
    line_object_maker_class(figure_class* owner, bool closed, bool keep);
    ~line_object_maker_class() override;

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    void idle(int32_t modifier_bits) override;
    bool takes_presses() override { return true; }
    bool takes_modified_presses() override;
    bool is_pen_tool() override { return true; }
    // Rolls the point steps back to the mark and links the line (one undo
    // step) when it has a point; the figure lets the line go either way.
    // Installing the next tool calls it; a second call does nothing.
    void finish() override;

    // With a handle the last point gets independent handles and this out
    // handle; without, its out handle goes back onto the point. A point whose
    // handle kind is outside 0 to 2 raises 414.
    void set_last_handle(const vec3* out_handle);
    // Within half a grid step of the first point on every axis.
    bool near_first_point(const vec3& p, const vec3& first) const;

    int32_t last_time = 0;  // ms: the last point's release, or the last handle press
    point last_press{-1, -1};
    int32_t last_modifier_bits = 0;
    uint8_t closed = 0;
    uint8_t keep = 0;

private:
    bool finished_ = false;
};
