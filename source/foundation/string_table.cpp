#include "foundation/string_table.h"

#include <cstring>

#include "compat/resource_module.h"
#include "foundation/errors.h"
#include "foundation/sized_block.h"

namespace {

constexpr int block_room = 32767;
constexpr const char* resource_version = "RESVER0048";

const char* entries[string_table_size];
bool loaded = false;

// Frees the text block at exit.
struct text_block_holder {
    void* block = nullptr;
    ~text_block_holder()
    {
        // A report from a later destructor would otherwise read freed texts; it gets the fallbacks.
        for (const char*& entry : entries)
            entry = nullptr;
        block_free(block);
        block = nullptr;
    }
} text_block;

}  // namespace

const char* strip_string_tag(const char* text)
{
    if (text[0] != '.')
        return text;
    const char* second = std::strchr(text + 1, '.');
    if (!second)
        return text + std::strlen(text);
    return second + 1;
}

void load_string_table()
{
    if (loaded)
        return;
    for (const char*& entry : entries)
        entry = nullptr;
    loaded = true;

    char* block = static_cast<char*>(block_alloc(block_room));
    text_block.block = block;

    // Offsets, not pointers, while the block may still move.
    int offsets[string_table_size];
    int position = 0;
    int filled = 0;
    for (; filled < string_table_size; ++filled) {
        int room = block_room - position;
        // With no room left there is nowhere to put even the NUL: the rest keep their fallbacks.
        if (room <= 0)
            break;
        UINT id = static_cast<UINT>(1000 + filled);
        int length = LoadStringA(AfxGetModuleState()->m_hCurrentResourceHandle, id, block + position, room);
        if (length == 0)
            length = LoadStringA(AfxGetInstanceHandle(), id, block + position, room);
        offsets[filled] = position;
        position += length + 1;
    }

    char* shrunk = static_cast<char*>(block_resize(block, position));
    text_block.block = shrunk;
    for (int k = 0; k < filled; ++k)
        entries[k] = strip_string_tag(shrunk + offsets[k]);

    if (std::strcmp(entries[0], resource_version) != 0)
        throw zolve_error(414, "STRINGP", 86, 0, "Incorrect string resource version.");
}

const char* resource_text(int32_t k)
{
    if (loaded && k >= 0 && k < string_table_size && entries[k])
        return entries[k];
    return k == 415 ? "Out of memory." : "Error.";
}
