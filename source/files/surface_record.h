#pragma once
// Record 5, a shape's own surface (texture_class::write and read).

#include "foundation/rgb.h"

class chunk_reader;
class shape_class;
class stream_class;
class texture_class;

void write_surface_record(stream_class& stream, const texture_class& surface, const rgb* base_color,
                          float intensity, int32_t options);
// Entered after the begin chunk of record 5: the shape gets a new surface
// read from it (the base colour in it is not the shape's).
void read_surface_record(chunk_reader& reader, shape_class& shape);
// A stream holding one record (undo keeps a surface so): the surface gets a
// new surface's values and layers, then what the stream's record 5 holds
// when the stream begins with one. A base colour in it is not the surface's.
void read_surface_stream(stream_class& stream, texture_class& surface);
// The undo actions' surface writer and reader.
void install_surface_record_hooks();
