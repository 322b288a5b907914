#pragma once
// Small services of the platform layer: the screen, window hosts, dynamic
// command ids, the colour chooser, typed full-width digits, byte order.

#include <cstddef>
#include <cstdint>

#include "foundation/rectangle.h"
#include "foundation/rgb.h"

class CWnd;
class ktwindow_class;

// (0, 0, screen width, screen height).
rectangle screen_rect();
// The framework window that hosts a platform window; null for none.
CWnd* ktwindow_host_wnd(const ktwindow_class* window);

// 60004 on the first call, then 60008, 60012 … up to 60996, then 0: the
// plug-in menu entries' ids; the executor routes 60000 to 60999 to them.
uint32_t next_dynamic_command_id();
inline constexpr uint32_t last_plugin_command_id = 60996;
// The next id is 60004 again (registration starting over in tests).
void restart_dynamic_command_ids();

// The system colour dialog, opened fully, owned by the window's host;
// true with the colour set on OK, false (unchanged) on Cancel.
bool choose_colour(rgb& colour, ktwindow_class* owner = nullptr);

// Rewrites in place, one byte a character: digits, '+', '-', '.', '/', ':'
// stay, their full-width and ideographic forms become them, anything else a
// space. The text is UTF-8.
void full_width_to_ascii(char* text);

// Values are little-endian here already: changes nothing, answers false.
bool to_little_endian(size_t size, void* value);
// Reverses a 2-, 4- or 8-byte value in place; other sizes stay.
void swap_bytes(size_t size, void* value);
