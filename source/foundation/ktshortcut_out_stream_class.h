#pragma once
// The shortcuts on their way to the registry: the owner writes the records,
// then flush stores them as the value "shortcut". The destructor stores nothing.

#include "foundation/memory_stream_class.h"

class ktshortcut_out_stream_class : public memory_stream_class {
public:
    ktshortcut_out_stream_class();
    void flush() override;
};
