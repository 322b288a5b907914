// A module built against an older header set: its component's position 36
// returns instead of raising a build number.

#include <cstdint>

#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"

namespace {

class old_component : public plugin_interface {
public:
    void throw_plugin_build_number(void*) override {}
};

}  // namespace

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

MODULE_ENTRY int32_t get_interface_version(void*)
{
    return 25;
}

MODULE_ENTRY int32_t has_interface(const GUID&, void*)
{
    return 1;
}

MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Old Probe";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)
{
    return 9100 + index;
}

MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    *component = new old_component;
    (*component)->AddRef();
}
