#pragma once
// Record 5, a shape's own surface. Its members are the surface issue's: until
// that lands, nothing is written and a read record is skipped, keeping the
// surface the shape has.

#include "foundation/rgb.h"

class chunk_reader;
class shape_class;
class stream_class;
class texture_class;

void write_surface_record(stream_class& stream, const texture_class& surface, const rgb* base_color,
                          int32_t options);
// Entered after the begin chunk of record 5.
void read_surface_record(chunk_reader& reader, shape_class& shape);
