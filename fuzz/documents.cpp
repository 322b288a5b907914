// Any bytes as a whole document, opened into a fresh figure: a first byte
// with bit 0 set takes the rest as the text form, else as the binary form.
// A document that opens is saved in both forms and opened again from each.
// Malformed input must end in an opening that fails with the figure left as
// a new one, or one that keeps what was read; never an overrun, a hang or a
// huge allocation.
#include <cstddef>
#include <cstdint>

#include "compat/headless_message_box_sink.h"
#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/document_reader.h"
#include "files/document_writer.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"

namespace {

bool open(figure_class& figure, stream_class& stream, bool text)
{
    try {
        load_document(figure, stream, text);
        return true;
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = [] {
        install_model_seams();
        headless_message_box_sink::instance().set_echo(false);
        return true;
    }();
    (void)installed;
    headless_message_box_sink::instance().clear();
    if (size == 0)
        return 0;
    const bool text = (data[0] & 1) != 0;
    memory_stream_class input;
    if (size > 1)
        input.write(static_cast<int32_t>(size - 1), data + 1);

    figure_class figure;
    if (!open(figure, input, text))
        return 0;
    for (int32_t options : {0, write_text_mode}) {
        memory_stream_class saved;
        try {
            write_document(saved, figure, options | write_no_progress);
        } catch (const zolve_error&) {
            // A value the writer refuses (as a sweep it cannot store).
            chunk_text_writer.install(nullptr);
            continue;
        }
        chunk_text_writer.install(nullptr);
        figure_class again;
        open(again, saved, options != 0);
    }
    return 0;
}
