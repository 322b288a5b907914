#pragma once
// The program's automation object: other programs that ask for
// "Pravel.Application" get one, and the program stays alive while they hold
// it. Its interface has no methods or properties. The same unit holds the
// script mode word at execute for the life of the process.

#include <cstdint>

#include "compat/CCmdTarget.h"
#include "compat/guid.h"
#include "foundation/list_template.h"

class COleObjectFactory;

class application_class : public CCmdTarget {
    DECLARE_DYNCREATE(application_class)
public:
    // Locks the application for automation clients.
    application_class();
    ~application_class() override;
    application_class(const application_class&) = delete;
    application_class& operator=(const application_class&) = delete;

    // The one interface the object serves (its dispatch interface).
    static const GUID dispatch_interface_id;
    static const GUID class_id;
    static constexpr const char* programmatic_id = "Pravel.Application";
    bool serves_interface(const GUID& id) const;

    list_template<void*> first_list;
    list_template<void*> second_list;
};

// The class factory (one running program serves every object).
COleObjectFactory& application_factory();

// The registry entries of every class factory (a normal start).
void update_class_factory_registry();
