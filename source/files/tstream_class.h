#pragma once
// Writes bytes as lines of lowercase hexadecimal digits into a target stream,
// two digits a byte, with a line break before the first byte and before every
// 64th after it: the body of a block in the chunk stream's text form.

#include <cstdint>

#include "foundation/stream_class.h"

class tstream_class : public stream_class {
public:
    explicit tstream_class(stream_class* target) : target(target) {}
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void write(int32_t n, const void* source) override;

    stream_class* target;  // not owned
    int32_t bytes_written = 0;
};
