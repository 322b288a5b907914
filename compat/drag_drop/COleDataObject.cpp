#include "compat/drag_drop/COleDataObject.h"

#include <cstring>

#include "compat/clipboard/clipboard.h"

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

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Release()
{
    for (auto& entry : entries_)
        GlobalFree(entry.second);
    entries_.clear();
}

BOOL COleDataObject::AttachClipboard()
{
    Release();
    if (!OpenClipboard(nullptr))
        return FALSE;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
        if (HGLOBAL copy = copy_global_block(GetClipboardData(format)))
            entries_.emplace_back(format, copy);
    CloseClipboard();
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(UINT format) const
{
    for (const auto& entry : entries_)
        if (entry.first == format)
            return TRUE;
    return FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(UINT format) const
{
    for (const auto& entry : entries_)
        if (entry.first == format)
            return copy_global_block(entry.second);
    return nullptr;
}

std::vector<UINT> COleDataObject::formats() const
{
    std::vector<UINT> list;
    for (const auto& entry : entries_)
        list.push_back(entry.first);
    return list;
}

void COleDataObject::hold_global_data(UINT format, HGLOBAL block)
{
    for (auto& entry : entries_) {
        if (entry.first == format) {
            if (entry.second != block)
                GlobalFree(entry.second);
            entry.second = block;
            return;
        }
    }
    entries_.emplace_back(format, block);
}
