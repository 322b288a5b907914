#pragma once
// A set of resources: the program's own, or a language module that replaces
// texts of it. Strings are looked up by id.

#include <cstddef>

#include "compat/win_types.h"

struct string_resource;

class resource_module {
public:
    // entries sorted by ascending id; they must outlive the module.
    resource_module(const string_resource* entries, std::size_t count);

    // The module's text of the string id, null when it has none.
    const char* find_string(UINT id) const;

    // The program's own resources.
    static resource_module* program();

private:
    const string_resource* entries_;
    std::size_t count_;
};

// Copies string id of the module (the program's when null) into the buffer,
// cut to room - 1 characters and ended by NUL; returns the characters copied,
// 0 when the module has no such string.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int room);

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
};

AFX_MODULE_STATE* AfxGetModuleState();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Switches the current resources (a language module); null goes back to the program's.
void AfxSetResourceHandle(HINSTANCE module);
