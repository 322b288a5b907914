// A plug-in command as an outside author writes it, against the interface
// headers only, for the keyboard shortcut tests: each run is counted (read
// back through an export of its own while the module stays loaded) and
// written to standard error as "ran: counted command".

#include <cstdint>
#include <cstdio>

#include "compat/guid.h"
#include "interfaces/plugin_interface.h"

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr GUID command_kind{0x50E47D69u, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};

int32_t runs = 0;

class shortcut_command : public plugin_interface {
public:
    plugin_interface* destroy(int32_t) override { return this; }
    void throw_plugin_build_number(void*) override { throw int32_t(32428); }
    void run_command(zolve_interface*, scene_interface*, void*) override
    {
        ++runs;
        std::fprintf(stderr, "ran: counted command\n");
    }
};

shortcut_command the_command;

}  // namespace

MODULE_ENTRY int32_t shortcut_command_runs()
{
    return runs;
}

MODULE_ENTRY int32_t get_interface_version(void*)
{
    return 25;
}

MODULE_ENTRY int32_t has_interface(const GUID& kind, void*)
{
    return kind == command_kind ? 1 : 0;
}

MODULE_ENTRY const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "Counted Command";
}

MODULE_ENTRY int32_t get_id(const GUID&, int32_t index, void*)
{
    return 9800 + index;
}

MODULE_ENTRY uint8_t is_resident(const GUID&, int32_t, void*)
{
    return 0;
}

MODULE_ENTRY void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface*, void*)
{
    *component = &the_command;
    the_command.AddRef();
}
