/*
 * Moves pictures between the program and the clipboard or OLE drag and drop. Outgoing,
 * offscreen_data_source builds a packed DIB block of 24-bit bottom-up rows, or a screen-compatible
 * bitmap for a picture without pixel memory, and wraps it in a data source that the clipboard and
 * drag calls own through unique_ptr. Incoming, image_from_data_object takes a bitmap only when no
 * DIB is offered, otherwise a DIB before dropped files, and each reader ends in a new 32-bit
 * picture or null.
 */
#include "platform/picture_transfer.h"

#include <cstring>
#include <memory>
#include <vector>

#include "compat/clipboard/clipboard.h"
#include "compat/drag_drop/COleDataObject.h"
#include "compat/drag_drop/COleDataSource.h"
#include "compat/drag_drop/dropped_files.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/global_memory.h"
#include "foundation/catch_ladder.h"
#include "foundation/errors.h"
#include "platform/offscreen_class.h"

namespace {

// Size of the bitmap info header that starts each DIB written here; with no colour table after it,
// it is also the offset of the first row.
constexpr uint32_t header_bytes = 40;

// Stores the value's bytes in host order through memcpy, which needs no alignment at the offset.
void put32(uint8_t* at, uint32_t value)
{
    std::memcpy(at, &value, 4);
}

void put16(uint8_t* at, uint16_t value)
{
    std::memcpy(at, &value, 2);
}

// A 32-bit copy of a picture of another depth; the first is released.
offscreen_class* as_32_bit(offscreen_class* picture)
{
    // A null picture, or one already 32-bit, is returned as it is, without a copy.
    if (!picture || picture->bits_per_pixel() == 32)
        return picture;
    auto* copy = new offscreen_class(picture->width, picture->height, 32);
    copy->copy_from(*picture);
    delete picture;
    return copy;
}

// The block read as a packed DIB: its header, table and rows are checked
// against the block's size by the reader; a bad block gives none.
offscreen_class* picture_of_dib(HGLOBAL block)
{
    // No block, or a block that cannot be locked, is error 414 rather than no picture.
    if (!block)
        throw zolve_error(414, "picture_transfer", __LINE__);
    const size_t size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    if (!bytes)
        throw zolve_error(414, "picture_transfer", __LINE__);
    offscreen_class* picture = nullptr;
    // Only zolve_error is caught, so a block the reader rejects gives null instead of an error.
    try {
        std::unique_ptr<offscreen_class> read(offscreen_class::construct_from_dib(bytes, size));
        picture = as_32_bit(read.release());
    } catch (const zolve_error&) {
        picture = nullptr;
    }
    GlobalUnlock(block);
    return picture;
}

offscreen_class* picture_of_file_drop(HGLOBAL block)
{
    auto drop = static_cast<HDROP>(block);
    // 0xFFFFFFFF asks for the number of dropped files; anything but exactly one gives no picture.
    if (DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0) != 1)
        return nullptr;
    char path[512];
    // DragQueryFileA copies at most sizeof path bytes, terminator included; a result of 0 means no
    // path was read.
    if (DragQueryFileA(drop, 0, path, sizeof path) == 0)
        return nullptr;
    return as_32_bit(read_image_file(path));
}

}  // namespace

