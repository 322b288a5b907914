#pragma once
// Record 55 of the preference stream, the program-wide switches and colours
// (preference_values), and record 87, this run's Targa options. Members of
// record 55 that this version does not know are kept, byte for byte, and
// written back after the known ones.

#include <cstdint>

class chunk_reader;
class memory_stream_class;
class stream_class;

enum misc_preference_record_tag : int16_t {
    record_misc_preferences = 55,
    record_targa_options = 87,
};

// The members of the last record 55 read that were not recognised.
memory_stream_class& kept_preference_members();

void write_misc_preferences(stream_class& stream, int32_t options);
// Entered after the begin chunk of record 55. A second record replaces the
// kept members of the first.
void read_misc_preferences(chunk_reader& reader);
// Written with this run's options; no pass reads it back.
void write_targa_options(stream_class& stream, int32_t options);
