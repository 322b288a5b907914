/*
 * Gives each class a static record holding its name, its base's record and, optionally, a function
 * that makes a new object. The macros declare and define that record and the GetRuntimeClass
 * override that returns it. IsKindOf compares records by address along the base chain, so a class
 * counts as a kind of itself and of every base. CreateObject calls the stored function, so only
 * IMPLEMENT_DYNCREATE classes can be made from their record.
 */
#pragma once
// The framework's root class and its run-time class records: a class's name,
// its base, and (for classes made by name) how to make one.

#include "compat/win_types.h"

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();

    // Null for a class that cannot be made by its record.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* wanted) const;

    static const CRuntimeClass classCObject;
};

// Pastes the name: RUNTIME_CLASS(CObject) becomes &CObject::classCObject.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the class in public access after the macro line.
#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

// The record's name is the class name as written, and its base is found through RUNTIME_CLASS, so
// the base must itself carry a record.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_name, create)                                                \
    const CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_name), create};     \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                                 \
    {                                                                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

// The class needs a default constructor; the new object belongs to whoever called CreateObject.
#define IMPLEMENT_DYNCREATE(class_name, base_name)                                                           \
    CObject* class_name::CreateObject()                                                                      \
    {                                                                                                        \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)
