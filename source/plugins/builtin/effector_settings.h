#pragma once
// Reading an effect's settings stream: 32-bit values in the stream's byte
// order, each read inside a guard so that what cannot be read keeps its default.

#include <cstdint>
#include <exception>

#include "interfaces/stream_interface.h"

namespace builtin_support {

inline bool read_setting(stream_interface* settings, int32_t& out)
{
    try {
        settings->read_long(&out);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

inline bool read_setting(stream_interface* settings, float& out)
{
    int32_t bits;
    if (!read_setting(settings, bits))
        return false;
    static_assert(sizeof(float) == sizeof(int32_t));
    __builtin_memcpy(&out, &bits, sizeof out);
    return true;
}

inline void write_setting(stream_interface* settings, int32_t value)
{
    settings->write_long(&value);
}

inline void write_setting(stream_interface* settings, float value)
{
    int32_t bits;
    __builtin_memcpy(&bits, &value, sizeof bits);
    settings->write_long(&bits);
}

}  // namespace builtin_support
