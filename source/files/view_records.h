#pragma once
// The figure's stored views (24): each camera a record 122 and, for older
// readers, its flat form (25) after it.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;
struct stored_camera;

enum view_record_tag : int16_t {
    record_views = 24,
    record_stored_camera = 25,
};

// Under the extended option (0x20) each camera's record 25 follows its 122.
void write_views(stream_class& stream, const figure_class& figure, int32_t options);
void write_stored_camera(stream_class& stream, const stored_camera& camera, int32_t index, int32_t options);

// Entered after the begin chunk. The n-th camera record (122 or 25) goes into
// the figure's camera n, a new camera being appended when there is none; the
// list never shrinks. Records 25 count only before the first 122.
void read_views(chunk_reader& reader, figure_class& figure);
// Record 25 into the flat form; float 4 (the bank in older units) is read
// into the bank as well, so a later float 8 wins.
void read_stored_camera(chunk_reader& reader, stored_camera& camera);
