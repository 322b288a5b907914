// Any bytes as each kind of single-setting file (and as a motion file), read into one figure.
// Malformed input must end in a zolve_error or an eof_error, never an
// overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "files/motion_files.h"
#include "files/setting_files.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/motion_snapshot.h"
#include "scene/texture_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static figure_class figure;
    for (int kind = 0; kind < 6; ++kind) {
        memory_stream_class stream;
        if (size > 0)
            stream.write(static_cast<int32_t>(size), data);
        stream.seek(0);
        try {
            if (kind == 0) {
                read_camera_file(figure, stream);
            } else if (kind == 1) {
                read_distant_light_file(figure, stream);
            } else if (kind == 4) {
                read_background_file(figure, stream);
            } else if (kind == 5) {
                motion_object motion;
                read_motion_file(stream, motion);
            } else if (kind == 2) {
                read_correction_file(figure, stream);
            } else {
                rgb color;
                bool has_color = false;
                shared_pointer_template<texture_class> surface;
                surface.adopt(read_surface_file(stream, color, has_color));
            }
        } catch (const zolve_error&) {
        } catch (const eof_error&) {
        }
    }
    return 0;
}
