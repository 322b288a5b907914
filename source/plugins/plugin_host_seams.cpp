#include "plugins/plugin_host_seams.h"

#include "interfaces/attribute_interface.h"
#include "plugins/plugin_registry.h"
#include "render/attribute_component_registry.h"
#include "render/rendering_plugins.h"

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

}  // namespace

void install_plugin_host_seams()
{
    registered_rendering_plugins.install(rendering_plugin_names);
    install_attribute_components(attribute_component);
}
