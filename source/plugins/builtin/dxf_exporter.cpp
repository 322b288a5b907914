#include "interfaces/plugin_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace dxf_exporter {

// Writes the scene as DXF; until then a plug-in object's defaults (the
// exporter interface comes with the exporter bridge).
class exporter_component : public plugin_interface {};

BUILTIN_KIND_AND_ID(exporter_kind, 269067015)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(exporter_component)

const char* get_name(const GUID&, int32_t, zolve_interface*, void*)
{
    return "DXF";
}

}  // namespace dxf_exporter
