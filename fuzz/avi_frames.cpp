// Movie files over arbitrary bytes: the first frame and a later one of the
// video, or an error (414, 417, 943, a missing file), never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "files/images/movie_files.h"
#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "platform/offscreen_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 18))
        return 0;
    // The movie reader takes a file: one per process, written afresh.
    static const std::string path = "/tmp/zolve_avi_frames_" + std::to_string(::getpid()) + ".avi";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    try {
        std::unique_ptr<offscreen_class> image(open_avi_movie(file_reference_class(path.c_str())));
        image->load_movie_frame(3);
        image->get_pixel(image->width - 1, 0);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    std::remove(path.c_str());
    return 0;
}
