#include "compat/drag_drop/global_blocks.h"

#include <cstring>

HGLOBAL copy_global_block(HGLOBAL block)
{
    if (!block)
        return nullptr;
    size_t size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return nullptr;
    const void* from = GlobalLock(block);
    void* to = GlobalLock(copy);
    if (size > 0)
        std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(block);
    return copy;
}

void keep_global_block(global_block_list& list, UINT format, HGLOBAL block)
{
    for (auto& entry : list) {
        if (entry.first == format) {
            if (entry.second != block)
                GlobalFree(entry.second);
            entry.second = block;
            return;
        }
    }
    list.emplace_back(format, block);
}

void free_global_blocks(global_block_list& list)
{
    for (auto& entry : list)
        GlobalFree(entry.second);
    list.clear();
}
