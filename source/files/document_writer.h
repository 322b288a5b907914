#pragma once
// Saving a document: the file head, the figure's records in their fixed
// order, the scene information, the views, the shape tree and the end of the
// stream, in the binary form or (option 0x1000) the text form.

#include <cstdint>

class figure_class;
class shape_class;
class shape_list;
class stream_class;

// Empties the stream, writes the document and flushes; 414 without a stream.
void save_document(figure_class& figure, stream_class* stream, int32_t options);
// Writes to the named file through a temporary file in its folder, renamed
// over it only when everything was written: a failed save keeps the old file.
void save_document_file(figure_class& figure, const char* path, int32_t options);
void write_document(stream_class& stream, figure_class& figure, int32_t options);
// The 12-byte head in binary form; nothing in text form.
void write_file_head(stream_class& stream, int32_t options);
// The listed shapes with their subtrees, key frames numbered first; with 0x2
// inside one part record, unless 0x4 is clear and the list is a single part
// of part type 0.
void write_shapes(stream_class& stream, const shape_list& shapes, int32_t options);
// Adds the shape and everything below it.
void count_shapes(int32_t& counter, const shape_class* shape);
