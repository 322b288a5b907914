#pragma once
// The records of every shape kind: each kind's writer (what shape_class::write
// runs) and the reader of each record tag.

#include <cstdint>

#include "foundation/shared_pointer_template.h"

class chunk_reader;
class figure_class;
class shape_class;
class stream_class;
class light_class;
class sphere_class;
class disk_class;
class master_surface_class;

// One complete record of the shape (with its subtree for parts).
void write_shape(stream_class& stream, shape_class& shape, int32_t options);
// Makes shape_class::write run write_shape.
void install_shape_record_writer();

void write_light_record(stream_class& stream, light_class& light, int32_t options);
void write_sphere_record(stream_class& stream, sphere_class& sphere, int32_t options);
void write_disk_record(stream_class& stream, disk_class& disk, int32_t options);
void write_master_surface_record(stream_class& stream, master_surface_class& master, int32_t options);

// The shape whose begin chunk is current (parts with their subtree); null for
// a tag that is no shape record, which is then skipped, and for a master
// surface or a master-surface part when they are not read. Anything thrown
// releases what was read of the shape.
shared_pointer_template<shape_class> read_shape(chunk_reader& reader, figure_class* figure,
                                                bool read_master_surfaces);
bool is_shape_record_tag(int16_t tag);

shared_pointer_template<shape_class> read_light_record(chunk_reader& reader, figure_class* figure);
shared_pointer_template<shape_class> read_sphere_record(chunk_reader& reader, figure_class* figure);
shared_pointer_template<shape_class> read_disk_record(chunk_reader& reader, figure_class* figure);
shared_pointer_template<shape_class> read_master_surface_record(chunk_reader& reader, figure_class* figure);
