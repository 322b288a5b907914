// The plug-in modules the registration tests register, one source for five
// modules (PROBE_NAME and the switches below come from the build):
//   plain_probe        one creator and one exporter, plain entry names
//   decorated_probe    the same under the decorated names only
//   old_version_probe  built for interface version 24
//   resident_probe     one resident command component of build 31002 that
//                      hands a line for every notification it hears to the
//                      loading program's resident_probe_heard
//   broken_probe       one exporter, no get_id
// Each counts its library constructor and destructor runs in the program
// that loads it, in "<PROBE_NAME>_library_runs" found through dlsym.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "compat/guid.h"
#include "interfaces/plugin_interface.h"

#ifndef PROBE_VERSION
#define PROBE_VERSION 25
#endif
#ifndef PROBE_ID_BASE
#define PROBE_ID_BASE 1000
#endif

#define PROBE_TEXT_(name) #name
#define PROBE_TEXT(name) PROBE_TEXT_(name)

namespace {

constexpr GUID kind_guid(uint8_t last)
{
    return GUID{0x50E47D00u | last, 0x8922, 0x11D1, {0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26}};
}
constexpr GUID creator_kind = kind_guid(0x60);
constexpr GUID exporter_kind = kind_guid(0x62);
constexpr GUID command_kind = kind_guid(0x69);

void count_library_run(int32_t which)
{
    if (auto* runs = static_cast<int32_t*>(dlsym(RTLD_DEFAULT, PROBE_TEXT(PROBE_NAME) "_library_runs")))
        ++runs[which];
}

__attribute__((constructor)) void library_loaded()
{
    count_library_run(0);
}

__attribute__((destructor)) void library_unloaded()
{
    count_library_run(1);
}

#ifdef PROBE_RESIDENT
// A line per notification: its counts, the previous name or the time.
void heard(const std::string& line)
{
    using receiver = void (*)(const char*);
    if (auto hand = reinterpret_cast<receiver>(dlsym(RTLD_DEFAULT, "resident_probe_heard")))
        hand(line.c_str());
}

std::string counted(const char* what, int32_t count)
{
    return std::string(what) + " " + std::to_string(count);
}

class probe_component : public plugin_interface {
public:
    void throw_plugin_build_number(void*) override { throw int32_t(31002); }
    void shapes_transformed(uint8_t*, scene_interface*, int32_t count, shape_class**, const mat4* matrix,
                            void*) override
    {
        heard(counted("transformed", count) + (matrix ? "" : " no matrix"));
    }
    void selection_changed(uint8_t*, scene_interface*, int32_t previous_count, shape_class**, int32_t count,
                           shape_class**, void*) override
    {
        heard(counted("selection", previous_count) + " -> " + std::to_string(count));
    }
    void shapes_changed(uint8_t*, scene_interface*, int32_t count, shape_class**, void*) override
    {
        heard(counted("changed", count));
    }
    void scene_opened(uint8_t*, scene_interface*, void*) override { heard("opened"); }
    void scene_closing(uint8_t*, scene_interface*, void*) override { heard("closing"); }
    void camera_changed(uint8_t*, scene_interface*, void*) override { heard("camera"); }
    void sequence_time_changed(uint8_t*, float time, scene_interface*, int32_t count, shape_class**,
                               void*) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "time %g, %d parts", time, count);
        heard(text);
    }
    void shapes_duplicated(uint8_t*, scene_interface*, int32_t count, shape_class**, const mat4* matrix,
                           void*) override
    {
        heard(counted("duplicated", count) + (matrix ? "" : " no matrix"));
    }
    void shape_renamed(uint8_t*, const char* previous_name, shape_class*, void*) override
    {
        heard(std::string("renamed from ") + (previous_name ? previous_name : "(none)"));
    }
    void shape_removed(uint8_t*, scene_interface*, int32_t count, shape_class**, void*) override
    {
        heard(counted("removed", count));
    }
    void shape_added(uint8_t*, scene_interface*, int32_t count, shape_class**, void*) override
    {
        heard(counted("added", count));
    }
    void update(uint8_t*, scene_interface*, void*) override { heard("update"); }
};
#else
class probe_component : public plugin_interface {};
#endif

// Names live in the module: the host must copy them before it unloads it.
char creator_name[] = PROBE_TEXT(PROBE_NAME) " creator";
char exporter_name[] = PROBE_TEXT(PROBE_NAME) " exporter";
char command_name[] = PROBE_TEXT(PROBE_NAME) " command";

}  // namespace

// Entry points under their plain names, or under placeholders of the
// decorated names' length that the build renames ("_get_id_12" becomes
// "_get_id@12"): no linker takes '@' in a name it defines.
#ifdef PROBE_DECORATED
#define ENTRY(plain, decorated) decorated
#else
#define ENTRY(plain, decorated) plain
#endif
#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

MODULE_ENTRY int32_t ENTRY(get_interface_version, _get_interface_version_4)(void*)
{
    return PROBE_VERSION;
}

MODULE_ENTRY int32_t ENTRY(has_interface, _has_interface_8)(const GUID& kind, void*)
{
#ifdef PROBE_RESIDENT
    return kind == command_kind ? 1 : 0;
#else
    if (kind == exporter_kind)
        return 1;
#ifndef PROBE_BROKEN
    if (kind == creator_kind)
        return 1;
#endif
    return 0;
#endif
}

MODULE_ENTRY const char* ENTRY(get_name, _get_name_16)(const GUID& kind, int32_t, void*, void*)
{
    if (kind == command_kind)
        return command_name;
    return kind == creator_kind ? creator_name : exporter_name;
}

#ifndef PROBE_BROKEN
MODULE_ENTRY int32_t ENTRY(get_id, _get_id_12)(const GUID& kind, int32_t index, void*)
{
    return PROBE_ID_BASE + (kind == creator_kind ? 1 : kind == exporter_kind ? 2 : 3) + 10 * index;
}
#endif

MODULE_ENTRY uint8_t ENTRY(is_resident, _is_resident_12)(const GUID& kind, int32_t, void*)
{
#ifdef PROBE_RESIDENT
    return kind == command_kind ? 1 : 0;
#else
    return 0;
#endif
}

MODULE_ENTRY void ENTRY(create_interface, _create_interface_20)(const GUID&, int32_t, plugin_interface** component,
                                                               void*, void*)
{
    *component = new probe_component;
    (*component)->AddRef();
}
