#pragma once
// The shortcuts on their way to the registry: the owner writes the records,
// then flush stores them as the value "shortcut". The destructor stores nothing.

#include "foundation/memory_stream_class.h"

class ktshortcut_out_stream_class final : public memory_stream_class {
public:
    ktshortcut_out_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }
    void flush() override;
};
