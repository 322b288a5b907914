// Any bytes as an EPS or Illustrator file through the built-in EPSF importer
// into a fresh figure. Malformed input must end in a zolve_error, the error
// of a file without a path, or an import of what was read, never an overrun,
// a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compat/headless_message_box_sink.h"
#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "support/epsf_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    headless_message_box_sink& boxes = headless_message_box_sink::instance();
    boxes.set_echo(false);
    boxes.clear();
    figure_class figure;
    try {
        import_epsf(&figure, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const zolve_error&) {
    } catch (const epsf_importer::no_paths_error&) {
    }
    return 0;
}
