#pragma once
// A class factory: what lets other programs make an object of a class by its
// class id or programmatic id. Factories are static objects that enter one
// list as they are constructed. Registering one only marks it; writing the
// registry entries is noted (framework_stubs.h). A client's request is
// played by find and OnCreateObject.

#include "compat/CCmdTarget.h"
#include "compat/guid.h"

class COleObjectFactory : public CCmdTarget {
public:
    COleObjectFactory(const GUID& class_id, CRuntimeClass* runtime_class, BOOL multiple_instances,
                      const char* programmatic_id);
    ~COleObjectFactory() override;
    COleObjectFactory(const COleObjectFactory&) = delete;
    COleObjectFactory& operator=(const COleObjectFactory&) = delete;

    // Every factory of the process.
    static BOOL RegisterAll();
    static void RevokeAll();
    static BOOL UpdateRegistryAll(BOOL register_entries = TRUE);
    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_bRegistered; }

    // A new object of the runtime class, with the one reference its client holds.
    virtual CCmdTarget* OnCreateObject();
    // The factory of that programmatic id, null when none.
    static COleObjectFactory* find(const char* programmatic_id);

    GUID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    BOOL m_bMultiInstance;
    const char* m_lpszProgID;
    BOOL m_bRegistered = FALSE;

private:
    COleObjectFactory* next_ = nullptr;
};
