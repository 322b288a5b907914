/*
 * Keeps every live factory in one list threaded through the factories themselves: each constructor
 * pushes itself at the head and each destructor unlinks itself. Registering only sets a flag;
 * creation goes through the factory's run-time record.
 */
#include "compat/COleObjectFactory.h"

#include <cstring>

#include "compat/framework_stubs.h"

namespace {

// Constant-initialised: factories of other units may enter it during static
// initialisation in any order.
COleObjectFactory* first_factory = nullptr;

}  // namespace

COleObjectFactory::COleObjectFactory(const GUID& class_id, CRuntimeClass* runtime_class, BOOL multiple_instances,
                                     const char* programmatic_id)
    : m_clsid(class_id), m_pRuntimeClass(runtime_class), m_bMultiInstance(multiple_instances),
      m_lpszProgID(programmatic_id), next_(first_factory)
{
    // Pushed at the head, so the list runs newest first and find returns the most recently
    // constructed of two factories with the same id.
    first_factory = this;
}

COleObjectFactory::~COleObjectFactory()
{
    // Walks pointers to the links so the head and inner links are unlinked the same way.
    for (COleObjectFactory** link = &first_factory; *link; link = &(*link)->next_)
        if (*link == this) {
            *link = next_;
            break;
        }
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL all = TRUE;
    for (COleObjectFactory* factory = first_factory; factory; factory = factory->next_)
        if (!factory->Register())
            all = FALSE;
    return all;
}

void COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* factory = first_factory; factory; factory = factory->next_)
        factory->Revoke();
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL)
{
    record_framework_stub_call("COleObjectFactory::UpdateRegistryAll");
    return TRUE;
}

BOOL COleObjectFactory::Register()
{
    m_bRegistered = TRUE;
    return TRUE;
}

void COleObjectFactory::Revoke()
{
    m_bRegistered = FALSE;
}

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    CObject* made = m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr;
    // Null when there is no record, when the record has no factory, or when the made object is not
    // a CCmdTarget.
    return dynamic_cast<CCmdTarget*>(made);
}

COleObjectFactory* COleObjectFactory::find(const char* programmatic_id)
{
    if (!programmatic_id)
        return nullptr;
    for (COleObjectFactory* factory = first_factory; factory; factory = factory->next_)
        if (factory->m_lpszProgID && std::strcmp(factory->m_lpszProgID, programmatic_id) == 0)
            return factory;
    return nullptr;
}
