#pragma once
// The way from shape_class::write down to the record writers, which live with
// the file formats (a higher layer) and install themselves at start-up.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class shape_class;
class stream_class;

using shape_record_write_function = void (*)(stream_class& stream, shape_class& shape, int32_t options);
extern installed_hook_template<shape_record_write_function> shape_record_writer;
