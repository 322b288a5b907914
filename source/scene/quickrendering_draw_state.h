#pragma once
// The quick renderer's process-wide drawing state: a drawing holds the lock
// for the figure it draws; the stop byte asks it to end early.

#include <cstdint>

#include "foundation/lock_class.h"

class figure_class;

struct quickrendering_draw_state_record {
    lock_class lock{true};
    uint8_t stop = 0;
    figure_class* figure = nullptr;
};

quickrendering_draw_state_record& quickrendering_draw_state();