namespace {

// A picture without pixel memory goes as a device-dependent copy (CF_BITMAP).
COleDataSource* bitmap_data_source(const ktoffscreen_class& picture)
{
    // The bitmap is made compatible with the screen rather than with the fresh memory DC, whose
    // default bitmap is monochrome, so the copy keeps colour.
    HDC to = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(screen, picture.width, picture.height);
    ReleaseDC(nullptr, screen);
    if (!copy) {
        DeleteDC(to);
        throw zolve_error(414, "picture_transfer", __LINE__);
    }
    HGDIOBJ previous = SelectObject(to, copy);
    // Without a memory DC nothing is copied and the bitmap goes out as it was created.
    if (picture.memory_dc())
        BitBlt(to, 0, 0, picture.width, picture.height, picture.memory_dc(), 0, 0, SRCCOPY);
    // The bitmap is selected out of the DC before DeleteDC so it can be handed on by itself.
    SelectObject(to, previous);
    DeleteDC(to);
    auto* source = new COleDataSource;
    source->CacheGdiBitmap(copy);
    return source;
}

// A bitmap handle drawn into a new 32-bit picture; the handle stays the caller's.
offscreen_class* picture_of_bitmap(HBITMAP bitmap)
{
    BITMAP size{};
    // A failing GetObjectA, or a zero or negative width or height, gives no picture.
    if (!GetObjectA(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0)
        return nullptr;
    auto* picture = new offscreen_class(size.bmWidth, size.bmHeight, 32);
    HDC from = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(from, bitmap);
    BitBlt(picture->memory_dc(), 0, 0, size.bmWidth, size.bmHeight, from, 0, 0, SRCCOPY);
    SelectObject(from, previous);
    DeleteDC(from);
    return picture;
}

}  // namespace

COleDataSource* offscreen_data_source(const ktoffscreen_class& picture)
{
    if (!picture.has_pixel_memory())
        return bitmap_data_source(picture);
    const int32_t w = picture.width, h = picture.height;
    // Each 24-bit row is padded to a multiple of 4 bytes: width 5 gives (120 + 31) / 32 * 4 = 16
    // bytes, 15 of pixels and one of padding.
    const uint64_t stride = (uint64_t(w) * 24 + 31) / 32 * 4;
    // Computed in 64 bits so that width times height cannot overflow before the allocation;
    // GMEM_ZEROINIT leaves the row padding and every header field not written below at zero.
    const uint64_t total = header_bytes + stride * uint64_t(h);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(total));
    if (!block)
        throw zolve_error(414, "picture_transfer", __LINE__);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        throw zolve_error(414, "picture_transfer", __LINE__);
    }
    // BITMAPINFOHEADER fields at their offsets: size, width, positive height for bottom-up rows,
    // one plane, 24 bits; compression at 16 stays 0 (uncompressed) from the zeroed block, and 20
    // holds the size of the rows.
    put32(bytes, header_bytes);
    put32(bytes + 4, static_cast<uint32_t>(w));
    put32(bytes + 8, static_cast<uint32_t>(h));
    put16(bytes + 12, 1);
    put16(bytes + 14, 24);
    put32(bytes + 20, static_cast<uint32_t>(stride * uint64_t(h)));
    // Bottom-up rows of blue, green, red.
    for (int32_t row = 0; row < h; ++row) {
        // Picture row 0 goes last in the block, since a positive height puts the bottom row first.
        uint8_t* out = bytes + header_bytes + stride * uint64_t(h - 1 - row);
        for (int32_t x = 0; x < w; ++x) {
            // Pixels are read in the picture's own coordinates, shifted by its origin; only the
            // low three bytes go out, and the top byte is dropped.
            const uint32_t pixel = picture.get_pixel(x + picture.origin_x, row + picture.origin_y);
            out[3 * x] = static_cast<uint8_t>(pixel);
            out[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(pixel >> 16);
        }
    }
    // The block is unlocked before the data source takes it.
    GlobalUnlock(block);
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_DIB, block);
    return source;
}

void offscreen_to_clipboard(const ktoffscreen_class& picture)
{
    // The unique_ptr deletes the source once SetClipboard returns, and also when it throws.
    std::unique_ptr<COleDataSource> source(offscreen_data_source(picture));
    source->SetClipboard();
}

void drag_offscreen(const ktoffscreen_class& picture)
{
    std::unique_ptr<COleDataSource> source(offscreen_data_source(picture));
    source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

bool offers_picture(COleDataObject* data)
{
    return data && (data->IsDataAvailable(CF_DIB) || data->IsDataAvailable(CF_BITMAP) ||
                    data->IsDataAvailable(CF_HDROP));
}

offscreen_class* image_from_data_object(COleDataObject* data)
{
    if (!data)
        return nullptr;
    // A bitmap is used only when no DIB is offered; the handle is deleted once it has been drawn
    // into the picture.
    if (!data->IsDataAvailable(CF_DIB) && data->IsDataAvailable(CF_BITMAP)) {
        auto bitmap = reinterpret_cast<HBITMAP>(data->GetGlobalData(CF_BITMAP));
        if (!bitmap)
            throw zolve_error(414, "picture_transfer", __LINE__);
        offscreen_class* picture = picture_of_bitmap(bitmap);
        DeleteObject(bitmap);
        return picture;
    }
    // A DIB is preferred over dropped files; with neither, no picture.
    const UINT format = data->IsDataAvailable(CF_DIB)     ? CF_DIB
                        : data->IsDataAvailable(CF_HDROP) ? CF_HDROP
                                                          : 0;
    if (!format)
        return nullptr;
    // The object hands out a copy of its block.
    HGLOBAL block = data->GetGlobalData(format);
    if (!block)
        throw zolve_error(414, "picture_transfer", __LINE__);
    // The copied block is freed on every way out of the read, a throw included.
    std::unique_ptr<void, HGLOBAL (*)(HGLOBAL)> held(block, GlobalFree);
    return format == CF_DIB ? picture_of_dib(block) : picture_of_file_drop(block);
}

offscreen_class* clipboard_image()
{
    COleDataObject data;
    // A clipboard that cannot be attached gives no picture.
    if (!data.AttachClipboard())
        return nullptr;
    return image_from_data_object(&data);
}
