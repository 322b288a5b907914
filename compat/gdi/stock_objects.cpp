/*
 * Builds the stock GDI objects once, on first use, and hands them out for the rest of the run.
 * GetStockObject and stock_bitmap both read one heap table made by a function-local static and
 * never deleted. GetSysColor maps system-colour indices to fixed colours through system_colour.
 * GetSysColorBrush wraps those same colours in brushes built once under std::call_once. Every
 * object made here is flagged as stock.
 */
#include "compat/gdi/stock_objects.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_bitmap.h"
#include "compat/gdi/gdi_brush.h"
#include "compat/gdi/gdi_font.h"
#include "compat/gdi/gdi_palette.h"
#include "compat/gdi/gdi_pen.h"
#include "compat/gdi/paint_surface.h"
#include "compat/surface_paint.h"

#include <cstring>
#include <mutex>

// Flags the object as stock and passes it back, so it can wrap a new-expression in place.
template <class T> static T* make_stock(T* object)
{
    object->stock = true;
    return object;
}

// Only NULL_BRUSH uses the style argument, passing BS_NULL with colour 0.
static gdi_brush* solid_brush(COLORREF colour, UINT style = BS_SOLID)
{
    auto* brush = new gdi_brush;
    brush->style = style;
    brush->colour = colour;
    return make_stock(brush);
}

// Under LOGFONT rules a negative height asks for a character height and a positive one for a cell
// height. The zeroed LOGFONTA and the LF_FACESIZE - 1 limit keep the face name terminated even
// when it is too long.
static gdi_font* stock_font(int height, LONG weight, BYTE pitch, const char* face)
{
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitch;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return make_stock(new gdi_font(log));
}

namespace {
struct stock_table {
    // Sized to the highest index used; slots that no stock object fills stay null.
    HGDIOBJ objects[DEFAULT_GUI_FONT + 1] = {};
    gdi_bitmap* bitmap = nullptr;

    stock_table()
    {
        objects[WHITE_BRUSH] = solid_brush(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = solid_brush(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = solid_brush(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = solid_brush(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = solid_brush(RGB(0, 0, 0));
        objects[NULL_BRUSH] = solid_brush(0, BS_NULL);
        objects[WHITE_PEN] = make_stock(new gdi_pen(PS_SOLID, 0, RGB(255, 255, 255)));
        objects[BLACK_PEN] = make_stock(new gdi_pen(PS_SOLID, 0, RGB(0, 0, 0)));
        objects[NULL_PEN] = make_stock(new gdi_pen(PS_NULL, 0, 0));
        objects[OEM_FIXED_FONT] = stock_font(-12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal");
        objects[ANSI_FIXED_FONT] = stock_font(-12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
        objects[ANSI_VAR_FONT] = stock_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        objects[SYSTEM_FONT] = stock_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        objects[DEVICE_DEFAULT_FONT] = stock_font(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
        objects[SYSTEM_FIXED_FONT] = stock_font(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
        objects[DEFAULT_GUI_FONT] = stock_font(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
        // Holds 27 entries, every mix of the three levels with red varying slowest: the first is
        // (0, 0, 0), the second (0, 0, 128) and the last (255, 255, 255).
        auto* palette = make_stock(new gdi_palette);
        const BYTE levels[] = {0, 128, 255};
        for (BYTE r : levels)
            for (BYTE g : levels)
                for (BYTE b : levels)
                    palette->entries.push_back(PALETTEENTRY{r, g, b, 0});
        objects[DEFAULT_PALETTE] = palette;
        bitmap = make_stock(new_bitmap(1, 1, 1, true));
        // Index 0 is black and index 1 is white.
        bitmap->colours = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    }
};

stock_table& stock()
{
    // Function-local static initialisation runs once even with several threads, and the table is
    // never deleted, so stock handles stay valid for the whole run.
    static stock_table* table = new stock_table;
    return *table;
}
}  // namespace

HGDIOBJ GetStockObject(int which)
{
    // An index in range whose slot holds no object also gives null.
    if (which < 0 || which > DEFAULT_GUI_FONT)
        return nullptr;
    return stock().objects[which];
}

gdi_bitmap* stock_bitmap()
{
    return stock().bitmap;
}

// The classic scheme, the same greys the platform paints window frames with.
static COLORREF system_colour(int index)
{
    // Indices without a case, valid or not, come out black.
    switch (index) {
    case COLOR_ACTIVECAPTION: return colour_from_pixel(caption_colour_pixel);
    case COLOR_INACTIVECAPTION: return colour_from_pixel(inactive_caption_colour_pixel);
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_INACTIVECAPTIONTEXT: return colour_from_pixel(face_colour_pixel);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return colour_from_pixel(caption_colour_pixel);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return colour_from_pixel(face_colour_pixel);
    case COLOR_BTNSHADOW: return colour_from_pixel(shadow_colour_pixel);
    case COLOR_GRAYTEXT: return colour_from_pixel(shadow_colour_pixel);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return colour_from_pixel(light_colour_pixel);
    case COLOR_3DDKSHADOW: return colour_from_pixel(dark_colour_pixel);
    case COLOR_3DLIGHT: return colour_from_pixel(track_colour_pixel);
    default: return RGB(0, 0, 0);
    }
}

DWORD GetSysColor(int index)
{
    return system_colour(index);
}

HBRUSH GetSysColorBrush(int index)
{
    // Makes one brush per index from 0 to COLOR_3DLIGHT; indices in that range without a case get
    // a black brush.
    constexpr int count = COLOR_3DLIGHT + 1;
    static HBRUSH brushes[count] = {};
    static std::once_flag once;
    // The first caller builds every brush, and any concurrent caller waits until that is done.
    std::call_once(once, [] {
        for (int i = 0; i < count; ++i)
            brushes[i] = solid_brush(system_colour(i));
    });
    return index >= 0 && index < count ? brushes[index] : nullptr;
}
