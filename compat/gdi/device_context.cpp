/*
 * Creates, destroys and switches the state of device contexts, and resolves the surface each one
 * draws on. A context holds a reference on every object selected in its current state and in each
 * saved state, and select, SaveDC, RestoreDC and the destructor keep those counts balanced. A
 * non-stock bitmap records the one memory context it is selected into through selected_in.
 * visible() caches the clipped drawable area until clip_changed marks it stale or the surface size
 * changes. Metafile contexts record nothing.
 */
#include "compat/gdi/device_context.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/gdi_font.h"
#include "compat/gdi/gdi_palette.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/gdi_region.h"
#include "compat/gdi/stock_objects.h"
#include "compat/gdi/surface_dc.h"
#include "compat/gdi/window_dc.h"

// Every program that draws links this file: BeginPaint gets its contexts from
// the start.
static const bool window_dcs_installed = [] {
    install_window_dcs();
    return true;
}();

device_context::device_context(dc_kind k) : kind(k)
{
    state.pen = static_cast<gdi_pen*>(GetStockObject(BLACK_PEN));
    state.brush = static_cast<gdi_brush*>(GetStockObject(WHITE_BRUSH));
    state.font = static_cast<gdi_font*>(GetStockObject(SYSTEM_FONT));
    state.palette = static_cast<gdi_palette*>(GetStockObject(DEFAULT_PALETTE));
    // Only memory contexts start with a bitmap, the stock one, and each selected object is then
    // held once.
    if (kind == dc_kind::memory) {
        state.bitmap = stock_bitmap();
    }
    hold_state_objects(state);
}

device_context::~device_context()
{
    // Saved states were held by SaveDC, so each is released here as well.
    for (const dc_state& s : saved)
        release_state_objects(s);
    // Frees the bitmap's claim so another memory context can select it.
    if (state.bitmap && state.bitmap->selected_in == this)
        state.bitmap->selected_in = nullptr;
    release_state_objects(state);
}

void hold_state_objects(const dc_state& s)
{
    hold_object(s.pen);
    hold_object(s.brush);
    hold_object(s.font);
    hold_object(s.bitmap);
    hold_object(s.palette);
}

void release_state_objects(const dc_state& s)
{
    release_object(s.pen);
    release_object(s.brush);
    release_object(s.font);
    release_object(s.bitmap);
    release_object(s.palette);
}

paint_surface device_context::surface() const
{
    paint_surface s;
    if (kind == dc_kind::view) {
        // A window context asks for its pixels on each call, because the window's surface can be
        // remade. Its stride counts pixels, hence the factor of 4 for bytes.
        pixel_surface now = window ? window_dc_view(window, whole_window) : view;
        s.top = reinterpret_cast<uint8_t*>(now.pixels);
        s.stride = ptrdiff_t(now.stride) * 4;
        s.width = now.width;
        s.height = now.height;
        s.dirty = view_dirty;
    } else if (kind == dc_kind::memory && state.bitmap && state.bitmap->memory) {
        gdi_bitmap* b = state.bitmap;
        s.top = b->row(0);
        // A bottom-up bitmap has a negative stride, so rows step back in memory from row(0). A
        // memory context without bitmap memory keeps the empty default surface.
        s.stride = b->top_down ? b->stride : -ptrdiff_t(b->stride);
        s.width = b->width;
        s.height = b->height;
        s.bits_per_pixel = b->bits_per_pixel;
        s.green_six_bits = b->green_six_bits;
        s.colours = b->colours.data();
        s.colour_count = int(b->colours.size());
        s.dirty = &b->dirty;
    }
    return s;
}

const rect_list& device_context::visible()
{
    paint_surface s = surface();
    // Also rebuilt when the size changes, since window surfaces resize without clip_changed being
    // called.
    if (!m_visible_valid || s.width != m_visible_width || s.height != m_visible_height) {
        m_visible_width = s.width;
        m_visible_height = s.height;
        m_visible = rect_list(RECT{0, 0, s.width, s.height});
        if (state.clipped)
            m_visible.intersect(state.clip);
        if (m_limited)
            m_visible.intersect(m_limit);
        m_visible_valid = true;
    }
    return m_visible;
}

void device_context::limit(const RECT& area)
{
    m_limited = true;
    m_limit = area;
    clip_changed();
}

