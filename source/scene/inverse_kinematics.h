#pragma once
// Dragging the end of a joint chain: the joints above the grabbed shape turn,
// slide or swing so that the grabbed point follows the mouse. A coordinate
// descent steps one joint at a time with a step halved when neither
// direction helps, within a time budget per joint read from GetTickCount.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/vec3.h"
#include "platform/mouse_tracker_class.h"
#include "scene/cursor_hide_scope.h"
#include "scene/shape_list.h"

class figure_class;
class ktwindow_class;
class part_class;
struct command_state_buffer;

// The chain, nearest joint first (n from 1): the figure's first selected
// shape and its ancestors that are inverse-kinematics joints, each followed
// by its earlier flat-joint siblings of that kind. Null when there is none.
part_class* ik_joint_at(figure_class* figure, int32_t n);

// The IK n menu entry: "<name> &n\tAlt+n", enabled when joint n exists.
void ik_menu_text(command_state_buffer* buffer, figure_class* figure, int32_t n);

struct ik_state {
    shape_list parts;  // nearest first
    int32_t pane_mode = 0;  // 0..2 a world axis (the pane plane's normal), 3 the view direction
    uint8_t moved = 0;
    vec3 grabbed;  // in the modelling window's frame
    vec3 target;
    vec3 local;  // the grabbed point in the frame of joint 1's children
    figure_class* figure = nullptr;
};

// The frame of the part's children in the modelling window's frame.
mat4 ik_children_view_matrix(const part_class* part);
// Squared distance between the target and the local point carried back.
float ik_error(const ik_state& state);
void ik_solve(ik_state& state);

// How long one joint may be stepped in one pass.
constexpr uint32_t ik_budget_ms = 100;

class ik_tracker_class : public mouse_tracker_class {
public:
    // Collects joints 1 .. joint_count; quiet_error when there is none.
    ik_tracker_class(figure_class* figure, ktwindow_class* window, point mouse, int32_t pane, int32_t joint_count,
                     const vec3& grabbed);
    ~ik_tracker_class() override = default;
    void moved(int32_t x, int32_t y) override;
    void finished() override;

    figure_class* figure;
    int32_t pane;
    ik_state state;
    vec3 target;
    part_class* last_part = nullptr;

private:
    cursor_hide_scope cursor_hidden_;
};

// Builds the tracker and makes it the active mouse tracker.
void start_ik_drag(figure_class* figure, ktwindow_class* window, point mouse, int32_t pane, int32_t joint_count,
                   const vec3& grabbed);
