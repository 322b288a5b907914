/*
 * Holds copies of clipboard or drop data as format and block pairs. AttachClipboard replaces the
 * list with copies of the clipboard's formats, skipping those copy_format_data cannot copy. Each
 * GetGlobalData hands out a fresh copy, and the object's own blocks are kept until Release or
 * destruction frees them.
 */
#include "compat/drag_drop/COleDataObject.h"

#include "compat/clipboard/clipboard.h"

COleDataObject::~COleDataObject()
{
    Release();
}

void COleDataObject::Release()
{
    free_global_blocks(entries_);
}

BOOL COleDataObject::AttachClipboard()
{
    // Releasing first keeps a second attach from mixing in old entries; a failed open leaves the
    // object empty.
    Release();
    if (!OpenClipboard(nullptr))
        return FALSE;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
        if (HGLOBAL copy = copy_format_data(format, GetClipboardData(format)))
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
            return copy_format_data(format, entry.second);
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
    keep_global_block(entries_, format, block);
}
