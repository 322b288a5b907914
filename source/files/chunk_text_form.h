#pragma once
// The writing side of the chunk stream's text form (XML). The chunk writers
// hand every chunk to write_chunk_text under the text option once a text
// stream has begun (or install_chunk_text_form has run). The writer's state (line-end mode, depth,
// open records) is process-wide: one text-form writing at a time.

#include <cstdint>
#include <string>

class stream_class;

void install_chunk_text_form();

// 0 a CR, 1 CR LF (the initial mode), 2 a LF.
int32_t text_line_end_mode();
void set_text_line_end_mode(int32_t mode);

// The declaration and the root element, then one level of depth; the state
// starts empty and the text form is installed.
void write_text_stream_begin(stream_class& stream);
// Back to depth 0 and the root's end.
void write_text_stream_end(stream_class& stream);

// The line end of the current mode and one tab per level of depth.
void write_line_break(stream_class& stream);
// After the hex lines of a block written head alone: closes its element.
// Nothing in binary mode.
void write_block_end(stream_class& stream, int16_t kind, int16_t tag, int32_t options);

// One chunk: a head, with size bytes of payload (null for a head alone).
void write_chunk_text(stream_class& stream, int16_t kind, int16_t tag, int32_t size, const void* payload,
                      int32_t options);

// The element text of a chunk inside the innermost open record of the writer.
std::string chunk_element_text(int16_t kind, int16_t tag);