HGDIOBJ device_context::select(HGDIOBJ object)
{
    HGDIOBJ previous = nullptr;
    // The replacement is held before the old object is released, so reselecting the current object
    // never lets its count reach zero midway.
    auto swap = [&](auto*& slot, auto* replacement) {
        previous = slot;
        hold_object(replacement);
        release_object(slot);
        slot = replacement;
    };
    switch (object->kind) {
    case gdi_kind::pen: swap(state.pen, static_cast<gdi_pen*>(object)); break;
    case gdi_kind::brush: swap(state.brush, static_cast<gdi_brush*>(object)); break;
    case gdi_kind::font: swap(state.font, static_cast<gdi_font*>(object)); break;
    case gdi_kind::palette: swap(state.palette, static_cast<gdi_palette*>(object)); break;
    case gdi_kind::bitmap: {
        auto* bitmap = static_cast<gdi_bitmap*>(object);
        // A bitmap is drawn into by one memory context at a time.
        if (kind != dc_kind::memory || (!bitmap->stock && bitmap->selected_in && bitmap->selected_in != this))
            return nullptr;
        if (state.bitmap && state.bitmap->selected_in == this)
            state.bitmap->selected_in = nullptr;
        swap(state.bitmap, bitmap);
        if (!bitmap->stock)
            bitmap->selected_in = this;
        // The surface size may have changed, so the cached visible area is stale.
        clip_changed();
        break;
    }
    // Regions are handled by SelectObject, so none is selected here.
    case gdi_kind::region: return nullptr;
    }
    return previous;
}

device_context* drawing_context(HDC dc)
{
    return dc;
}

HDC CreateCompatibleDC(HDC)
{
    return new device_context(dc_kind::memory);
}

HDC create_surface_dc(const pixel_surface& surface, bool* dirty)
{
    auto* dc = new device_context(dc_kind::view);
    dc->view = surface;
    dc->view_dirty = dirty;
    return dc;
}

BOOL DeleteDC(HDC dc)
{
    if (!dc)
        return FALSE;
    delete dc;
    return TRUE;
}

int SaveDC(HDC dc)
{
    if (!dc)
        return 0;
    // The saved copy and the live state each own a reference afterwards. Returns the new depth,
    // which is 1 after the first save.
    dc->saved.push_back(dc->state);
    hold_state_objects(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int level)
{
    if (!dc)
        return FALSE;
    int count = int(dc->saved.size());
    // A negative level counts back from the newest saved state.
    int target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count)
        return FALSE;
    // Newer states are dropped first, then the target is popped and becomes current. So
    // RestoreDC(dc, 2) with 3 saved leaves 1 saved state.
    while (int(dc->saved.size()) > target) {
        release_state_objects(dc->saved.back());
        dc->saved.pop_back();
    }
    dc_state restored = dc->saved.back();
    dc->saved.pop_back();
    // A bitmap selected elsewhere in the meantime cannot come back.
    if (restored.bitmap && !restored.bitmap->stock && restored.bitmap->selected_in &&
        restored.bitmap->selected_in != dc) {
        release_object(restored.bitmap);
        restored.bitmap = stock_bitmap();
        hold_object(restored.bitmap);
    }
    if (dc->state.bitmap && dc->state.bitmap->selected_in == dc)
        dc->state.bitmap->selected_in = nullptr;
    // The live state's references are released. The restored state's references move over from the
    // saved list without another hold.
    release_state_objects(dc->state);
    dc->state = std::move(restored);
    if (dc->state.bitmap && !dc->state.bitmap->stock)
        dc->state.bitmap->selected_in = dc;
    dc->clip_changed();
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (!dc || !object)
        return nullptr;
    if (auto* region = object_as<gdi_region>(object))
        return reinterpret_cast<HGDIOBJ>(intptr_t(SelectClipRgn(dc, region)));
    return dc->select(object);
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind)
{
    if (!dc)
        return nullptr;
    switch (kind) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC dc, int index)
{
    paint_surface s = dc ? dc->surface() : paint_surface{};
    switch (index) {
    case HORZRES: return s.width;
    case VERTRES: return s.height;
    // Without a context, BITSPIXEL reports 32, while the sizes come from an empty surface.
    case BITSPIXEL: return dc ? s.bits_per_pixel : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    default: return 0;
    }
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL)
{
    if (!dc || !object_as<gdi_palette>(palette))
        return nullptr;
    return dc->select(palette);
}

UINT RealizePalette(HDC dc)
{
    // Pixels are true colour (or carry their own colour table): nothing to map.
    return 0;
}

HDC CreateEnhMetaFileA(HDC, LPCSTR, const RECT*, LPCSTR)
{
    return new device_context(dc_kind::metafile);
}

struct enhanced_metafile {};

HENHMETAFILE CloseEnhMetaFile(HDC dc)
{
    // Only metafile contexts can be closed. The context is deleted and an empty picture is
    // returned.
    if (!dc || dc->kind != dc_kind::metafile)
        return nullptr;
    delete dc;
    return new enhanced_metafile;
}

// Metafiles keep no records here: a copy is another empty picture.
HENHMETAFILE CopyEnhMetaFileA(HENHMETAFILE metafile, LPCSTR file)
{
    // Copying to a named file is refused and returns null.
    if (!metafile || file)
        return nullptr;
    return new enhanced_metafile;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    if (!metafile)
        return FALSE;
    delete metafile;
    return TRUE;
}
