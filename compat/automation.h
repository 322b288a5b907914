#pragma once
// What tests use to drive the program without a person: input injected the
// way the display's input arrives, running the queue until it is idle, a
// manual clock, the pixels of windows, and logs of cursors and modal loops.

#include <initializer_list>
#include <string>
#include <vector>

#include "compat/manual_clock.h"
#include "compat/modal_loop.h"
#include "compat/pixel_buffer.h"
#include "compat/win_rect.h"

// Screen coordinates; buttons 0 left, 1 right, 2 middle.
void inject_mouse_move(POINT screen_point);
void inject_mouse_down(POINT screen_point, int button = 0);
void inject_mouse_up(POINT screen_point, int button = 0);
// delta in multiples of 120, positive away from the user.
void inject_mouse_wheel(POINT screen_point, int delta);
void inject_key_down(UINT key);
void inject_key_up(UINT key);
// Presses the held keys, presses and releases the key, releases the held keys in reverse.
void inject_key(UINT key, std::initializer_list<UINT> held_keys = {});
// A WM_CHAR to the focused window, without a key.
void inject_character(UINT character);

// A point of a window's client area on the screen.
POINT screen_point_of(HWND window, int x, int y);
// Press and release at a client point, with keys held around them.
void inject_click(HWND window, int x, int y, int button = 0, std::initializer_list<UINT> held_keys = {});

// Dispatches (through the application's pre-filter when there is one) until
// no message, paint or due timer waits; answers how many it dispatched. Throws
// std::runtime_error after a million, which only a window that never
// validates its update area causes.
int run_until_idle();
// count times: run_until_idle, then the application's idle handler once.
void run_idle_ticks(int count);

// The window's pixels as they show on the screen (its children composed in):
// the client area, or with whole_window its frame too.
pixel_buffer window_pixels(HWND window, bool whole_window = false);
// Writes 8-bit RGB; false when the file cannot be written.
bool save_png(const char* path, const pixel_buffer& pixels);

// The ids of the cursors set, oldest first (0 for none).
const std::vector<int>& cursor_change_log();
void clear_cursor_change_log();

// Back to a known start: keys and buttons up, logs and scripts empty, every
// window of this thread destroyed, the system clock back, the clipboard empty
// and no drop targets.
void reset_automation();
