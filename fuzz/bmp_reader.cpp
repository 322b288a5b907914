// BMP files over arbitrary bytes: every header, table, offset and run-length
// stream is an image or an error (417, 414, 943, end of data), never an
// overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    // Images of many pixels from a few run-length bytes are allowed (deltas
    // skip); they cost time, not coverage.
    if (size >= 26) {
        const int64_t width = int32_t(data[18] | data[19] << 8 | data[20] << 16 | uint32_t(data[21]) << 24);
        const int64_t height = int32_t(data[22] | data[23] << 8 | data[24] << 16 | uint32_t(data[25]) << 24);
        if (width * (height < 0 ? -height : height) > (int64_t(1) << 22))
            return 0;
    }
    memory_stream_class stream(-1);
    stream.write(int32_t(size), data);
    stream.seek(0);
    try {
        std::unique_ptr<offscreen_class> image(offscreen_class::construct_from_stream(stream));
        image->get_pixel(image->width - 1, 0);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    return 0;
}
