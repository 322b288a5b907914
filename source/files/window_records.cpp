/*
 * Stores and restores window placements: the figure and image windows' client places, tool
 * windows, and the main window's normal rectangle with its maximised state. Each kind is a record
 * of point or int chunks, and tool and main window records also carry a flags chunk 0. The image
 * window's stored place is applied only if its figure is in open_figure_list and its title strip,
 * plus the sizing corner for sizable windows, lies on a display. With no image window, the values
 * go into the figure's image_window_position and image_window_size.
 */
#include "files/window_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "platform/rect_on_display.h"
#include "scene/figure_class.h"

namespace {

// Tags shared by the window records here. write_window_info writes size first and
// write_window_record writes position first; reading matches by tag, so the order does not matter.
constexpr int16_t size_tag = 1;
constexpr int16_t position_tag = 2;
// Shown is stored for tool windows and maximised for the main window, each in its own flags chunk
// 0.
constexpr int32_t shown_bit = 0x2;
constexpr int32_t maximised_bit = 0x1;

// Linear search by address through the open figures.
bool is_open(const figure_class& figure)
{
    for (int32_t i = 0; i < open_figure_list.count; ++i)
        if (open_figure_list.unchecked(i) == &figure)
            return true;
    return false;
}

// The strip just above the client area where the title bar is, and for a
// window with a sizing frame the square at the corner that sizes it: both
// must lie on a display for the stored place to be taken.
bool place_on_display(const point& position, const point& size, bool sizing_frame)
{
    // E.g. position (100,200) with size (400,300): the strip from (116,190) to (484,195) and the
    // corner from (490,490) to (495,495) must each be on a display.
    const int32_t right = position.x + size.x;
    const int32_t bottom = position.y + size.y;
    if (!rect_on_display(rectangle{position.x + 16, position.y - 10, right - 16, position.y - 5}))
        return false;
    return !sizing_frame || rect_on_display(rectangle{right - 10, bottom - 10, right - 5, bottom - 5});
}

}  // namespace

// The tags that read as tool window records.
bool is_tool_window_record(int16_t tag)
{
    switch (tag) {
    case record_tool_box_window:
    case record_color_window:
    case record_background_window:
    case record_surface_window:
    case record_scene_browser_window:
    case record_camera_window:
    case record_distant_light_window:
    case record_color_list_window:
    case record_ruler_window:
    case record_correction_window:
    case record_message_window:
    case record_backdrop_window:
    case record_reserved_window_96:
    case record_shortcut_window:
    case record_reserved_window_106:
    case record_skin_window:
    case record_motion_window:
    case record_controlbar_window: return true;
    default: return false;
    }
}

void write_window_info(stream_class& stream, const window_place& window, int16_t tag, int32_t options)
{
    write_begin_record(stream, tag, options);
    write_point_chunk(stream, size_tag, window.size, options);
    write_point_chunk(stream, position_tag, window.position, options);
    write_end_record(stream, tag, options);
}

void write_window_records(stream_class& stream, const figure_class& figure, int32_t options)
{
    // Each window is written only when it exists, and the image window only while its figure is in
    // the open list.
    if (figure.figure_window)
        write_window_info(stream, figure.figure_window->client_place(), record_figure_window_info, options);
    if (figure.image_window && is_open(figure))
        write_window_info(stream, figure.image_window->client_place(), record_image_window_info, options);
}

void read_image_window_info(chunk_reader& reader, figure_class& figure)
{
    // With no window, the values go to the figure's fields without the on-display check.
    if (!figure.image_window) {
        read_window_position(reader, figure.image_window_position, figure.image_window_size);
        return;
    }
    if (!is_open(figure)) {
        // A figure that is not open keeps its window's place, and the record is skipped whole.
        reader.skip();
        return;
    }
    rendered_image_notice& window = *figure.image_window;
    const window_place current = window.client_place();
    // Starts from the current place, so a record that lacks a chunk keeps that value.
    point position = current.position;
    point size = current.size;
    read_window_position(reader, position, size);
    // A place off the displays leaves the window untouched.
    if (!place_on_display(position, size, current.sizing_frame != 0))
        return;
    window.move_client(position);
    // Size is applied only for sizing-frame windows and positive sizes; otherwise the window keeps
    // its current size.
    if (current.sizing_frame && size.x > 0 && size.y > 0)
        window.resize_client(size);
}

void read_window_position(chunk_reader& reader, point& position, point& size)
{
    // Reads to the end of whatever record it was entered in, so it serves any window record.
    read_record_members(reader, reader.tag, [&] {
        if (reader.kind != chunk_point)
            return false;
        if (reader.tag == size_tag)
            size = reader.read_point();
        else if (reader.tag == position_tag)
            position = reader.read_point();
        else
            return false;
        return true;
    });
}

void write_tool_window(stream_class& stream, const tool_window_state& window, bool shown, int32_t options)
{
    // Record tag 0 means the window has no record, so nothing is written.
    if (window.record_tag == 0)
        return;
    write_window_record(stream, window.place, window.record_tag, shown, options);
}

void write_window_record(stream_class& stream, const window_place& window, int16_t tag, bool shown,
                         int32_t options)
{
    write_begin_record(stream, tag, options);
    write_point_chunk(stream, position_tag, window.position, options);
    write_point_chunk(stream, size_tag, window.size, options);
    // Only the shown bit is stored.
    write_flags_chunk(stream, 0, shown ? shown_bit : 0, options);
    write_end_record(stream, tag, options);
}

void read_tool_window(chunk_reader& reader, tool_window_state& window)
{
    // The tag read becomes the window's record tag, so write_tool_window later writes it back
    // under the same tag.
    window.record_tag = reader.tag;
    read_record_members(reader, window.record_tag, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            window.place.visible = (reader.read_int() & shown_bit) ? 1 : 0;
            return true;
        }
        if (reader.kind != chunk_point)
            return false;
        if (reader.tag == size_tag)
            window.place.size = reader.read_point();
        else if (reader.tag == position_tag)
            window.place.position = reader.read_point();
        else
            return false;
        return true;
    });
}

void write_main_window_placement(stream_class& stream, const main_window_placement& placement, int32_t options)
{
    write_begin_record(stream, record_main_window_placement, options);
    write_flags_chunk(stream, 0, placement.maximised ? maximised_bit : 0, options);
    write_int_chunk(stream, 1, placement.normal.left, options);
    write_int_chunk(stream, 2, placement.normal.top, options);
    write_int_chunk(stream, 3, placement.normal.right, options);
    write_int_chunk(stream, 4, placement.normal.bottom, options);
    write_end_record(stream, record_main_window_placement, options);
}

void read_main_window_placement(chunk_reader& reader, main_window_placement& placement)
{
    read_record_members(reader, record_main_window_placement, [&] {
        if (reader.kind == chunk_flags && reader.tag == 0) {
            placement.maximised = (reader.read_int() & maximised_bit) ? 1 : 0;
            return true;
        }
        if (reader.kind != chunk_int)
            return false;
        // Int tags 1 to 4 map to left, top, right and bottom; e.g. tag 3 sets right, and other
        // tags return false.
        int32_t* sides[] = {&placement.normal.left, &placement.normal.top, &placement.normal.right,
                            &placement.normal.bottom};
        if (reader.tag < 1 || reader.tag > 4)
            return false;
        *sides[reader.tag - 1] = reader.read_int();
        return true;
    });
}
