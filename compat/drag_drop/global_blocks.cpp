/*
 * Copies and frees clipboard-format data, choosing by format between global blocks, bitmap handles
 * and enhanced-metafile handles. Also keeps per-format lists whose handles are freed when a format
 * is replaced or the whole list is freed.
 */
#include "compat/drag_drop/global_blocks.h"

#include <cstring>

#include "compat/clipboard/clipboard.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"

HGLOBAL copy_global_block(HGLOBAL block)
{
    if (!block)
        return nullptr;
    // The copy takes the source's size as GlobalSize reports it; a zero-size block gives an empty
    // copy.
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

namespace {

HBITMAP copy_bitmap(HBITMAP bitmap)
{
    BITMAP size{};
    if (!bitmap || !GetObjectA(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0)
        return nullptr;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    // A fresh memory context's own bitmap is monochrome: the screen's depth is wanted.
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, size.bmWidth, size.bmHeight);
    ReleaseDC(nullptr, screen);
    if (copy) {
        // Both bitmaps are selected into memory contexts for the blit. The old selections are
        // restored before the contexts are deleted, so neither bitmap stays selected in a dead
        // context.
        HGDIOBJ old_from = SelectObject(from, bitmap);
        HGDIOBJ old_to = SelectObject(to, copy);
        BitBlt(to, 0, 0, size.bmWidth, size.bmHeight, from, 0, 0, SRCCOPY);
        SelectObject(from, old_from);
        SelectObject(to, old_to);
    }
    DeleteDC(from);
    DeleteDC(to);
    return copy;
}

}  // namespace

HGLOBAL copy_format_data(UINT format, HGLOBAL data)
{
    if (format == CF_BITMAP)
        return reinterpret_cast<HGLOBAL>(copy_bitmap(reinterpret_cast<HBITMAP>(data)));
    if (format == CF_ENHMETAFILE)
        return reinterpret_cast<HGLOBAL>(CopyEnhMetaFileA(reinterpret_cast<HENHMETAFILE>(data), nullptr));
    return copy_global_block(data);
}

void free_format_data(UINT format, HGLOBAL data)
{
    if (!data)
        return;
    if (format == CF_BITMAP)
        DeleteObject(reinterpret_cast<HBITMAP>(data));
    else if (format == CF_ENHMETAFILE)
        DeleteEnhMetaFile(reinterpret_cast<HENHMETAFILE>(data));
    else
        GlobalFree(data);
}

void keep_global_block(global_block_list& list, UINT format, HGLOBAL block)
{
    for (auto& entry : list) {
        if (entry.first == format) {
            // Giving the same handle again keeps it, instead of freeing data that is still in use.
            if (entry.second != block)
                free_format_data(format, entry.second);
            entry.second = block;
            return;
        }
    }
    list.emplace_back(format, block);
}

void free_global_blocks(global_block_list& list)
{
    for (auto& entry : list)
        free_format_data(entry.first, entry.second);
    // The list is cleared after freeing, so no entry is left holding a freed handle.
    list.clear();
}
