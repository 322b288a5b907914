// Any bytes as a DXF drawing imported into a fresh figure. Malformed input
// must end in a zolve_error or an import of what was read, never an overrun,
// a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "compat/headless_message_box_sink.h"
#include "files/dxf_import.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/text_stream_class.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    headless_message_box_sink& boxes = headless_message_box_sink::instance();
    boxes.set_echo(false);
    boxes.clear();
    memory_stream_class stream;
    if (size > 0)
        stream.write(static_cast<int32_t>(size), data);
    stream.seek(0);
    text_stream_class text(&stream);
    // One figure for every input (making one costs more than most imports):
    // each import is taken out again.
    static figure_class figure;
    try {
        import_dxf(&figure, text);
    } catch (const zolve_error&) {
        return 0;
    }
    shape_class* root = figure.first_selected();
    figure.selection.clear();
    if (root)
        root->unlink();
    return 0;
}
