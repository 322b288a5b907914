// PICT pictures over arbitrary bytes: drawn, refused with a status, or an
// error of the size check (943), never a read past the picture, a write past
// the image, or a hang.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/images/pict_file.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    // Frames of many pixels cost time, not coverage.
    if (size >= 10) {
        const int32_t height = int16_t(data[6] << 8 | data[7]) - int16_t(data[2] << 8 | data[3]);
        const int32_t width = int16_t(data[8] << 8 | data[9]) - int16_t(data[4] << 8 | data[5]);
        if (int64_t(width) * height > (int64_t(1) << 20))
            return 0;
    }
    memory_stream_class stream(-1);
    stream.write(int32_t(size), data);
    stream.seek(0);
    try {
        std::unique_ptr<offscreen_class> image(read_pict(stream, int32_t(size)));
        if (image)
            image->get_pixel(image->width - 1, 0);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    return 0;
}
