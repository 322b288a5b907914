#pragma once
// The figure's pick state: while the pass is on, each pane's projection
// is narrowed to the pick window (OpenGL window coordinates, origin bottom
// left) and shapes marked '~' are left out.

#include <cstdint>

struct pick_state_record {
    uint8_t pass_on = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const pick_state_record& o) const
    {
        return pass_on == o.pass_on && x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// Saves a pick state and puts it back at the end, so picks nest and an
// exception leaves no trace.
class pick_state_restorer {
public:
    explicit pick_state_restorer(pick_state_record& state) : armed_(1), saved_(state), state_(&state) {}
    ~pick_state_restorer()
    {
        if (armed_)
            *state_ = saved_;
    }
    pick_state_restorer(const pick_state_restorer&) = delete;
    pick_state_restorer& operator=(const pick_state_restorer&) = delete;

private:
    uint8_t armed_;
    pick_state_record saved_;
    pick_state_record* state_;
};
