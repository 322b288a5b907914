#include "shell/application_class.h"

#include <cstring>

#include "compat/COleDocument.h"
#include "compat/COleObjectFactory.h"
#include "script/script_interface.h"

IMPLEMENT_DYNCREATE(application_class, CCmdTarget)

// Ids of this build: nothing outside the process asks for them.
const GUID application_class::dispatch_interface_id = {
    0x4408a8b4, 0xdffe, 0x4871, {0xaa, 0x8c, 0x13, 0x7b, 0xf4, 0xe8, 0xb4, 0xfb}};
const GUID application_class::class_id = {
    0x1167c6f4, 0xfd80, 0x48f9, {0x82, 0x09, 0xb0, 0x5b, 0x26, 0x5d, 0x18, 0xab}};

namespace {

// Outside every command the script interface executes: each part that
// changes the word restores it with a guard of its own.
const script_mode_scope default_script_mode(script_mode_execute);

COleObjectFactory factory(application_class::class_id, const_cast<CRuntimeClass*>(RUNTIME_CLASS(application_class)),
                          FALSE, application_class::programmatic_id);

}  // namespace

application_class::application_class()
{
    EnableAutomation();
    AfxOleLockApp();
}

application_class::~application_class()
{
    AfxOleUnlockApp();
}

bool application_class::serves_interface(const GUID& id) const
{
    return std::memcmp(&id, &dispatch_interface_id, sizeof id) == 0;
}

COleObjectFactory& application_factory()
{
    return factory;
}

void update_class_factory_registry()
{
    COleObjectFactory::UpdateRegistryAll();
}
