#include "plugins/plugin_registry.h"

#include <utility>

#include "interfaces/unknown_interface.h"
#include "platform/platform_services.h"

namespace {

bool registered = false;

list_template<plugin_entry> lists[plugin_list_count];

void reference(unknown_interface* held)
{
    if (held)
        held->AddRef();
}

void release(unknown_interface*& held)
{
    if (unknown_interface* old = held) {
        held = nullptr;
        old->Release();
    }
}

}  // namespace

plugin_module_record::plugin_module_record(const char* module_name, unknown_interface* module_root)
    : name(module_name), root(module_root)
{
    reference(root);
}

plugin_module_record::plugin_module_record(const plugin_module_record& other)
    : shared_object_class(other), name(other.name), root(other.root)
{
    reference(root);
}

plugin_module_record::~plugin_module_record()
{
    release(root);
}

plugin_entry::plugin_entry(const plugin_entry& other)
    : module(other.module), command_id(other.command_id), component(other.component), name(other.name)
{
    host_numbers[0] = other.host_numbers[0];
    host_numbers[1] = other.host_numbers[1];
    for (int32_t i = 0; i < 4; ++i)
        flags[i] = other.flags[i];
    reference(component);
}

plugin_entry::plugin_entry(plugin_entry&& other) noexcept
    : module(std::move(other.module)), command_id(other.command_id), component(other.component),
      name(std::move(other.name))
{
    other.component = nullptr;
    host_numbers[0] = other.host_numbers[0];
    host_numbers[1] = other.host_numbers[1];
    for (int32_t i = 0; i < 4; ++i)
        flags[i] = other.flags[i];
}

plugin_entry& plugin_entry::operator=(const plugin_entry& other)
{
    if (this == &other)
        return *this;
    module = other.module;
    host_numbers[0] = other.host_numbers[0];
    host_numbers[1] = other.host_numbers[1];
    command_id = other.command_id;
    set_component(other.component);
    name = other.name;
    for (int32_t i = 0; i < 4; ++i)
        flags[i] = other.flags[i];
    return *this;
}

plugin_entry::~plugin_entry()
{
    release(component);
}

void plugin_entry::set_component(unknown_interface* held)
{
    // Referenced first: the old component may be the same object.
    reference(held);
    release(component);
    component = held;
}

list_template<plugin_entry>& plugin_list(plugin_list_kind kind)
{
    return lists[static_cast<int32_t>(kind)];
}

plugin_entry& register_plugin_entry(plugin_list_kind kind, const char* name, unknown_interface* component,
                                    bool shown_in_menus)
{
    plugin_entry entry;
    entry.command_id = static_cast<int32_t>(next_dynamic_command_id());
    entry.name = name;
    entry.set_component(component);
    entry.flags[0] = shown_in_menus ? 1 : 0;
    list_template<plugin_entry>& list = plugin_list(kind);
    list.append(std::move(entry));
    return list.last();
}

void register_plugins()
{
    registered = true;
}

bool plugins_registered()
{
    return registered;
}

void notify_plugins_scene_opened(figure_class*) {}

void notify_plugins_scene_closing(figure_class*) {}

void clear_plugin_registries()
{
    for (list_template<plugin_entry>& list : lists)
        list.clear();
    registered = false;
}
