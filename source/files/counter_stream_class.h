#pragma once
// A stream that stores nothing and counts the bytes written to it: writers run
// a payload into it to learn a block's size before writing the head.

#include <cstdint>

#include "foundation/stream_class.h"

class counter_stream_class final : public stream_class {
public:
    counter_stream_class() = default;
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void write(int32_t n, const void* source) override;
    int32_t tell() override { return count; }
    int32_t length() override { return count; }

    int32_t count = 0;

    ~counter_stream_class() = default;
};
