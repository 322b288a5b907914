#include "plugins/plugin_host_seams.h"

#include <optional>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "interfaces/attribute_entry_streams.h"
#include "interfaces/attribute_interface.h"
#include "interfaces/creator_interface.h"
#include "interfaces/modifier_interface.h"
#include "interfaces/plugin_host_hooks.h"
#include "plugins/effector_bridge.h"
#include "plugins/plugin_broadcasts.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "plugins/rendered_scene_export.h"
#include "plugins/renderer_bridge.h"
#include "render/attribute_component_registry.h"
#include "render/rendering_light_class.h"
#include "render/rendering_plugins.h"
#include "scene/attribute_overlay_hook.h"
#include "scene/shape_class.h"

namespace {

std::vector<rendering_plugin_name> rendering_plugin_names(bool effectors)
{
    std::vector<rendering_plugin_name> names;
    for (const plugin_entry& entry : effectors ? effector_entries() : renderer_entries())
        names.push_back({entry.id, entry.name.c_str()});
    return names;
}

// Only resident attribute components exist between runs.
bool attribute_component(int32_t index, attribute_component_entry& out)
{
    list_template<plugin_entry>& attributes = attribute_entries();
    if (index < 0 || index >= attributes.count)
        return false;
    out.component = static_cast<attribute_interface*>(attributes[index].component);
    out.build = out.component ? get_plugin_build_number(out.component) : 0;
    return true;
}

// Components built before this draw no decorations.
constexpr int32_t decoration_build = 29117;

// A record names the component that draws its decoration by its wireframe
// id; one that gives none (0) by the id of the plug-in whose data it holds.
bool names_decorating_component(const shape_class* shape, int32_t id)
{
    for (const plugin_attribute_entry& record : shape->plugin_attributes)
        if ((record.wireframe_id != 0 ? record.wireframe_id : record.id) == id)
            return true;
    return false;
}

// The id a shape's record names the component by: an attribute component's
// own answer, as the ray tracer reads it, else the id it was registered with.
std::optional<int32_t> component_id(plugin_list_kind kind, const plugin_entry& entry)
{
    if (kind != plugin_list_kind::custom_infos)
        return entry.id;
    try {
        return static_cast<attribute_interface*>(entry.component)->get_attribute_id();
    } catch (const zolve_error& e) {
        if (e.code != 940)
            throw;
        return std::nullopt;  // a component without an id is passed over
    }
}

void draw_component_decoration(plugin_list_kind kind, unknown_interface* component, shape_class* shape)
{
    // The pane is already set up with the shape's world matrix.
    const mat4 identity;
    switch (kind) {
    case plugin_list_kind::custom_infos:
        static_cast<attribute_interface*>(component)->draw_shape_wireframe(shape, identity);
        break;
    case plugin_list_kind::creators:
        static_cast<creator_interface*>(component)->draw_shape_wireframe(shape, identity);
        break;
    default: static_cast<modifier_interface*>(component)->draw_shape_wireframe(shape, identity); break;
    }
}

// Only resident components exist between runs: they alone can decorate.
void draw_attribute_decorations(shape_class* shape, int32_t)
{
    for (plugin_list_kind kind :
         {plugin_list_kind::custom_infos, plugin_list_kind::creators, plugin_list_kind::modifiers}) {
        list_template<plugin_entry>& entries = plugin_list(kind);
        for (int32_t i = 0; i < entries.count; ++i) {
            if (!entries[i].component)
                continue;
            // A copy: it keeps the component and its module while they draw.
            const plugin_entry entry = entries[i];
            std::optional<module_load_guard> loaded;
            if (entry.module)
                loaded.emplace(*entry.module);
            const std::optional<int32_t> id = component_id(kind, entry);
            if (!id || !names_decorating_component(shape, *id))
                continue;
            if (get_plugin_build_number(static_cast<plugin_interface*>(entry.component)) <= decoration_build)
                continue;
            draw_component_decoration(kind, entry.component, shape);
        }
    }
}

}  // namespace

void install_plugin_host_seams()
{
    registered_rendering_plugins.install(rendering_plugin_names);
    open_effector_plugin.install(open_registered_effector);
    open_renderer_plugin.install(open_registered_renderer);
    renderer_plugin_option_applies.install(registered_renderer_option_applies);
    install_light_plugin_data(rendering_light_plugin_data);
    install_attribute_components(attribute_component);
    attribute_overlay_drawer.install(draw_attribute_decorations);
    plugin_host.has_exporter.install([](int32_t id) { return find_entry_by_id(exporter_entries(), id) != nullptr; });
    plugin_host.has_importer.install([](int32_t id) { return find_entry_by_id(importer_entries(), id) != nullptr; });
    plugin_host.run_exporter.install(export_with_plugin);
    plugin_host.run_importer.install(import_with_plugin);
    plugin_host.export_rendered_scene.install(export_rendered_scene);
    install_plugin_broadcasts();
}
