/*
 * Keeps the twelve plug-in lists, the registered modules and the registry of resident components,
 * and fills them by asking each module, kind by kind, how many components it offers.
 * register_plugins makes a module for each built-in plug-in and hands it to
 * register_plugin_module, which wraps register_plugin_module_or_throw in run_final. That function
 * checks the interface version, walks registration_order and calls register_plugin_kind for each
 * kind, which gives every component a dynamic command id, its flags and a plugin_entry. Entries
 * and resident_plugin count references on their component by hand: copies add one, moves take it
 * over, destructors release it. clear_plugin_registries empties everything and resets the guards
 * and the command ids, so registration can run again.
 */
#include "plugins/plugin_registry.h"

#include <string>
#include <utility>

#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "interfaces/attribute_editor_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/plugin_interface.h"
#include "interfaces/renderer_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/unknown_interface.h"
#include "platform/platform_services.h"
#include "plugins/builtin/builtin_plugins.h"
#include "plugins/plugin_kinds.h"

namespace {

// Set before any module is read, so a second call to register_plugins returns at once. Only
// clear_plugin_registries sets it back.
bool registered = false;
// One message in a run when the menu ids run out.
bool limit_reported = false;

struct plugin_lists {
    plugin_lists()
    {
        for (list_template<plugin_entry>& list : lists)
            list.bulk_growth = 1;
    }
    list_template<plugin_entry> lists[plugin_list_count];
};

// A function-local static, so the lists are built on first use, whichever start-up code reaches
// them first.
plugin_lists& all_lists()
{
    static plugin_lists lists;
    return lists;
}

// A null holder is allowed and adds nothing.
void reference(unknown_interface* held)
{
    if (held)
        held->AddRef();
}

// The holder is cleared before Release is called, so any code reached from Release finds no
// pointer to the object being released.
void release(unknown_interface*& held)
{
    if (unknown_interface* old = held) {
        held = nullptr;
        old->Release();
    }
}

void copy_flags(uint8_t (&to)[4], const uint8_t (&from)[4])
{
    for (int32_t i = 0; i < 4; ++i)
        to[i] = from[i];
}

// The kinds in the order a module registers them, with their lists and
// the module's component group.
struct kind_row {
    const GUID& kind;
    plugin_list_kind list;
    component_group group;
};
// Within one module the command ids are handed out in this order, so a module's creators get lower
// ids than its effectors. Each kind appears once; row_of answers the first row that matches.
const kind_row registration_order[] = {
    {creator_kind, plugin_list_kind::creators, component_group::creators},
    {effector_kind, plugin_list_kind::effectors, component_group::effectors},
    {renderer_kind, plugin_list_kind::renderers, component_group::renderers},
    {exporter_kind, plugin_list_kind::exporters, component_group::exporters},
    {importer_kind, plugin_list_kind::importers, component_group::importers},
    {modifier_kind, plugin_list_kind::modifiers, component_group::modifiers},
    {command_kind, plugin_list_kind::plugin_commands, component_group::others},
    {image_box_kind, plugin_list_kind::image_boxes, component_group::others},
    {figure_kind, plugin_list_kind::figure_popups, component_group::others},
    {browser_kind, plugin_list_kind::browsers, component_group::others},
    {rendering_image_kind, plugin_list_kind::image_windows, component_group::others},
    {attribute_kind, plugin_list_kind::custom_infos, component_group::attributes},
};

// Linear search. The answer is null for a kind that has no row, and register_plugin_kind throws
// for that.
const kind_row* row_of(const GUID& kind)
{
    for (const kind_row& row : registration_order)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// A null result becomes error 414 carrying the caller's line (124, 152 or 161), so the error shows
// which call site failed. The component comes with the reference that create_interface gave it.
plugin_interface* create_component(ktdll_class* module, const GUID& kind, int32_t index, int32_t null_line)
{
    plugin_interface* component = nullptr;
    module->entries.create_interface(kind, index, &component, root_host_interface(), nullptr);
    if (!component)
        throw zolve_error(414, "initialize", null_line);
    return component;
}

// Whether the component applies to shapes, the distant light and the
// camera, asked in that order; one that does not answer keeps the default 1.
void ask_attribute_targets(attribute_editor_interface& editor, uint8_t (&flags)[4])
{
    // Index i of this table pairs with flags[i]: 0 shapes, 1 distant light, 2 camera.
    bool (attribute_editor_interface::*const questions[3])(void*) = {
        &attribute_editor_interface::applies_to_shapes, &attribute_editor_interface::applies_to_distant_light,
        &attribute_editor_interface::applies_to_camera};
    for (int32_t i = 0; i < 3; ++i) {
        try {
            flags[i] = (editor.*questions[i])(nullptr) ? 1 : 0;
        } catch (const zolve_error& error) {
            // Only code 940 is swallowed, and it leaves the flag at its previous value (1 by
            // default). Any other error leaves register_plugin_kind and reaches the module's catch
            // ladder.
            if (error.code != 940)
                throw;
        }
    }
}

// Only the first exhausted registration in a run shows the message; later calls return here, and
// their components are left out silently. A null name is shown as empty quotes.
void report_plugin_limit(ktdll_class* module, const GUID& kind, int32_t index)
{
    if (limit_reported)
        return;
    limit_reported = true;
    const char* name = module->entries.get_name(kind, index, root_host_interface(), nullptr);
    const std::string text = std::string("The plug-in limit was reached: \"") + (name ? name : "") +
                             "\" and the plug-ins after it are not available.";
    show_information(text.c_str());
}

}  // namespace

// The module is shared and the component gets one more reference. The flags are copied in the body
// because a raw array member cannot be initialized from another array in the initializer list.
plugin_entry::plugin_entry(const plugin_entry& other)
    : module(other.module), index(other.index), id(other.id), command_id(other.command_id),
      component(other.component), stream_runner(other.stream_runner), name(other.name)
{
    copy_flags(flags, other.flags);
    reference(component);
}

// The pointer is taken without AddRef and the source is cleared, so only this entry will release
// that reference.
plugin_entry::plugin_entry(plugin_entry&& other) noexcept
    : module(std::move(other.module)), index(other.index), id(other.id), command_id(other.command_id),
      component(other.component), stream_runner(other.stream_runner), name(std::move(other.name))
{
    other.component = nullptr;
    copy_flags(flags, other.flags);
}

// set_component takes the new reference before it drops the old one, so assigning an entry that
// holds the same component keeps it alive.
plugin_entry& plugin_entry::operator=(const plugin_entry& other)
{
    if (this == &other)
        return *this;
    module = other.module;
    index = other.index;
    id = other.id;
    command_id = other.command_id;
    set_component(other.component);
    stream_runner = other.stream_runner;
    name = other.name;
    copy_flags(flags, other.flags);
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

resident_plugin::resident_plugin(const resident_plugin& other) : name(other.name), component(other.component)
{
    reference(component);
}

resident_plugin::resident_plugin(resident_plugin&& other) noexcept
    : name(std::move(other.name)), component(other.component)
{
    other.component = nullptr;
}

resident_plugin::~resident_plugin()
{
    release(component);
}

// The enum's underlying value indexes the array; the kinds run from 0 to 11, and plugin_list_count
// is 12.
list_template<plugin_entry>& plugin_list(plugin_list_kind kind)
{
    return all_lists().lists[static_cast<int32_t>(kind)];
}

list_template<shared_pointer_template<ktdll_class>>& plugin_modules()
{
    static list_template<shared_pointer_template<ktdll_class>> modules(true);
    return modules;
}

list_template<resident_plugin>& plugin_registry()
{
    static list_template<resident_plugin> registry(true);
    return registry;
}

lock_class& plugin_registry_lock()
{
    static lock_class lock(true);
    return lock;
}

// The root host is made first because create_component and get_name pass root_host_interface() to
// the module.
void register_plugins()
{
    if (registered)
        return;
    registered = true;
    if (!root_host_interface())
        make_root_host_interface();
    // The module files of the plug-in folders follow at start-up
    // (scan_plugin_folders), after the built-ins.
    for (const builtin_plugin& plugin : builtin_plugins) {
        shared_pointer_template<ktdll_class> module(new ktdll_class(plugin.name, plugin.entry_points));
        register_plugin_module(module.get(), true);
    }
}

bool plugins_registered()
{
    return registered;
}

// The bool is not used. A failure is reported by run_final inside this call.
void register_plugin_module(ktdll_class* module, bool)
{
    // Reported here and not passed on: one failing module would otherwise
    // leave out every module registered after it.
    run_final([&] { register_plugin_module_or_throw(module); });
}

void register_plugin_module_or_throw(ktdll_class* module)
{
    module_load_guard loaded(*module);
    // Any other version returns before any list or the module list is touched, so nothing of the
    // module is registered.
    if (module->entries.get_interface_version(nullptr) != 25)
        return;
    for (const kind_row& row : registration_order)
        register_plugin_kind(module, row.kind, plugin_list(row.list));
    // Reached only when every kind registered without throwing.
    plugin_modules().append(shared_pointer_template<ktdll_class>(module));
}

void register_plugin_kind(ktdll_class* module, const GUID& kind, list_template<plugin_entry>& list)
{
    // has_interface answers a count; zero or a negative count means the module offers none of this
    // kind.
    const int32_t count = module->entries.has_interface(kind, nullptr);
    if (count <= 0)
        return;
    const kind_row* row = row_of(kind);
    for (int32_t i = 0; i < count; ++i) {
        // Ids from 61000 belong to the shortcut menu.
        const uint32_t command = next_dynamic_command_id();
        // A zero answer means the ids are used up. The rest of this kind is skipped. Each later
        // kind also gets zero and returns here, and its report is suppressed by limit_reported.
        if (command == 0) {
            report_plugin_limit(module, kind, i);
            return;
        }
        plugin_interface* resident = nullptr;
        // is_resident is optional, so the pointer is tested before it is called. A resident
        // component is pinned and made once; the registry keeps the reference from creation, and
        // the entry takes another through set_component.
        if (module->entries.is_resident && module->entries.is_resident(kind, i, nullptr)) {
            module->pin();
            resident = create_component(module, kind, i, 124);
            resident_plugin kept;
            kept.name = module->name;
            kept.component = resident;
            plugin_registry().append(std::move(kept));
        }
        if (!row)
            throw zolve_error(414, "initialize", 142);
        // Appended for every component, null for the ones that are not resident, so the group's
        // list has one slot per component in registration order.
        module->component_lists[static_cast<int32_t>(row->group)].append(resident);
        // Defaults: shapes, distant light and camera on, preview off.
        uint8_t flags[4] = {1, 1, 1, 0};
        const bool attributes = row->group == component_group::attributes;
        if (attributes || row->group == component_group::renderers) {
            // Their questions are asked once, here, of the resident component
            // or of one made for them.
            interface_pointer_template<plugin_interface> made(
                resident ? nullptr : create_component(module, kind, i, attributes ? 152 : 161));
            // Neither the resident component nor the one made for the question is checked for the
            // interface's kind until the dynamic_cast. For example, an editor answering yes for
            // shapes, 940 for the light and no for the camera leaves flags {1,1,0,0}.
            plugin_interface* asked = resident ? resident : made.get();
            // Only an editing component has the attribute questions: the ray
            // tracer's attribute components have other operations there.
            if (auto* editor = attributes ? dynamic_cast<attribute_editor_interface*>(asked) : nullptr)
                ask_attribute_targets(*editor, flags);
            else if (auto* method = attributes ? nullptr : dynamic_cast<renderer_interface*>(asked))
                flags[3] = method->can_preview() ? 1 : 0;
        }
        plugin_entry entry;
        entry.module.assign(module);
        entry.index = i;
        // Copied now: the texts belong to the module, which may be unloaded.
        entry.name = module->entries.get_name(kind, i, root_host_interface(), nullptr);
        // id is the component's own id, which run_plugin_by_id and the by-id exports and imports
        // search for. command_id is the menu id handed out above.
        entry.id = module->entries.get_id(kind, i, nullptr);
        entry.command_id = static_cast<int32_t>(command);
        // null for a component that is not resident, which is then made at each run.
        entry.set_component(resident);
        copy_flags(entry.flags, flags);
        list.append(std::move(entry));
    }
}

// Each file goes through its own catch ladder, so a file that fails does not stop the files after
// it.
void register_plugin_files(const char* const* paths, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        shared_pointer_template<ktdll_class> module(new ktdll_class(file_path_class(paths[i]), 0));
        register_plugin_module(module.get(), false);
    }
}

// The first entry with the id wins; null when none has it.
plugin_entry* find_entry_by_id(list_template<plugin_entry>& list, int32_t id)
{
    for (plugin_entry& entry : list)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

plugin_entry* find_entry_by_command(list_template<plugin_entry>& list, int32_t command_id)
{
    for (plugin_entry& entry : list)
        if (entry.command_id == command_id)
            return &entry;
    return nullptr;
}

// The entry has no module, and its id and index stay 0. Only flags[0] is set from the argument.
// The reference answered stays valid until the list is next changed.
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

void clear_plugin_lists()
{
    for (list_template<plugin_entry>& list : all_lists().lists)
        list.clear();
}

// The run's one-message guard is reset as well, so a new registration that runs out of ids reports
// again.
void clear_plugin_registries()
{
    clear_plugin_lists();
    plugin_registry().clear();
    plugin_modules().clear();
    registered = false;
    limit_reported = false;
    // A registration that runs again gives out the same menu ids again:
    // they are not used up by every start of a process that starts twice.
    restart_dynamic_command_ids();
}
