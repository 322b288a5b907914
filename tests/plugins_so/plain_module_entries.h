#pragma once
// The entry points every plug-in module has, for a test module that offers
// no component: the plug-in host loads it, and the test calls its own
// exports by name.

#include <cstdint>

#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"

#define PLAIN_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

#define PLAIN_MODULE_ENTRIES(module_name, first_id)                                                          \
    PLAIN_MODULE_ENTRY int32_t get_interface_version(void*)                                                  \
    {                                                                                                        \
        return 25;                                                                                           \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY int32_t has_interface(const GUID&, void*)                                             \
    {                                                                                                        \
        return 0;                                                                                            \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)                   \
    {                                                                                                        \
        return module_name;                                                                                  \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)                                     \
    {                                                                                                        \
        return (first_id) + index;                                                                           \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component,             \
                                             zolve_interface*, void*)                                        \
    {                                                                                                        \
        *component = nullptr;                                                                                \
    }
