#pragma once
// The shortcuts as stored: filled at construction from the registry value
// "shortcut", or from the older file "zolveshortcut.sct" in the Windows folder when
// the registry has none. The owner reads the records from position 0.

#include "foundation/memory_stream_class.h"

class ktshortcut_in_stream_class final : public memory_stream_class {
public:
    ktshortcut_in_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }
};
