#pragma once
// Three small tools of the Tools menu: Solid sweeps the selection with the
// extrude or revolve drag, Offset drags the active part's joint offset, IK 1
// to 9 drag an end effector through inverse kinematics. Without keep the
// selection tool takes over after one press.

#include <cstdint>

#include "foundation/point.h"
#include "tools/click_handler_class.h"

class solid_handler_class : public click_handler_class {
public:
    // command: 40072 extrude, 40073 revolve.
    solid_handler_class(figure_class* owner, int32_t command, bool keep);
    ~solid_handler_class() override;
    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool takes_presses() override { return true; }

    uint32_t keep;  // bool32
    int32_t command;
};

class offset_handler_class : public click_handler_class {
public:
    offset_handler_class(figure_class* owner, bool keep);
    ~offset_handler_class() override;
    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool takes_presses() override { return true; }
    bool takes_modified_presses() override { return true; }

    uint32_t keep;  // bool32
};

class ik_handler_class : public click_handler_class {
public:
    ik_handler_class(figure_class* owner, int32_t ik_number, bool keep);
    ~ik_handler_class() override;
    void mouse_down(int32_t button, vec3 point, int32_t pane, int32_t x, int32_t y, int32_t modifier_bits,
                    int32_t time, vec3* depth_half_point) override;
    bool takes_presses() override { return true; }
    bool takes_modified_presses() override { return true; }

    int32_t ik_number;  // 1 to 9
    uint32_t keep;      // bool32
};

// Starts the inverse-kinematics drag of the figure's modelling window with the
// solver setting ik_number (the number of joints it moves).
void start_ik_tracker(figure_class* figure, int32_t ik_number, int32_t x, int32_t y, int32_t pane,
                      const vec3& press_point);

// The menu ids of IK 1 to 9 in order.
int32_t ik_number_of(uint16_t id);

// Enters the tools' makers and the Solid items' menu state (at start-up, from
// install_tool_commands).
void install_solid_offset_ik_tools();
