// Stored pictures over arbitrary bytes: the picture record read with and
// without the size test (or a surface record, whose layers hold pictures),
// and the preview read straight from a document.
// Broken structure, short data and sizes the bytes cannot back are errors
// (417, 414, 943, end of data), never an overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/chunk_reader.h"
#include "files/picture_record.h"
#include "files/read_preview_image.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"
#include "scene/texture_class.h"

namespace {

void read_record(const uint8_t* data, int32_t size, bool check_size)
{
    memory_stream_class stream(-1);
    stream.write(size, data);
    stream.seek(0);
    try {
        chunk_reader reader(&stream);
        reader.read_first_header();
        if (reader.kind != chunk_begin)
            return;
        if (reader.tag == 5) {
            // A surface, whose layers carry pictures.
            shared_pointer_template<texture_class> surface(new texture_class());
            rgb base_color;
            float intensity;
            bool present;
            surface->read(reader, &base_color, &intensity, &present);
            return;
        }
        std::unique_ptr<offscreen_class> image(read_picture_record(reader, check_size));
        if (image && image->bits_per_pixel() == 32)
            image->get_pixel(image->width - 1, image->height - 1);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
}

void read_preview(const uint8_t* data, int32_t size)
{
    memory_stream_class stream(-1);
    stream.write(size, data);
    stream.seek(0);
    try {
        std::unique_ptr<offscreen_class> image(read_preview_image(stream));
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    const int32_t bytes = static_cast<int32_t>(size);
    read_record(data, bytes, false);
    read_record(data, bytes, true);
    read_preview(data, bytes);
    return 0;
}
