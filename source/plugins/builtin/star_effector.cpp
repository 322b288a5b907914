#include "interfaces/effector_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace star_effector {

// Paints a star field into every rendered image; until then the effector's defaults.
class effector_component : public effector_interface {};

BUILTIN_KIND_AND_ID(effector_kind, 274309895)
BUILTIN_IS_DEBUG
BUILTIN_CREATE(effector_component)

const char* get_name(const GUID&, int32_t, zolve_interface* root, void*)
{
    return builtin_support::by_language(root, "Stars", "スター");
}

}  // namespace star_effector
