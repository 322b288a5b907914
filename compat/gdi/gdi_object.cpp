/*
 * Keeps the selection counts that decide when a drawing object may be freed, and answers kind and
 * description queries about objects. hold_object, release_object and DeleteObject all read or
 * change an object's count and deletion mark under one shared mutex, so whichever of a deletion
 * and the last release comes second does the freeing. Freeing itself happens outside the lock,
 * through gdi_object's virtual destructor.
 */
#include "compat/gdi/gdi_object.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/gdi_font.h"
#include "compat/gdi/gdi_palette.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/gdi_region.h"

#include <cstring>
#include <mutex>

// Contexts on different threads may share objects (stock ones above all).
static std::mutex& holder_mutex()
{
    // A function-local static is built once, thread-safely, on first call, so the mutex exists
    // before any holder uses it, whatever the order of static initialisation.
    static std::mutex m;
    return m;
}

void hold_object(gdi_object* object)
{
    if (!object)
        return;
    std::lock_guard<std::mutex> lock(holder_mutex());
    ++object->selections;
}

void release_object(gdi_object* object)
{
    if (!object)
        return;
    bool free_now = false;
    {
        std::lock_guard<std::mutex> lock(holder_mutex());
        --object->selections;
        // Only the release that takes the count to zero after a deletion was asked for frees the
        // object; without a pending deletion a count of zero leaves it alive.
        free_now = object->selections == 0 && object->delete_pending;
    }
    if (free_now)
        delete object;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    // Stock objects are shared by every context and never freed here; deleting one still reports
    // success.
    if (object->stock)
        return TRUE;
    {
        std::lock_guard<std::mutex> lock(holder_mutex());
        // A second DeleteObject on a marked object fails instead of marking it again.
        if (object->delete_pending)
            return FALSE;
        // A selected object goes when the last context lets it go, so no
        // context is left drawing with freed memory.
        if (object->selections > 0) {
            object->delete_pending = true;
            return TRUE;
        }
    }
    delete object;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    if (!object)
        return 0;
    switch (object->kind) {
    case gdi_kind::pen: return OBJ_PEN;
    case gdi_kind::brush: return OBJ_BRUSH;
    case gdi_kind::font: return OBJ_FONT;
    case gdi_kind::bitmap: return OBJ_BITMAP;
    case gdi_kind::region: return OBJ_REGION;
    case gdi_kind::palette: return OBJ_PAL;
    }
    return 0;
}

static int copy_out(const void* from, int bytes, int size, LPVOID out)
{
    if (!out)
        return bytes;
    // A buffer shorter than the object gets only its first size bytes, and the return value is
    // then size.
    int n = size < bytes ? size : bytes;
    if (n > 0)
        std::memcpy(out, from, size_t(n));
    return n;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID out)
{
    if (auto* bitmap = object_as<gdi_bitmap>(object)) {
        DIBSECTION d{};
        d.dsBm.bmWidth = bitmap->width;
        d.dsBm.bmHeight = bitmap->height;
        d.dsBm.bmWidthBytes = bitmap->stride;
        d.dsBm.bmPlanes = 1;
        d.dsBm.bmBitsPixel = WORD(bitmap->bits_per_pixel);
        d.dsBm.bmBits = bitmap->dib ? bitmap->memory.get() : nullptr;
        if (bitmap->dib && size >= int(sizeof(DIBSECTION))) {
            d.dsBmih = bitmap->header;
            return copy_out(&d, sizeof d, size, out);
        }
        return copy_out(&d.dsBm, sizeof(BITMAP), size, out);
    }
    if (auto* font = object_as<gdi_font>(object))
        return copy_out(&font->log, sizeof(LOGFONTA), size, out);
    if (auto* brush = object_as<gdi_brush>(object)) {
        LOGBRUSH b{brush->style, brush->colour, 0};
        return copy_out(&b, sizeof b, size, out);
    }
    if (auto* palette = object_as<gdi_palette>(object)) {
        WORD count = WORD(palette->entries.size());
        return copy_out(&count, sizeof count, size, out);
    }
    return 0;
}

BOOL GdiFlush()
{
    // Drawing happens at once; nothing is ever pending.
    return TRUE;
}
