#pragma once
// The records of a whole document at its top level: what reading does with
// each record tag, and which records writing puts before the shapes, in
// order, under which writer options. Each record is one line of a table.

#include <cstdint>

class chunk_reader;
class figure_class;
class stream_class;

// What reading a document has met so far.
struct document_reading {
    figure_class& figure;
    bool root_read = false;
    int32_t corrections_read = 0;
    int32_t unit_multiplier = 1;  // of the scene information's first view record
};

// Entered after the record's begin chunk; reads to its end chunk.
using document_record_read_function = void (*)(chunk_reader& reader, document_reading& state);
// The reader of a top-level record tag; null for a record that is skipped.
document_record_read_function document_record_reader(int16_t tag);

using document_record_write_function = void (*)(stream_class& stream, const figure_class& figure,
                                                 int32_t options);
struct document_record_writer {
    int16_t tag;
    int32_t needs;     // written only when every one of these options is set
    int32_t left_out;  // not written when any of these options is set
    document_record_write_function write;
};
// The writers of everything before the shapes, in document order.
const document_record_writer* document_record_writers(int32_t& count);
