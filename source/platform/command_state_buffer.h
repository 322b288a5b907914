#pragma once
// The menu state of a command: its item text, then the enabled and checked
// bytes. An edit command called with one only reports; with none it acts.

#include <cstdint>

struct command_state_buffer {
    char text[256] = {};
    uint8_t enabled = 0;
    uint8_t checked = 0;
};
