#include "interfaces/importer_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace epsf_importer {

// Reads EPSF and Illustrator paths; until then the importer's defaults.
class importer_component : public importer_interface {};

BUILTIN_KIND_AND_ID(importer_kind, 272212743)
BUILTIN_IS_DEBUG

void create_interface(const GUID&, int32_t, plugin_interface** component, zolve_interface* root, void*)
{
    if (!root || root->get_build_number() < least_host_build)
        throw importer_error();
    builtin_support::create<importer_component>(component);
}

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "EPSF";
}

}  // namespace epsf_importer
