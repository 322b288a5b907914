#pragma once
// Checks at the plug-in boundary: a null interface or object where one is
// needed, or a null array with a positive count, raises 414 before anything
// changes.

#include <cstdint>

#include "foundation/errors.h"

inline void require_object(const void* object, const char* file, int32_t line)
{
    if (!object)
        throw zolve_error(414, file, line);
}

inline void require_array(const void* array, int32_t count, const char* file, int32_t line)
{
    if (!array && count > 0)
        throw zolve_error(414, file, line);
}
