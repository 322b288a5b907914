#pragma once
// The binary writing primitives: each value writer writes a head and its
// payload in the machine's order. Under the text option (0x1000) every head
// and value goes to the text form's writer instead, once one is installed.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class stream_class;
class string_class;
struct mat4;
struct point;
struct quaternion;
struct rectangle;
struct vec2;
struct vec3;

// The text form's writer: one chunk (a head with size bytes of payload; none
// for heads written alone).
using chunk_text_write_function = void (*)(stream_class& stream, int16_t kind, int16_t tag, int32_t size,
                                           const void* payload, int32_t options);
extern installed_hook_template<chunk_text_write_function> chunk_text_writer;

void write_file_head(stream_class& stream);
void write_chunk_header(stream_class& stream, int16_t kind, int16_t tag, int32_t size, int32_t options);
void stream_write(stream_class& stream, int32_t n, const void* bytes);
void write_end_of_stream(stream_class& stream, int32_t options);
void write_begin_record(stream_class& stream, int16_t tag, int32_t options);
void write_end_record(stream_class& stream, int16_t tag, int32_t options);

void write_int_chunk(stream_class& stream, int16_t tag, int32_t value, int32_t options);
void write_flags_chunk(stream_class& stream, int16_t tag, int32_t value, int32_t options);
void write_float_chunk(stream_class& stream, int16_t tag, float value, int32_t options);
void write_double_chunk(stream_class& stream, int16_t tag, double value, int32_t options);
// Each coordinate cut to int16.
void write_point_chunk(stream_class& stream, int16_t tag, const point& value, int32_t options);
void write_rect_chunk(stream_class& stream, int16_t tag, const rectangle& value, int32_t options);
void write_point2_chunk(stream_class& stream, int16_t tag, const vec2& value, int32_t options);
void write_vec3_chunk(stream_class& stream, int16_t tag, const vec3& value, int32_t options);
void write_rgb_chunk(stream_class& stream, int16_t tag, const vec3& value, int32_t options);
void write_mat4_chunk(stream_class& stream, int16_t tag, const mat4& value, int32_t options);
void write_quaternion_chunk(stream_class& stream, int16_t tag, const quaternion& value, int32_t options);
void write_point_list_chunk(stream_class& stream, int16_t tag, const vec3* points, int32_t count,
                            int32_t options);
// Nothing at all for a null or empty text.
void write_string_chunk(stream_class& stream, int16_t tag, const char* text, int32_t options);
void write_string_chunk(stream_class& stream, int16_t tag, const string_class& text, int32_t options);
void write_block_chunk(stream_class& stream, int16_t kind, int16_t tag, int32_t n, const void* bytes,
                       int32_t options);
// The colour as rgb with the colour tag, then the intensity as a float.
void write_color_intensity(stream_class& stream, const vec3& color, int16_t color_tag, float intensity,
                           int16_t intensity_tag, int32_t options);
