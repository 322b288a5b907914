#pragma once
// A plug-in module: a shared object opened with dlopen, or one of the
// plug-ins built into the program. The host reaches it through six entry
// points found by name and keeps it open while its load count is above 0.

#include <cstdint>
#include <mutex>

#include "compat/guid.h"
#include "foundation/file_path_class.h"
#include "foundation/list_template.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/shared_object_class.h"
#include "foundation/string_class.h"

class plugin_interface;
class zolve_interface;

// The entry points, each with C linkage and a trailing reserved pointer
// passed as null.
extern "C" {
using get_interface_version_entry = int32_t (*)(void* reserved);
using has_interface_entry = int32_t (*)(const GUID& kind, void* reserved);
using get_name_entry = const char* (*)(const GUID& kind, int32_t index, zolve_interface* root, void* reserved);
using get_id_entry = int32_t (*)(const GUID& kind, int32_t index, void* reserved);
using is_resident_entry = uint8_t (*)(const GUID& kind, int32_t index, void* reserved);
using create_interface_entry = void (*)(const GUID& kind, int32_t index, plugin_interface** component,
                                        zolve_interface* root, void* reserved);
}

// What a built-in module sets directly.
struct plugin_entry_points {
    create_interface_entry create_interface = nullptr;
    has_interface_entry has_interface = nullptr;
    get_name_entry get_name = nullptr;
    get_interface_version_entry get_interface_version = nullptr;
    get_id_entry get_id = nullptr;
    is_resident_entry is_resident = nullptr;
};

// The groups of the component lists: the last two kinds' group is shared by
// commands, image-box filters, figure, browser and rendering-image plug-ins.
enum class component_group : int32_t {
    exporters,
    importers,
    creators,
    modifiers,
    attributes,
    effectors,
    renderers,
    others,
    unused,
};
constexpr int32_t component_group_count = 9;

class ktdll_class : public shared_object_class {
public:
    // A module file the folder scan found.
    ktdll_class(const file_path_class& path, uint32_t stamp);
    // A built-in module: "embeded " and the plug-in name.
    ktdll_class(const char* plugin_name, const plugin_entry_points& table);
    ktdll_class(const ktdll_class&) = delete;
    ktdll_class& operator=(const ktdll_class&) = delete;
    ~ktdll_class() override;

    // 414 "ktdll" 91 when the library does not open; 104, 108, 112, 118
    // or 122 for a missing entry point (the library stays loaded, count 1).
    void load();
    void unload();
    // One load never undone: a resident component keeps its module loaded.
    void pin();
    // Null when the library has no such symbol, or is not loaded.
    void* find_export(const char* symbol) const;
    int32_t load_count() const;

    uint8_t built_in = 0;
    uint8_t resident = 0;
    string_class name;
    list_template<plugin_interface*> component_lists[component_group_count];
    plugin_entry_points entries;
    void* handle = nullptr;
    file_path_class file;
    uint32_t file_stamp = 0;

private:
    void load_locked();
    void* find_entry(const char* plain, const char* decorated, int32_t missing_line) const;

    // The renderer thread loads effector and rendering-method modules while
    // the interface thread may run another plug-in of the same module.
    mutable std::mutex lock_;
    int32_t load_count_ = 0;
};

// Holds a module loaded for the scope; a load that throws is undone at once.
class module_load_guard {
public:
    explicit module_load_guard(ktdll_class& module);
    module_load_guard(const module_load_guard&) = delete;
    module_load_guard& operator=(const module_load_guard&) = delete;
    ~module_load_guard();

private:
    ktdll_class& module_;
};

// Holds a module record and one load of it for the holder's life (nothing
// when null); a load that throws is undone at once. A holder of the module's
// components declares it before them: the components are let go first, while
// their code is still loaded.
class module_hold {
public:
    module_hold() = default;
    explicit module_hold(ktdll_class* module);
    module_hold(module_hold&& other) noexcept = default;
    module_hold(const module_hold&) = delete;
    module_hold& operator=(const module_hold&) = delete;
    module_hold& operator=(module_hold&&) = delete;
    ~module_hold();

    ktdll_class* get() const { return module_.get(); }

private:
    shared_pointer_template<ktdll_class> module_;
};
