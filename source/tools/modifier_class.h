#pragma once
// The modify tool, which edits the control points of the selected shapes.
// So far it only holds its place: presses pick nothing, the selected shapes
// show their points and Move and Copy see an operation pending.

#include "tools/click_handler_class.h"

class modifier_class : public click_handler_class {
public:
    // Installs itself as the figure's current tool; the window redraws.
    explicit modifier_class(figure_class* owner);
    ~modifier_class() override;

    bool takes_presses() override { return true; }
    bool takes_modified_presses() override { return true; }
    bool has_pending_operation() override { return true; }
    bool uses_cursor_hit() override { return false; }
    bool shows_control_points() override { return true; }
};
