#pragma once
// The preferences as stored: filled at construction from the registry value
// "preference", or from the older file "Pravel.prf" in the Windows folder when
// the registry has none. The owner reads the records from position 0.

#include "foundation/memory_stream_class.h"

class ktpreference_in_stream_class final : public memory_stream_class {
public:
    ktpreference_in_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }
};
