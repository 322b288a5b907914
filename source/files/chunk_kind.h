#pragma once
// The kinds of chunk of the stored format and the writer options that the
// chunk primitives themselves look at.

#include <cstdint>

enum chunk_kind : int16_t {
    chunk_end_of_stream = 0,
    chunk_begin = 1,
    chunk_end = 2,
    chunk_int = 3,
    chunk_float = 4,
    chunk_flags = 5,
    chunk_old_color = 6,  // read only
    chunk_vec3 = 7,
    chunk_mat4 = 8,
    chunk_point_list = 9,
    chunk_picture = 11,
    chunk_old_string = 12,  // read only
    chunk_rectangle = 13,
    chunk_point = 14,
    chunk_block = 15,
    chunk_quaternion = 16,
    chunk_packed_points = 17,
    chunk_rgb = 19,
    chunk_double = 20,
    chunk_string = 21,
    chunk_named_flag = 22,   // the XML form's attribute table only
    chunk_older_string = 24  // read only
};

// Writer options (the whole option word travels through every writer).
inline constexpr int32_t write_stream_form = 0x1;
inline constexpr int32_t write_wrapped = 0x2;
inline constexpr int32_t write_skeleton_only = 0x4;
inline constexpr int32_t write_view_matrix = 0x8;
inline constexpr int32_t write_extended = 0x20;
inline constexpr int32_t write_no_progress = 0x100;
inline constexpr int32_t write_no_layer_picture = 0x200;
inline constexpr int32_t write_current_state = 0x400;
inline constexpr int32_t write_no_file_head = 0x800;
inline constexpr int32_t write_text_mode = 0x1000;
inline constexpr int32_t write_grid_info = 0x4000;
inline constexpr int32_t write_stream_marker = 0x8000;  // changes no record
inline constexpr int32_t write_suppress_in_text = 0x10000;
inline constexpr int32_t write_no_surfaces = 0x20000;

// The byte-order mark of a binary file head, as the writer's machine stores it.
inline constexpr uint32_t chunk_byte_order_mark = 0x76543210u;
inline constexpr uint32_t chunk_foreign_byte_order_mark = 0x10325476u;
