/*
 * Runs the progress bar. WM_CREATE attaches a progress_state with range 0 to 100, position 0 and
 * step 10. Every position change goes through move_to, which clamps and repaints. Messages that
 * arrive with no state answer 0. Painting fills a share of the sunken inside that matches the
 * position's share of the range.
 */
#include "compat/controls/progress_bar.h"

#include <algorithm>

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/def_window_proc.h"
#include "compat/surface_paint.h"
#include "compat/window_messages.h"

namespace {

struct progress_state : control_state {
    int lower = 0;
    int upper = 100;
    int position = 0;
    int step = 10;
};

// Sets the position clamped to the range and gives the previous one.
LRESULT move_to(HWND window, progress_state& state, int position)
{
    int previous = state.position;
    // Clamping between the smaller and larger bound keeps a reversed range, with lower above
    // upper, from making std::clamp's limits cross.
    state.position =
        std::clamp(position, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
    if (state.position != previous)
        repaint_control(window);
    return previous;
}

void paint(HWND window, const progress_state& state)
{
    control_paint painter(window);
    RECT client = painter.client();
    painter.sunken(client);
    RECT inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    painter.fill(inside, face_colour_pixel);
    int span = state.upper - state.lower;
    if (span > 0 && inside.right > inside.left) {
        // Widened to long long so position times width cannot overflow int. Position 25 in 0 to
        // 100 over 200 pixels fills 25 * 200 / 100 = 50. A span of zero or less draws no fill.
        long long done =
            static_cast<long long>(state.position - state.lower) * (inside.right - inside.left) / span;
        painter.fill(RECT{inside.left, inside.top, inside.left + static_cast<LONG>(done), inside.bottom},
                     progress_colour_pixel);
    }
}

}  // namespace

LRESULT progress_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    progress_state* state = state_of<progress_state>(window);
    switch (message) {
    case WM_CREATE: attach_control_state(window, new progress_state); return 0;
    case WM_NCDESTROY: free_control_state(window); break;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
        if (!state)
            return 0;
        // The previous range is packed as two 16-bit words, so 32-bit bounds are truncated in the
        // answer.
        LRESULT previous = MAKELPARAM(static_cast<WORD>(state->lower), static_cast<WORD>(state->upper));
        if (message == PBM_SETRANGE) {
            // SHORT sign-extends each 16-bit half, so negative bounds survive.
            state->lower = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lparam)));
            state->upper = static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lparam)));
        } else {
            state->lower = static_cast<int>(wparam);
            state->upper = static_cast<int>(lparam);
        }
        // Re-clamps the position into the new range. The repaint after it is needed even when the
        // position stays, since the filled share depends on the range.
        move_to(window, *state, state->position);
        repaint_control(window);
        return previous;
    }
    case PBM_GETRANGE: return state ? (wparam ? state->lower : state->upper) : 0;
    case PBM_SETPOS: return state ? move_to(window, *state, static_cast<int>(wparam)) : 0;
    case PBM_DELTAPOS: return state ? move_to(window, *state, state->position + static_cast<int>(wparam)) : 0;
    case PBM_SETSTEP: {
        if (!state)
            return 0;
        int previous = state->step;
        state->step = static_cast<int>(wparam);
        return previous;
    }
    case PBM_STEPIT:
        if (!state)
            return 0;
        // Stepping past the end starts over from the lower bound, as the platform's bar does.
        if (state->position + state->step > state->upper)
            return move_to(window, *state, state->lower + (state->position + state->step - state->upper));
        return move_to(window, *state, state->position + state->step);
    case PBM_GETPOS: return state ? state->position : 0;
    case WM_PAINT:
        if (state) {
            paint(window, *state);
            return 0;
        }
        break;
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
