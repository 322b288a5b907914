/*
 * Gives the root class its record, with no base and no factory, and answers kind-of questions by
 * walking the base chain from an object's own record.
 */
#include "compat/CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* at = this; at; at = at->m_pBaseClass)
        if (at == base)
            return true;
    return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* wanted) const
{
    return GetRuntimeClass()->IsDerivedFrom(wanted) ? TRUE : FALSE;
}
