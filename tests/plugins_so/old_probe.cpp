// A module built against an older header set: its component's position 36
// returns instead of raising a build number.

#include <cstdint>

#include "interfaces/plugin_interface.h"
#include "interfaces/zolve_interface.h"
#include "plain_module_entries.h"

namespace {

class old_component : public plugin_interface {
public:
    void throw_plugin_build_number(void*) override {}
};

}  // namespace

#define MODULE_ENTRY PLAIN_MODULE_ENTRY

COMPONENT_MODULE_ENTRIES("Old Probe", 9100, new old_component)
