// Any bytes as a colour-list file and as an EPSF file, into the two lists of
// the Color List window. A list that reads is written and read again and must
// come back with as many colours. Malformed input must end in a format error
// or a list of what was read, never an overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "compat/headless_message_box_sink.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_table.h"
#include "toolwindows/color_list_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool made = [] {
        headless_message_box_sink::instance().set_echo(false);
        load_string_table();
        create_color_list_window();
        return true;
    }();
    (void)made;
    memory_stream_class input;
    if (size)
        input.write(int32_t(size), data);
    try {
        input.seek(0);
        read_color_list(0, input);
        memory_stream_class again;
        write_color_list(0, again);
        again.seek(0);
        const int32_t count = color_list_of(0).count;
        read_color_list(0, again);
        if (color_list_of(0).count != count)
            std::abort();
    } catch (const zolve_error&) {
    }
    try {
        input.seek(0);
        import_eps_colors(1, input);
    } catch (const zolve_error&) {
    }
    return 0;
}
