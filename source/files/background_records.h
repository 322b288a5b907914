#pragma once
// The background (20: two halves 21 and 22, each a colour and five layers
// 23) and the backdrop (89), with the one-record stream readers undo uses.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;
struct background_hemisphere;
struct background_layer;

enum background_record_tag : int16_t {
    record_background = 20,
    record_upper_background = 21,
    record_lower_background = 22,
    record_background_layer = 23,
    record_backdrop = 89,
};

void write_background(stream_class& stream, const figure_class& figure, int32_t options);
void write_background_half(stream_class& stream, const background_hemisphere& half, int16_t tag, int32_t options);
void write_background_layer(stream_class& stream, const background_layer& layer, int32_t index, int32_t options);
void write_backdrop(stream_class& stream, const figure_class& figure, int32_t options);

// Readers start after the begin chunk.
void read_background(chunk_reader& reader, figure_class& figure);
void read_background_half(chunk_reader& reader, background_hemisphere& half);
void read_background_layer(chunk_reader& reader, background_layer& layer);
void read_backdrop(chunk_reader& reader, figure_class& figure);
// A stream holding one record: the object is reset, then read when the
// stream begins with its record.
void read_background_layer_stream(stream_class& stream, background_layer& layer);
void read_backdrop_stream(stream_class& stream, figure_class& figure);
// The undo actions' backdrop and background entry writers and readers.
void install_background_record_hooks();
