/*
 * Loads and unloads one plug-in module by reference count under a mutex, finds its six entry
 * points by plain or decorated name, and lets guard objects tie one load to a scope. The first
 * load opens the library and fills the entry table, later loads only count, and the last unload
 * closes the library and clears the table. Built-in modules never open or close anything. A pinned
 * module is loaded once more and is not closed by the destructor.
 */
#include "plugins/ktdll_class.h"

#include <dlfcn.h>

#include <string>

#include "foundation/errors.h"

ktdll_class::ktdll_class(const file_path_class& path, uint32_t stamp)
    : name(file_name_part(path.c_str())), file(path), file_stamp(stamp)
{
}

// A built-in module keeps the given table for its whole life: load and unload return at once for
// it, so the table is never cleared.
ktdll_class::ktdll_class(const char* plugin_name, const plugin_entry_points& table)
    : built_in(1), name((std::string("embeded ") + plugin_name).c_str()), entries(table)
{
}

ktdll_class::~ktdll_class()
{
    // A pinned module's components may still run code of it until the process ends.
    if (handle && !resident)
        dlclose(handle);
}

void ktdll_class::load()
{
    std::lock_guard<std::mutex> hold(lock_);
    load_locked();
}

void ktdll_class::load_locked()
{
    if (built_in)
        return;
    // Only the first load opens the library. A second load on count 1 makes count 2, and it then
    // takes two unloads to close it.
    if (load_count_ > 0) {
        ++load_count_;
        return;
    }
    // RTLD_NOW resolves every symbol at open, so a library with unresolved references fails here
    // with 91 rather than later inside a call.
    handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw zolve_error(414, "ktdll", 91);
    load_count_ = 1;
    entries.has_interface =
        reinterpret_cast<has_interface_entry>(find_entry("has_interface", "_has_interface@8", 104));
    entries.get_name = reinterpret_cast<get_name_entry>(find_entry("get_name", "_get_name@16", 108));
    entries.get_interface_version = reinterpret_cast<get_interface_version_entry>(
        find_entry("get_interface_version", "_get_interface_version@4", 112));
    // Called once as soon as it is found, before the remaining entries are looked up; its answer
    // is not stored.
    entries.get_interface_version(nullptr);
    entries.create_interface =
        reinterpret_cast<create_interface_entry>(find_entry("create_interface", "_create_interface@20", 118));
    entries.get_id = reinterpret_cast<get_id_entry>(find_entry("get_id", "_get_id@12", 122));
    // Passing 0 as the line makes this entry optional: a module without it still loads, with
    // is_resident left null.
    entries.is_resident = reinterpret_cast<is_resident_entry>(find_entry("is_resident", "_is_resident@12", 0));
}

void* ktdll_class::find_entry(const char* plain, const char* decorated, int32_t missing_line) const
{
    // The undecorated name is tried first, then the decorated form the caller passes.
    void* found = dlsym(handle, plain);
    if (!found)
        found = dlsym(handle, decorated);
    if (!found && missing_line)
        throw zolve_error(414, "ktdll", missing_line);
    return found;
}

void ktdll_class::unload()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (built_in || load_count_ == 0)
        return;
    // Count 1 is the last load: the library closes, and the handle and entry table are reset so
    // nothing is reached through them afterwards.
    if (load_count_ == 1) {
        // Closed under the lock: a load on another thread waits for it.
        dlclose(handle);
        handle = nullptr;
        entries = plugin_entry_points{};
    }
    --load_count_;
}

void ktdll_class::pin()
{
    std::lock_guard<std::mutex> hold(lock_);
    // Set before the load, so the destructor skips dlclose even though the count stays above 0.
    resident = 1;
    load_locked();
}

void* ktdll_class::find_export(const char* symbol) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return handle ? dlsym(handle, symbol) : nullptr;
}

int32_t ktdll_class::load_count() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return load_count_;
}

namespace {

// A load that throws after the library opened leaves it loaded: undone here.
void load_or_undo(ktdll_class& module)
{
    // If the library opened and an entry point was missing, the count is 1 and this unload closes
    // it. If dlopen itself failed, the count is 0 and unload does nothing.
    try {
        module.load();
    } catch (...) {
        module.unload();
        throw;
    }
}

}  // namespace

module_load_guard::module_load_guard(ktdll_class& module) : module_(module)
{
    load_or_undo(module_);
}

module_load_guard::~module_load_guard()
{
    module_.unload();
}

module_hold::module_hold(ktdll_class* module) : module_(module)
{
    if (module_)
        load_or_undo(*module_);
}

module_hold::~module_hold()
{
    if (module_)
        module_->unload();
}
