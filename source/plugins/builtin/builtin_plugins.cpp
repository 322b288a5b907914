/*
 * Supplies the answers every built-in plug-in shares, together with the table that registers all
 * six. Each row of the table holds a plug-in's name and its own namespace's functions, beside the
 * shared version and residency answers.
 */
#include "plugins/builtin/builtin_plugins.h"

int32_t builtin_interface_version(void*)
{
    return 25;
}

uint8_t builtin_is_resident(const GUID&, int32_t, void*)
{
    return 0;
}

uint8_t builtin_is_debug(void*)
{
    return 0;
}

#define BUILTIN_TABLE(plugin)                                                                                  \
    {                                                                                                          \
        #plugin,                                                                                               \
        {                                                                                                      \
            plugin::create_interface, plugin::has_interface, plugin::get_name, builtin_interface_version,     \
                plugin::get_id, builtin_is_resident                                                            \
        }                                                                                                      \
    }

// The macro's #plugin spells each namespace as text, and that text becomes the row's name.
const builtin_plugin builtin_plugins[6] = {
    BUILTIN_TABLE(finishbeep),      BUILTIN_TABLE(dxf_exporter),   BUILTIN_TABLE(rib_exporter),
    BUILTIN_TABLE(animas_exporter), BUILTIN_TABLE(epsf_importer),  BUILTIN_TABLE(star_effector),
};
