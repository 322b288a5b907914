#pragma once
// Line object records: the line (12), its control points in record form (62
// with one 63 each) and in packed form (a kind-17 block).

#include <cstdint>

#include "foundation/shared_pointer_template.h"

class chunk_reader;
class control_point_class;
class control_point_list;
class figure_class;
class line_class;
class shape_class;
class stream_class;

void write_line_record(stream_class& stream, line_class& line, int32_t options);
void write_control_points(stream_class& stream, const control_point_list& list, int16_t tag, int32_t options);
// Nothing unless option 0x20.
void write_control_points_packed(stream_class& stream, const control_point_list& list, int16_t tag,
                                 int32_t options);

shared_pointer_template<shape_class> read_line_record(chunk_reader& reader, figure_class* figure);
// Record 62 (after its begin chunk), appending.
void read_control_points(chunk_reader& reader, control_point_list& list);
void read_control_point(chunk_reader& reader, control_point_class& point);
// The current kind-17 chunk of tag 1 or 2, appending.
void read_control_points_packed(chunk_reader& reader, control_point_list& list);
