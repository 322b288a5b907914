/*
 * Looks up string resources by id in sorted tables, and backs LoadStringA and the MFC-style module
 * state. The module state's instance handle and resource handle both start as the program's own
 * module, built once on first use.
 */
#include "compat/resource_module.h"

#include <algorithm>
#include <cstring>

#include "resources/string_resources.h"

resource_module::resource_module(const string_resource* entries, std::size_t count)
    : entries_(entries), count_(count)
{}

const char* resource_module::find_string(UINT id) const
{
    const string_resource* end = entries_ + count_;
    // lower_bound finds the first entry whose id is not below the one asked for, which needs
    // entries in ascending order. An id that falls in a gap finds a different id and answers null.
    const string_resource* found = std::lower_bound(
        entries_, end, id, [](const string_resource& entry, UINT key) { return entry.id < key; });
    if (found == end || found->id != id)
        return nullptr;
    return found->text;
}

resource_module* resource_module::program()
{
    static resource_module module(program_string_resources, program_string_resource_count);
    return &module;
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int room)
{
    if (!buffer || room <= 0)
        return 0;
    // A null module handle stands for the program's own resources.
    if (!module)
        module = resource_module::program();
    const char* text = module->find_string(id);
    if (!text) {
        // On a miss the buffer is emptied so that the caller never reads stale text.
        buffer[0] = '\0';
        return 0;
    }
    // The text is cut to room - 1 characters: with room 4 and the text Hello, it copies Hel and
    // answers 3.
    std::size_t length = std::min(std::strlen(text), static_cast<std::size_t>(room - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    static AFX_MODULE_STATE state{resource_module::program(), resource_module::program()};
    return &state;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE module)
{
    // A null handle restores the program's module, so the resource handle is never null.
    AfxGetModuleState()->m_hCurrentResourceHandle = module ? module : resource_module::program();
}
