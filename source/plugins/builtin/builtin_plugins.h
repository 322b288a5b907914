#pragma once
// The six plug-ins built into the program. Each answers the entry points of
// a module file and is registered like one; the program also exports the
// entry points under the plug-in's own names.

#include <cstdint>
#include <exception>

#include "plugins/ktdll_class.h"

#define BUILTIN_EXPORT __attribute__((visibility("default")))

#define BUILTIN_PLUGIN_ENTRY_POINTS                                                                              \
    BUILTIN_EXPORT int32_t has_interface(const GUID& kind, void* reserved);                                     \
    BUILTIN_EXPORT const char* get_name(const GUID& kind, int32_t index, zolve_interface* root, void* reserved); \
    BUILTIN_EXPORT int32_t get_id(const GUID& kind, int32_t index, void* reserved);                              \
    BUILTIN_EXPORT void create_interface(const GUID& kind, int32_t index, plugin_interface** component,         \
                                         zolve_interface* root, void* reserved);                                \
    BUILTIN_EXPORT int32_t get_interface_version(void* reserved);                                               \
    BUILTIN_EXPORT uint8_t is_resident(const GUID& kind, int32_t index, void* reserved);

namespace finishbeep {
BUILTIN_PLUGIN_ENTRY_POINTS
}  // namespace finishbeep

namespace star_effector {
BUILTIN_PLUGIN_ENTRY_POINTS
BUILTIN_EXPORT uint8_t is_debug(void* reserved);
}  // namespace star_effector

namespace dxf_exporter {
BUILTIN_PLUGIN_ENTRY_POINTS
BUILTIN_EXPORT uint8_t is_debug(void* reserved);
}  // namespace dxf_exporter

namespace rib_exporter {
BUILTIN_PLUGIN_ENTRY_POINTS
BUILTIN_EXPORT uint8_t is_debug(void* reserved);
}  // namespace rib_exporter

namespace animas_exporter {
BUILTIN_PLUGIN_ENTRY_POINTS
BUILTIN_EXPORT uint8_t is_debug(void* reserved);
}  // namespace animas_exporter

namespace epsf_importer {
BUILTIN_PLUGIN_ENTRY_POINTS
BUILTIN_EXPORT uint8_t is_debug(void* reserved);

// Raised when the host is older than the importer.
struct BUILTIN_EXPORT importer_error : std::exception {
    const char* what() const noexcept override { return "error"; }
};
inline constexpr int32_t least_host_build = 25003;
}  // namespace epsf_importer

#undef BUILTIN_PLUGIN_ENTRY_POINTS

// What all six share: version 25, nothing resident, no debug build.
int32_t builtin_interface_version(void* reserved);
uint8_t builtin_is_resident(const GUID& kind, int32_t index, void* reserved);
uint8_t builtin_is_debug(void* reserved);

struct builtin_plugin {
    const char* name;
    plugin_entry_points entry_points;
};
// In the order of registration.
extern const builtin_plugin builtin_plugins[6];
