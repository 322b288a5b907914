#pragma once
// Opens a plug-in module (a shared object), finds its entry points by name
// and closes it at the end of its life. The tests' stand-in for the plug-in
// host's module object.
//
// A program that loads a module links with ENABLE_EXPORTS: the module takes
// the exception types and the interface bases from the program.

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

struct GUID;
class plugin_interface;
class zolve_interface;

// The entry points every module gives, each with C linkage and a trailing
// reserved pointer passed as null.
extern "C" {
using get_interface_version_entry = int32_t (*)(void* reserved);
using has_interface_entry = int32_t (*)(const GUID& kind, void* reserved);
using get_name_entry = const char* (*)(const GUID& kind, int32_t index, zolve_interface* root, void* reserved);
using get_id_entry = int32_t (*)(const GUID& kind, int32_t index, void* reserved);
using is_resident_entry = uint8_t (*)(const GUID& kind, int32_t index, void* reserved);
using create_interface_entry = void (*)(const GUID& kind, int32_t index, plugin_interface** component,
                                        zolve_interface* root, void* reserved);
}

class plugin_module_loader {
public:
    explicit plugin_module_loader(const std::string& path)
    {
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            throw std::runtime_error(std::string("cannot open the module: ") + dlerror());
        get_interface_version = required<get_interface_version_entry>("get_interface_version");
        has_interface = required<has_interface_entry>("has_interface");
        get_name = required<get_name_entry>("get_name");
        get_id = required<get_id_entry>("get_id");
        create_interface = required<create_interface_entry>("create_interface");
        is_resident = find<is_resident_entry>("is_resident");  // optional
    }
    plugin_module_loader(const plugin_module_loader&) = delete;
    plugin_module_loader& operator=(const plugin_module_loader&) = delete;
    ~plugin_module_loader() { close(); }

    void close()
    {
        if (handle_)
            dlclose(handle_);
        handle_ = nullptr;
    }

    // Any other exported symbol, null when the module has none.
    template <typename Entry> Entry find(const char* name) const
    {
        return reinterpret_cast<Entry>(dlsym(handle_, name));
    }

    get_interface_version_entry get_interface_version = nullptr;
    has_interface_entry has_interface = nullptr;
    get_name_entry get_name = nullptr;
    get_id_entry get_id = nullptr;
    is_resident_entry is_resident = nullptr;
    create_interface_entry create_interface = nullptr;

private:
    template <typename Entry> Entry required(const char* name)
    {
        Entry entry = find<Entry>(name);
        if (!entry) {
            close();
            throw std::runtime_error(std::string("the module has no entry point ") + name);
        }
        return entry;
    }

    void* handle_ = nullptr;
};
