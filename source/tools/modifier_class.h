#pragma once
// The modify tool, which edits the control points of the selected shapes: a
// press picks a point or a handle and drags it, Ctrl toggles single points,
// X with Z or Ctrl deletes the selected points or, away from them, starts the
// scissors; elsewhere the rubber band selects.

#include "tools/click_handler_class.h"

class modifier_class : public click_handler_class {
public:
    // Installs itself as the figure's current tool; the window redraws.
    explicit modifier_class(figure_class* owner);
    // Replaced, the window redraws without the points.
    void finish() override;

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    // Ctrl+M and Ctrl+Shift+M: the single selected point steps on (or back)
    // through the selected shapes' points, wrapping round.
    void modify_control_points(bool forward, command_state_buffer* state) override;
    // The point edits work on the selected points of the selected shapes.
    void iron(command_state_buffer* state) override;
    void smooth(command_state_buffer* state, bool smooth, int32_t unused) override;
    void reverse(command_state_buffer* state) override;
    void degenerate(command_state_buffer* state) override;
    void switch_surface(command_state_buffer* state) override;
    // With Z or Ctrl the selected points go, else the figure deletes shapes.
    void clear(int32_t modifier_bits, command_state_buffer* state) override;
    void select_all(command_state_buffer* state) override;
    // The selected points of the active line take the selected memory points.
    void apply_memory(bool smooth) override;
    bool takes_presses() override { return true; }
    bool takes_modified_presses() override { return true; }
    bool has_pending_operation() override { return true; }
    bool uses_cursor_hit() override { return false; }
    bool shows_control_points() override { return true; }
};
