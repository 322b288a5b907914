#pragma once
// The plug-in lists, one per kind of component, the registered modules and
// the registry of resident components; registration fills them at start-up
// from the built-in modules (and from any module file given to it).

#include <cstdint>

#include "compat/guid.h"
#include "foundation/list_template.h"
#include "foundation/lock_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_class.h"
#include "plugins/ktdll_class.h"

class figure_class;
class stream_class;
class unknown_interface;

// One component in the list of its kind. Copies share the module and hold
// one more reference to the component.
struct plugin_entry {
    plugin_entry() = default;
    plugin_entry(const plugin_entry& other);
    plugin_entry(plugin_entry&& other) noexcept;
    plugin_entry& operator=(const plugin_entry& other);
    ~plugin_entry();

    // Attribute entries: flags[0] applies to the selected shape, [1] to the
    // distant light, [2] to the camera; rendering methods: [3] previews.
    bool shown_in_menus() const { return flags[0] != 0; }
    bool previews() const { return flags[3] != 0; }
    void set_component(unknown_interface* held);

    shared_pointer_template<ktdll_class> module;
    int32_t index = 0;
    int32_t id = 0;
    int32_t command_id = 0;
    unknown_interface* component = nullptr;  // resident components only
    // An exporter's or importer's run over a figure and an open stream, for
    // the entries that have one until components are loaded from modules.
    void (*stream_runner)(figure_class* figure, stream_class& stream) = nullptr;
    string_class name;
    uint8_t flags[4] = {1, 1, 1, 0};
};

// The twelve lists; the first ten in the order menu commands are looked up.
// custom_infos is the attribute list, image_windows the rendering-image list.
enum class plugin_list_kind : int32_t {
    exporters,
    importers,
    creators,
    modifiers,
    custom_infos,
    plugin_commands,
    image_boxes,
    figure_popups,
    browsers,
    image_windows,
    effectors,
    renderers,
};
constexpr int32_t plugin_list_count = 12;

list_template<plugin_entry>& plugin_list(plugin_list_kind kind);
inline list_template<plugin_entry>& creator_entries() { return plugin_list(plugin_list_kind::creators); }
inline list_template<plugin_entry>& importer_entries() { return plugin_list(plugin_list_kind::importers); }
inline list_template<plugin_entry>& exporter_entries() { return plugin_list(plugin_list_kind::exporters); }
inline list_template<plugin_entry>& modifier_entries() { return plugin_list(plugin_list_kind::modifiers); }
inline list_template<plugin_entry>& effector_entries() { return plugin_list(plugin_list_kind::effectors); }
inline list_template<plugin_entry>& renderer_entries() { return plugin_list(plugin_list_kind::renderers); }
inline list_template<plugin_entry>& attribute_entries() { return plugin_list(plugin_list_kind::custom_infos); }
inline list_template<plugin_entry>& command_entries() { return plugin_list(plugin_list_kind::plugin_commands); }
inline list_template<plugin_entry>& image_box_entries() { return plugin_list(plugin_list_kind::image_boxes); }
inline list_template<plugin_entry>& figure_entries() { return plugin_list(plugin_list_kind::figure_popups); }
inline list_template<plugin_entry>& browser_entries() { return plugin_list(plugin_list_kind::browsers); }
inline list_template<plugin_entry>& rendering_image_entries()
{
    return plugin_list(plugin_list_kind::image_windows);
}

// A component created at registration and kept until the program ends.
struct resident_plugin {
    resident_plugin() = default;
    resident_plugin(const resident_plugin& other);
    resident_plugin(resident_plugin&& other) noexcept;
    resident_plugin& operator=(const resident_plugin&) = delete;
    ~resident_plugin();

    string_class name;  // the module's
    unknown_interface* component = nullptr;
};

list_template<shared_pointer_template<ktdll_class>>& plugin_modules();
list_template<resident_plugin>& plugin_registry();
// Taken by the broadcasts to the resident components. Lock order: after the
// undo lock (undo_lock_class.h), never before it.
lock_class& plugin_registry_lock();

// Once in a process: the six built-in modules; a second call does nothing.
// The module files come from the folder scan (plugins/plugin_scanner_class.h).
void register_plugins();
bool plugins_registered();
// One module, inside its own catch ladder: a failing module is reported and
// only it is left out.
void register_plugin_module(ktdll_class* module, bool built_in);
// The same without the catch ladder: a failure goes to the caller (the
// folder scan names it with the module). A version other than 25 is no
// failure: the module is left out silently.
void register_plugin_module_or_throw(ktdll_class* module);
void register_plugin_kind(ktdll_class* module, const GUID& kind, list_template<plugin_entry>& list);
// Module files in order, each as the folder scan would register it.
void register_plugin_files(const char* const* paths, int32_t count);

plugin_entry* find_entry_by_id(list_template<plugin_entry>& list, int32_t id);
plugin_entry* find_entry_by_command(list_template<plugin_entry>& list, int32_t command_id);

// Appends an entry without a module, with a fresh dynamic command id; answers it.
plugin_entry& register_plugin_entry(plugin_list_kind kind, const char* name, unknown_interface* component = nullptr,
                                    bool shown_in_menus = true);

// Empties the twelve lists (shutdown).
void clear_plugin_lists();
// The lists, the modules and the registry, and registration may run again.
void clear_plugin_registries();
