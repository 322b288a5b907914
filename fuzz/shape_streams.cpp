// Any bytes as a shape stream: with a file head, without one (the clipboard
// form), in text form, and as a pose file (read only: nothing is selected). Malformed input must end in a zolve_error or a
// normal end, never an overrun, a hang or a huge allocation; shapes read
// before an error are released.
#include <cstddef>
#include <cstdint>

#include "files/pose_files.h"
#include "files/shape_stream.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_list_class.h"
#include "scene/shape_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static figure_class figure;
    for (int form = 0; form < 4; ++form) {
        memory_stream_class stream;
        if (size > 0)
            stream.write(static_cast<int32_t>(size), data);
        stream.seek(0);
        keyframe_list_class keyframes(&figure);
        read_shape_list shapes;
        vec3 hot_spot;
        try {
            if (form == 3) {
                import_pose(&figure, stream);
            } else if (form == 2) {
                xmlstream_class xml(&stream);
                read_shape_stream(xml, keyframes, shapes, false, &hot_spot, false);
            } else {
                read_shape_stream(stream, keyframes, shapes, form == 1, &hot_spot, form == 0);
            }
        } catch (const zolve_error&) {
        } catch (const eof_error&) {  // a pose file's head
        }
    }
    return 0;
}
