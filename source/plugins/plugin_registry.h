#pragma once
// The plug-in registries and what the program tells the resident plug-ins.
// No plug-in module is loaded yet: registration adds nothing by itself, the
// lists are filled by whoever registers entries (tests so far), and the
// broadcasts reach nobody.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_class.h"

class figure_class;
class unknown_interface;

// A loaded plug-in module as its entries share it: its name and its root
// interface (one reference held).
class plugin_module_record : public shared_object_class {
public:
    plugin_module_record(const char* name, unknown_interface* root);
    plugin_module_record(const plugin_module_record& other);
    plugin_module_record& operator=(const plugin_module_record&) = delete;
    ~plugin_module_record() override;

    string_class name;
    unknown_interface* root = nullptr;
};

// One menu entry of a registered component. Copies share the module record
// and hold one more reference to the component.
struct plugin_entry {
    plugin_entry() = default;
    plugin_entry(const plugin_entry& other);
    plugin_entry(plugin_entry&& other) noexcept;
    plugin_entry& operator=(const plugin_entry& other);
    ~plugin_entry();

    // The first flag byte of a custom-information entry.
    bool shown_in_menus() const { return flags[0] != 0; }
    void set_component(unknown_interface* held);

    shared_pointer_template<plugin_module_record> module;
    int32_t host_numbers[2] = {0, 0};
    int32_t command_id = 0;
    unknown_interface* component = nullptr;
    string_class name;
    uint8_t flags[4] = {0, 0, 0, 0};
};

// The ten registries, in the order commands are looked up.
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
};
constexpr int32_t plugin_list_count = 10;

list_template<plugin_entry>& plugin_list(plugin_list_kind kind);
// Appends an entry with a fresh dynamic command id (flags 0); answers it.
plugin_entry& register_plugin_entry(plugin_list_kind kind, const char* name, unknown_interface* component = nullptr,
                                    bool shown_in_menus = true);

// Once at start-up; a second call does nothing.
void register_plugins();
bool plugins_registered();
// A scene opened (start-up, new and loaded documents) or is about to close.
void notify_plugins_scene_opened(figure_class* figure);
void notify_plugins_scene_closing(figure_class* figure);
// Empties the registries, the module list and the kept plug-in values (shutdown).
void clear_plugin_registries();
