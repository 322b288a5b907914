#pragma once
// The window records: the figure window (80) and image window (81) of a
// document, the main window's placement (100) and one record per tool window
// of the preferences (its own tag). Windows are seen through window_place,
// which the window itself fills.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/window_place.h"

class chunk_reader;
class figure_class;
class stream_class;

enum window_record_tag : int16_t {
    record_figure_window_info = 80,
    record_image_window_info = 81,
    record_main_window_placement = 100,
};

// The tool windows' record tags. 96 and 106 are kept free: no window bears them.
enum tool_window_record_tag : int16_t {
    record_tool_box_window = 32,
    record_color_window = 33,
    record_background_window = 34,
    record_surface_window = 35,
    record_scene_browser_window = 36,
    record_camera_window = 38,
    record_distant_light_window = 39,
    record_color_list_window = 45,
    record_ruler_window = 51,
    record_correction_window = 66,
    record_message_window = 70,
    record_backdrop_window = 88,
    record_reserved_window_96 = 96,
    record_shortcut_window = 97,
    record_reserved_window_106 = 106,
    record_skin_window = 111,
    record_motion_window = 112,
    record_controlbar_window = 113,  // shown or hidden at once on reading
};

// A tool window as its record sees it; the tool window fills it (tag 0: a
// window without record).
struct tool_window_state {
    int16_t record_tag = 0;
    window_place place;
};

// The main window's placement: maximised, and its normal (restored) rectangle.
struct main_window_placement {
    uint8_t maximised = 0;
    rectangle normal{0, 0, 0, 0};
};

// Whether the tag is one of a tool window's records (the reserved ones included).
bool is_tool_window_record(int16_t tag);

// Record 80 or 81 of one window: its client size (point 1) and position (point 2).
void write_window_info(stream_class& stream, const window_place& window, int16_t tag, int32_t options);
// Record 80 for the figure's window and 81 for its image window while the
// figure is open; nothing for a window it does not have.
void write_window_records(stream_class& stream, const figure_class& figure, int32_t options);
// Entered after the begin chunk of record 81: moves the figure's image window
// when the stored place lies on a display, or keeps the place for the image
// window opened later when the figure has none.
void read_image_window_info(chunk_reader& reader, figure_class& figure);
// Entered after the begin chunk of a window record: point 2 into the
// position, point 1 into the size; what the record lacks stays.
void read_window_position(chunk_reader& reader, point& position, point& size);

// The window's record (point 2, point 1, flags 0 with 0x2 when shown or part
// of the layout); nothing for a window without tag.
void write_tool_window(stream_class& stream, const tool_window_state& window, bool shown, int32_t options);
void write_window_record(stream_class& stream, const window_place& window, int16_t tag, bool shown,
                         int32_t options);
// Entered after the begin chunk of a tool window's record: what it stores
// replaces the state's place and visibility (the caller sets the starting values).
void read_tool_window(chunk_reader& reader, tool_window_state& window);

void write_main_window_placement(stream_class& stream, const main_window_placement& placement, int32_t options);
// Entered after the begin chunk of record 100.
void read_main_window_placement(chunk_reader& reader, main_window_placement& placement);
