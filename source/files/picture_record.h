#pragma once
// Pictures inside documents: record 74 (47 is an older name readers still
// accept) with an optional colour table, the rect, the run-length coded
// pixels, the depth and real-colour buffers, the movie sources and the scale.

#include <cstdint>

class chunk_reader;
class offscreen_class;
class stream_class;

enum picture_record_tag : int16_t {
    record_document_preview = 27,
    record_old_picture = 47,
    record_picture = 74,
    record_quicktime_source = 98,
    record_avi_source = 99,
};

// An image whose rect does not fit the stored int16 coordinates, or whose
// blocks would pass int32 bytes, is refused with 943 before anything is
// written. `pict_tag` names the picture's later PICT copy (option 0x20).
void write_picture_record(stream_class& stream, const offscreen_class& image, int16_t pict_tag, int32_t options);

// Entered after the begin chunk of record 74 or 47. A new image (reference
// count 0), or none when the record holds no pixels. With check_size a new
// 32-bit image goes through check_image_size (943 when too large).
offscreen_class* read_picture_record(chunk_reader& reader, bool check_size);
