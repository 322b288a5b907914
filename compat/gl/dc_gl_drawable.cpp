/*
 * Finds the drawable behind a device context: a live window's, or the 32-bit DIB section selected
 * into a memory context. Each drawable is made on first use and stored in a type-erased shared_ptr
 * slot on its window or bitmap, so later calls return the same object for as long as its owner
 * lives.
 */
#include "compat/gl/dc_gl_drawable.h"

#include "compat/gdi/device_context.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_object.h"
#include "compat/gl/bitmap_gl_drawable.h"
#include "compat/gl/window_gl_drawable.h"
#include "compat/window_handle.h"
#include "compat/window_registry.h"

#include <memory>

namespace {

// The static_cast back assumes the slot was filled with drawable_type, which holds for slots
// filled through here.
template <typename drawable_type, typename owner_type>
gl_drawable* drawable_in(std::shared_ptr<void>& slot, owner_type owner)
{
    if (!slot)
        slot = std::make_shared<drawable_type>(owner);
    return static_cast<drawable_type*>(slot.get());
}

}  // namespace

gl_drawable* gl_drawable_of_dc(HDC handle)
{
    device_context* dc = drawing_context(handle);
    if (dc == nullptr)
        return nullptr;
    // A window context whose window is gone gives null rather than making a drawable.
    if (dc->window != nullptr)
        return IsWindow(dc->window) ? drawable_in<window_gl_drawable>(dc->window->gl_drawable, dc->window)
                                    : nullptr;
    gdi_bitmap* bitmap = dc->kind == dc_kind::memory ? dc->state.bitmap : nullptr;
    if (bitmap == nullptr || !bitmap->dib || bitmap->bits_per_pixel != 32)
        return nullptr;
    return drawable_in<bitmap_gl_drawable>(bitmap->gl_drawable, static_cast<HBITMAP>(bitmap));
}
