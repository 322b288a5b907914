#pragma once
// The preferences on their way to the registry: the owner writes the records,
// then flush stores them as the value "preference". The destructor stores nothing.

#include "foundation/memory_stream_class.h"

class ktpreference_out_stream_class final : public memory_stream_class {
public:
    ktpreference_out_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }
    void flush() override;
};
