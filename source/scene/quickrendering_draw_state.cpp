#include "scene/quickrendering_draw_state.h"

quickrendering_draw_state_record& quickrendering_draw_state()
{
    // Kept to the end of the process: figures torn down late still pass through its lock.
    static quickrendering_draw_state_record* const state = new quickrendering_draw_state_record();
    return *state;
}
