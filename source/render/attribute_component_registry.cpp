/*
 * Searches the installed lookup's components in index order for the first one with a given
 * attribute id.
 */
#include "render/attribute_component_registry.h"

#include "foundation/errors.h"
#include "foundation/installed_hook_template.h"
#include "interfaces/attribute_interface.h"

namespace {

installed_hook_template<attribute_component_lookup> component_lookup;

}  // namespace

void install_attribute_components(attribute_component_lookup lookup)
{
    component_lookup.install(lookup);
}

attribute_interface* find_attribute_component(int32_t id, int32_t* build)
{
    attribute_component_entry entry;
    // The entry is reset after each index, so a lookup that leaves fields unset cannot pass on the
    // previous component's values.
    for (int32_t i = 0; component_lookup(i, entry); ++i, entry = attribute_component_entry()) {
        // A build equal to attribute_elements_build is passed over too, as are null components.
        if (!entry.component || entry.build <= attribute_elements_build)
            continue;
        int32_t component_id;
        try {
            component_id = entry.component->get_attribute_id();
        } catch (const zolve_error& e) {
            // Any other error code, or any other exception, ends the search and passes on.
            if (e.code != 940)
                throw;
            continue;  // a component without an id is passed over
        }
        if (component_id != id)
            continue;
        if (build)
            *build = entry.build;
        return entry.component;
    }
    return nullptr;
}
