#include "interfaces/effector_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"
#include "plugins/builtin/builtin_plugins.h"

namespace finishbeep {

// Beeps when a rendering has finished; until then the effector's defaults.
class effector_component : public effector_interface {};

BUILTIN_KIND_AND_ID(effector_kind, 808297088)
BUILTIN_CREATE(effector_component)

const char* get_name(const GUID&, int32_t, zolve_interface* root, void*)
{
    return builtin_support::by_language(root, "Finishing beep...", "完了ビープ...");
}

}  // namespace finishbeep
