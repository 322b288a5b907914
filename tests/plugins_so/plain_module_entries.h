/*
 * Defines the extern "C" entry points a plug-in host looks up in a test module: the interface
 * version, whether a component is offered, the module's name, its ids and create_interface.
 * MODULE_NAME_ENTRIES writes the four shared entries. PLAIN_MODULE_ENTRIES and
 * COMPONENT_MODULE_ENTRIES each add their own create_interface, so a module expands exactly one of
 * them, once, or the symbols would be defined twice. has_interface gives the same answer for every
 * GUID, so a module offers a component either for every kind it is asked about or for none.
 */
#pragma once
// The entry points every plug-in module has. A test module either offers no
// component (the plug-in host loads it, and the test calls its own exports by
// name) or offers one made by an expression that may use `root`.

#include <cstdint>

#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"

// extern "C" keeps the unmangled name the host looks up, and default visibility keeps the symbol
// exported even when the module is built with hidden visibility.
#define PLAIN_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

// The version is always 25, and offers_component is the answer for any kind. Ids count up from
// first_id: with first_id 9300, index 2 gives 9302.
#define MODULE_NAME_ENTRIES(module_name, first_id, offers_component)                                        \
    PLAIN_MODULE_ENTRY int32_t get_interface_version(void*)                                                  \
    {                                                                                                        \
        return 25;                                                                                           \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY int32_t has_interface(const GUID&, void*)                                             \
    {                                                                                                        \
        return (offers_component);                                                                           \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)                   \
    {                                                                                                        \
        return module_name;                                                                                  \
    }                                                                                                        \
    PLAIN_MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)                                     \
    {                                                                                                        \
        return (first_id) + index;                                                                           \
    }

// create_interface hands back nullptr, which agrees with has_interface answering 0, so the host
// gets no component. The test then reaches the module through its own exports.
#define PLAIN_MODULE_ENTRIES(module_name, first_id)                                                          \
    MODULE_NAME_ENTRIES(module_name, first_id, 0)                                                            \
    PLAIN_MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component,             \
                                             zolve_interface*, void*)                                        \
    {                                                                                                        \
        *component = nullptr;                                                                                \
    }

// make_component is evaluated on every create_interface call, with root naming the host's root
// interface; [[maybe_unused]] keeps expressions that ignore root free of warnings. AddRef is
// called on the result at once, so the expression must yield a non-null component.
#define COMPONENT_MODULE_ENTRIES(module_name, first_id, make_component)                                      \
    MODULE_NAME_ENTRIES(module_name, first_id, 1)                                                            \
    PLAIN_MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component,             \
                                             [[maybe_unused]] zolve_interface* root, void*)                  \
    {                                                                                                        \
        *component = (make_component);                                                                       \
        (*component)->AddRef();                                                                              \
    }
