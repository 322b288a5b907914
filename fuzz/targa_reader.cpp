// Targa files over arbitrary bytes: an image or an error (417, 943, end of
// data), never an overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/images/targa_reader.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20))
        return 0;
    memory_stream_class stream(-1);
    stream.write(int32_t(size), data);
    stream.seek(0);
    try {
        std::unique_ptr<offscreen_class> image(read_targa(stream));
        image->get_pixel(image->width - 1, 0);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    return 0;
}
