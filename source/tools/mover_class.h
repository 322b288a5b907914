#pragma once
// The Move and Copy tools: each press in a pane starts one transformation
// drag of the selection (the Copy tools first duplicate it), or, for
// Special, asks for the numbers. With the modify tool kept as the saved
// tool the selected control points are transformed instead of whole shapes.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/point.h"
#include "foundation/vec3.h"
#include "resources/command_ids.h"
#include "scene/cursor_tracking.h"
#include "tools/click_handler_class.h"

class mouse_tracker_class;
class mover_class;

// Move 40045-40050 and Copy 40055-40060: Translate, Rotate, Scale,
// Uni-Scale, Skew, Special.
enum mover_command : int32_t {
    move_translate = command_move_translate,
    move_special = command_move_special,
    copy_translate = command_copy_translate,
    copy_special = command_copy_special,
};
inline bool is_copy_command(int32_t command)
{
    return command >= copy_translate && command <= copy_special;
}
inline bool is_move_command(int32_t command)
{
    return command >= move_translate && command <= move_special;
}
// Rotate, Scale, Uni-Scale and Skew turn about the selection's centre.
bool is_pivoting_command(int32_t command);

// The transformation drag of the command (Translate to Skew) for a press;
// the drags install it. Until then a press starts nothing.
inline installed_hook_template<mouse_tracker_class* (*)(mover_class* mover, figure_class* figure, int32_t command,
                                                        point press, uint32_t time, int32_t pane, const vec3& start)>
    make_transformation_drag;

class mover_class : public click_handler_class {
public:
    // Installs itself, keeping a current tool with a pending operation as its saved tool.
    mover_class(figure_class* owner, int32_t command, bool keep);
    ~mover_class() override;

    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool has_pending_operation() override { return saved_tool.get() != nullptr; }
    bool takes_presses() override { return true; }
    bool takes_modified_presses() override { return true; }
    void finish() override;

    int32_t command;
    uint32_t keep;  // bool32
    vec3 relative_origin;
    int32_t pushed_points = 0;
    uint8_t copied = 0;

private:
    vec3 selection_centre(bool& found) const;
    // The press point, or with points being transformed the hit control point
    // (keeping the pane's depth coordinate from the press).
    vec3 pivot_press_point(const vec3& at, int32_t pane, int32_t x, int32_t y) const;
    void copy_selection();
    void end_transforming();

    cursor_show_scope cursor_scope_;
    uint8_t ended_ = 0;
};

// The Move and Copy makers in the tool table; at start-up.
void install_move_tools();
