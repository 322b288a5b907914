/*
 * Wraps a GDI device context with a coordinate origin and the drawing lock, and draws lines, text,
 * rectangles, ellipses, masks and offscreen images through it. Content coordinates become device
 * coordinates by adding origin_x and origin_y; rectangle fills and frames are then cut to
 * drawable_limit, while the single-pixel calls take device points directly. Each scope class
 * changes one piece of device-context state in its constructor and puts it back in its destructor,
 * deselecting GDI objects before deleting those it made. Image contexts also keep the current
 * colour in the image's pixel formats, refreshed by set_pixel_formats.
 */
#include "platform/ktgraphic_context_class.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "foundation/errors.h"
#include "foundation/gdi_lock.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/ktoffscreen_class.h"
#include "platform/ktwindow_class.h"
#include "platform/standard_palette.h"

namespace {

// A float channel as set_pixel writes it: value x 255 + 0.5, low 8 bits.
uint8_t wrapped_channel(float value)
{
    // For example 1.2 gives 306.5, truncated to 306, whose low byte is 50; -0.1 gives -25.0, whose
    // low byte is 231.
    const double scaled = static_cast<double>(value) * 255.0 + 0.5;
    // NaN, infinities and magnitudes above 1e15 give 0, which keeps the conversion to int64_t in
    // range.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return 0;
    return static_cast<uint8_t>(static_cast<int64_t>(scaled) & 0xFF);
}

float clamped_channel(float value)
{
    // Written as !(value > 0) so that NaN, which fails every comparison, clamps to 0 along with
    // negatives.
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

rgb clamped(const rgb& c)
{
    return {clamped_channel(c.x), clamped_channel(c.y), clamped_channel(c.z)};
}

COLORREF device_colour(const rgb& c)
{
    // Each channel is rounded to the nearest of 0..255 but not clamped here; color_scope_class
    // clamps before calling.
    return RGB(static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
               static_cast<int>(c.z * 255.0f + 0.5f));
}

RECT as_rect(const rectangle& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Constructors

ktgraphic_context_class::ktgraphic_context_class(device_context* dc, const point* scroll)
    : lock_hold_(&gdi_lock, "ktgraphic_context_class", __LINE__)
{
    // attach throws 414 for a null context before the origin is set.
    attach(dc);
    if (scroll) {
        origin_x = -scroll->x;
        origin_y = -scroll->y;
    }
}

ktgraphic_context_class::ktgraphic_context_class(ktwindow_class& window)
    : lock_hold_(&gdi_lock, "ktgraphic_context_class", __LINE__)
{
    HWND window_host = window.host_window();
    // A window without a host gets no context, so attach throws 414; host is assigned only after
    // attach succeeds, so a failed construction has nothing to release, while the already built
    // lock member is released by unwinding.
    HDC dc = window_host ? GetDC(window_host) : nullptr;
    attach(dc);
    host = window_host;
    origin_x = -window.scroll_x;
    origin_y = -window.scroll_y;
}

ktgraphic_context_class::ktgraphic_context_class(ktoffscreen_class& image)
    : lock_hold_(&gdi_lock, "ktgraphic_context_class", __LINE__)
{
    attach(image.memory_dc());
    offscreen = &image;
    bits_per_pixel = image.bits_per_pixel();
    row_stride = image.row_bytes();
    // first_row stays null for an image without pixel memory or without rows.
    if (image.has_pixel_memory() && image.height > 0)
        first_row = image.row_address(image.origin_y);
    // The pixel-format fields start from the current colour, black by default, until a color scope
    // changes it.
    set_pixel_formats(colour);
}

ktgraphic_context_class::ktgraphic_context_class(without_device)
    : lock_hold_(&gdi_lock, "ktgraphic_context_class", __LINE__)
{
}

ktgraphic_context_class::~ktgraphic_context_class()
{
    // A closed metafile and a context built without a device both arrive here with no device, so
    // nothing is selected or released.
    if (!device)
        return;
    if (saved_object)
        SelectObject(device, saved_object);
    // Only the window constructor sets host, so paint, printer and image contexts keep their
    // device contexts.
    if (host)
        ReleaseDC(host, device);
    device = nullptr;
    attached = 0;
}

void ktgraphic_context_class::attach(device_context* dc)
{
    if (!dc)
        throw zolve_error(414, "ktgraphic_context_class", __LINE__);
    device = dc;
    attached = 1;
    // In transparent mode, text and styled lines leave the background between their strokes
    // unpainted.
    SetBkMode(dc, TRANSPARENT);
}

point ktgraphic_context_class::origin() const
{
    return {origin_x, origin_y};
}

void ktgraphic_context_class::set_pixel_formats(const rgb& c)
{
    const COLORREF d = device_colour(c);
    const uint8_t red = GetRValue(d), green = GetGValue(d), blue = GetBValue(d);
    colour_index = static_cast<uint16_t>(nearest_palette_index(c));
    // For example red 255, green 128, blue 0 keeps 31, 16 and 0 after the shifts by 3, giving 31
    // << 10 | 16 << 5 = 32256.
    colour_555 = static_cast<uint16_t>((blue >> 3) | (green >> 3) << 5 | (red >> 3) << 10);
    colour_bgr[0] = blue;
    colour_bgr[1] = green;
    colour_bgr[2] = red;
    colour_bgra[0] = blue;
    colour_bgra[1] = green;
    colour_bgra[2] = red;
    colour_bgra[3] = 255;
}

// Shifting and clipping

namespace {

rectangle shifted(const rectangle& r, int32_t dx, int32_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The shifted rectangle cut to the drawable limit; false when nothing is left.
bool clipped(const rectangle& r, int32_t dx, int32_t dy, RECT& out)
{
    rectangle s = shifted(r, dx, dy);
    if (s.is_empty())
        return false;
    // The shift comes first, so the cut against drawable_limit happens in device coordinates.
    s.intersect(drawable_limit);
    if (s.is_empty())
        return false;
    out = as_rect(s);
    return true;
}

}  // namespace

// Lines and text

void ktgraphic_context_class::move_to(int32_t x, int32_t y)
{
    pos_x = x;
    pos_y = y;
    // pos_x and pos_y stay in content coordinates, while the device's current position is in
    // device coordinates.
    MoveToEx(device, x + origin_x, y + origin_y, nullptr);
}

void ktgraphic_context_class::line_to(int32_t x, int32_t y)
{
    const int32_t dx = x + origin_x, dy = y + origin_y;
    LineTo(device, dx, dy);
    // Lines leave out their end pixel: one more step down draws it.
    LineTo(device, dx, dy + 1);
    // The extra step leaves the device position one pixel below the end; moving back makes the
    // next line_to start exactly at (x, y).
    MoveToEx(device, dx, dy, nullptr);
    pos_x = x;
    pos_y = y;
}

void ktgraphic_context_class::draw_text(const char* text)
{
    if (!text)
        return;
    SetTextAlign(device, TA_BASELINE | TA_LEFT | TA_UPDATECP);
    // With TA_UPDATECP the (0, 0) is ignored: text starts at the current position set by move_to
    // or line_to and moves it past the text.
    TextOutA(device, 0, 0, text, static_cast<int>(std::strlen(text)));
}

void ktgraphic_context_class::draw_text_in_rect(const char* text, const rectangle& r, int32_t alignment)
{
    if (!text)
        return;
    static constexpr UINT horizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // The table is indexed by alignment only after this range check.
    if (alignment < 0 || alignment > 2)
        throw zolve_error(414, "ktgraphic_context_class", __LINE__);
    const rectangle s = shifted(r, origin_x, origin_y);
    // Unlike the rectangle calls this is not cut: if any edge lies past drawable_limit the text is
    // skipped.
    if (s.left < drawable_limit.left || s.top < drawable_limit.top || s.right > drawable_limit.right ||
        s.bottom > drawable_limit.bottom)
        return;
    // draw_text leaves TA_UPDATECP set; resetting it makes the box, not the current position,
    // place the text.
    SetTextAlign(device, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    RECT box{s.left, s.top, s.right, s.bottom + 1};
    // DT_NOCLIP lets text wider than the box spill past it instead of being cut.
    DrawTextA(device, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | horizontal[alignment]);
}

int32_t ktgraphic_context_class::text_width(const char* text) const
{
    if (!text)
        return 0;
    SIZE extent{0, 0};
    GetTextExtentPoint32A(device, text, static_cast<int>(std::strlen(text)), &extent);
    return extent.cx;
}

int32_t ktgraphic_context_class::text_height() const
{
    SIZE extent{0, 0};
    // Measuring a fixed sample instead of the drawn text makes the height the same for every
    // string in the font.
    GetTextExtentPoint32A(device, "AygK", 4, &extent);
    return extent.cy;
}

// Rectangles and shapes

void ktgraphic_context_class::fill_rect(const rectangle& r)
{
    RECT c;
    // Rectangle outlines with the selected pen and fills with the selected brush, so a color scope
    // colours both.
    if (clipped(r, origin_x, origin_y, c))
        Rectangle(device, c.left, c.top, c.right, c.bottom);
}

void ktgraphic_context_class::invert_rect(const rectangle& r)
{
    RECT c;
    if (!clipped(r, origin_x, origin_y, c))
        return;
    // R2_NOT applies to outline and fill alike, so every pixel of the rectangle is inverted
    // whatever the selected colours; the scope restores the mode when the method returns.
    invert_mode_scope_class invert(*this);
    Rectangle(device, c.left, c.top, c.right, c.bottom);
}

void ktgraphic_context_class::erase_rect(const rectangle& r)
{
    RECT c;
    if (!clipped(r, origin_x, origin_y, c))
        return;
    // Pen and brush both use the device's nearest match to the background colour, so outline and
    // fill paint the same colour.
    const COLORREF background = GetNearestColor(device, GetBkColor(device));
    HPEN pen = CreatePen(PS_SOLID, 0, background);
    HBRUSH brush = CreateSolidBrush(background);
    HGDIOBJ previous_pen = SelectObject(device, pen);
    HGDIOBJ previous_brush = SelectObject(device, brush);
    Rectangle(device, c.left, c.top, c.right, c.bottom);
    // The previous pen and brush are selected back before DeleteObject, since a GDI object still
    // selected into a context must not be deleted.
    SelectObject(device, previous_brush);
    SelectObject(device, previous_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void ktgraphic_context_class::frame_rect(const rectangle& r, bool check_mark)
{
    RECT c;
    if (!clipped(r, origin_x, origin_y, c))
        return;
    // LineTo leaves out its end point, so the outline stays inside r: for r = (0, 0, 10, 10) it
    // covers columns and rows 0 to 9, and the last LineTo leaves out only its already drawn start
    // corner.
    MoveToEx(device, c.left, c.top, nullptr);
    LineTo(device, c.left, c.bottom - 1);
    LineTo(device, c.right - 1, c.bottom - 1);
    LineTo(device, c.right - 1, c.top);
    LineTo(device, c.left, c.top);
    if (check_mark) {
        // With c at (0, 0) the tick runs from (2, 5) down to (4, 7) and up toward (8, 3), which
        // itself is left out.
        MoveToEx(device, c.left + 2, c.top + 5, nullptr);
        LineTo(device, c.left + 4, c.top + 7);
        LineTo(device, c.left + 8, c.top + 3);
    }
}

void ktgraphic_context_class::frame_rect_with_brush(const rectangle& r, gdi_object* brush)
{
    RECT c;
    // A null brush draws nothing; FrameRect draws a one-pixel border with the brush instead of the
    // pen.
    if (brush && clipped(r, origin_x, origin_y, c))
        FrameRect(device, &c, brush);
}

void ktgraphic_context_class::fill_ellipse(const rectangle& r)
{
    const rectangle s = shifted(r, origin_x, origin_y);
    // Ellipses are shifted but not cut to drawable_limit.
    if (!s.is_empty())
        Ellipse(device, s.left, s.top, s.right, s.bottom);
}

void ktgraphic_context_class::draw_circle(const rectangle& r)
{
    const rectangle s = shifted(r, origin_x, origin_y);
    if (s.is_empty())
        return;
    const int32_t d = 1;  // the platform is always the NT kind
    // For s = (0, 0, 11, 11): xc = (10 + 0 + 1) / 2 = 5, and Arc gets the box (1, 1, 10, 10) with
    // start and end both at (5, 1).
    const int32_t xc = (s.right - 1 + s.left + d) / 2;
    // Equal start and end points make Arc draw the whole ellipse with the pen only, leaving the
    // inside unfilled.
    Arc(device, s.left + d, s.top + d, s.right - 1, s.bottom - 1, xc, s.top + d, xc, s.top + d);
}

// Images

void ktgraphic_context_class::draw_masked(const ktoffscreen_class& mask, const rectangle& r, const rgb& c)
{
    const int32_t w = r.width(), h = r.height();
    if (w <= 0 || h <= 0)
        return;
    const int32_t x = r.left + origin_x, y = r.top + origin_y;
    // A one-bit mask is blitted in the text and background colours: its own
    // two colours for these blits, whatever colour scope is around.
    COLORREF zero = RGB(0, 0, 0), one = RGB(255, 255, 255);
    // Blitting a one-bit image maps its 0 bits to the text colour and its 1 bits to the background
    // colour; taking both from the mask's palette reproduces its own two colours.
    if (mask.bits_per_pixel() == 1) {
        const std::vector<palette_entry> table = mask.palette();
        zero = RGB(table[0].red, table[0].green, table[0].blue);
        one = RGB(table[1].red, table[1].green, table[1].blue);
    }
    const COLORREF text = SetTextColor(device, zero);
    const COLORREF background = SetBkColor(device, one);
    // ANDing with the mask turns the destination black under black mask pixels and leaves it
    // unchanged under white ones.
    BitBlt(device, x, y, w, h, mask.memory_dc(), 0, 0, SRCAND);
    SetTextColor(device, text);
    SetBkColor(device, background);
    ktoffscreen_class ink(w, h, 32, nullptr);
    ink.fill(rgb_white);
    SetTextColor(ink.memory_dc(), zero);
    SetBkColor(ink.memory_dc(), one);
    // NOTSRCCOPY makes ink white where the mask is black and black where it is white.
    BitBlt(ink.memory_dc(), 0, 0, w, h, mask.memory_dc(), 0, 0, NOTSRCCOPY);
    {
        ktoffscreen_class colour_block(w, h, 32, nullptr);
        colour_block.fill(c);
        // ANDing with a block of the colour leaves the colour where ink is white and black
        // elsewhere; the block is freed as soon as its scope ends.
        BitBlt(ink.memory_dc(), 0, 0, w, h, colour_block.memory_dc(), 0, 0, SRCAND);
    }
    // ORing onto the destination gives the blackened pixels the colour, while OR with black leaves
    // every other pixel as it was.
    BitBlt(device, x, y, w, h, ink.memory_dc(), 0, 0, SRCPAINT);
}

void ktgraphic_context_class::draw_offscreen(const ktoffscreen_class& image, const rectangle& r)
{
    // The source is in image coordinates, so blit_offscreen's shift by minus the origin turns it
    // into (0, 0, width, height) of the memory context.
    const rectangle whole{image.origin_x, image.origin_y, image.origin_x + image.width,
                          image.origin_y + image.height};
    blit_offscreen(image, whole, r, true);
}

void ktgraphic_context_class::draw_offscreen_at(const ktoffscreen_class& image, int32_t x, int32_t y)
{
    draw_offscreen(image, {x, y, x + image.width, y + image.height});
}

void ktgraphic_context_class::draw_offscreen_zoomed(const ktoffscreen_class& image, int32_t zoom)
{
    // 16 is actual size and integer division truncates; for example zoom 32 with origin (4, 2) and
    // size 10 x 6 gives (8, 4, 28, 16).
    const rectangle r{image.origin_x * zoom / 16, image.origin_y * zoom / 16,
                      (image.width + image.origin_x) * zoom / 16, (image.height + image.origin_y) * zoom / 16};
    draw_offscreen(image, r);
}

void ktgraphic_context_class::blit_offscreen(const ktoffscreen_class& image, const rectangle& from,
                                             const rectangle& to, bool allow_drawdib)
{
    const rectangle source = shifted(from, -image.origin_x, -image.origin_y);
    const rectangle target = shifted(to, origin_x, origin_y);
    const int32_t dw = target.width(), dh = target.height();
    if (source.is_empty() || target.is_empty())
        return;
    // A source at least as large as the target in both directions is copied or shrunk directly; if
    // either direction grows, the image is stretched first.
    if (source.width() >= dw && source.height() >= dh) {
        blit_at_most_source_size(image, source, target, allow_drawdib);
        return;
    }
    // Enlarged in a 24-bit image of the destination's size first.
    ktoffscreen_class enlarged(dw, dh, 24, nullptr);
    // This stretch uses the stretch mode of the enlarged image's own context, not the halftone
    // mode set on the destination; the second step is then an equal-size copy.
    StretchBlt(enlarged.memory_dc(), 0, 0, dw, dh, image.memory_dc(), source.left, source.top, source.width(),
               source.height(), SRCCOPY);
    blit_at_most_source_size(enlarged, {0, 0, dw, dh}, target, true);
}

void ktgraphic_context_class::blit_at_most_source_size(const ktoffscreen_class& image, const rectangle& from,
                                                       const rectangle& to, bool allow_drawdib)
{
    const int32_t sw = from.width(), sh = from.height(), dw = to.width(), dh = to.height();
    // DrawDib's path (allowed, the image bottom-up with pixel memory, DrawDib
    // open) draws here as the graphics layer does: a copy or a halftone stretch.
    (void)allow_drawdib;
    // Equal sizes are copied pixel for pixel.
    if (sw == dw && sh == dh) {
        BitBlt(device, to.left, to.top, dw, dh, image.memory_dc(), from.left, from.top, SRCCOPY);
        return;
    }
    SetStretchBltMode(device, HALFTONE);
    // After a switch to HALFTONE the brush origin has to be set again, otherwise brushes come out
    // misaligned.
    SetBrushOrgEx(device, 0, 0, nullptr);
    StretchBlt(device, to.left, to.top, dw, dh, image.memory_dc(), from.left, from.top, sw, sh, SRCCOPY);
}

bool ktgraphic_context_class::rect_visible(const rectangle& r) const
{
    // Unlike the pixel calls, this applies the origin, so r is in content coordinates.
    const RECT c = as_rect(shifted(r, origin_x, origin_y));
    return RectVisible(device, &c) != 0;
}

// Pixels

rgb ktgraphic_context_class::get_pixel(int32_t x, int32_t y) const
{
    // For a point outside the clip region GetPixel returns CLR_INVALID, whose low three bytes read
    // as white here.
    const COLORREF c = GetPixel(device, x, y);
    constexpr float to_float = 1.0f / 255.0f;
    return {GetRValue(c) * to_float, GetGValue(c) * to_float, GetBValue(c) * to_float};
}

void ktgraphic_context_class::set_pixel(int32_t x, int32_t y, const rgb& c)
{
    // Channels outside 0..1 wrap through wrapped_channel instead of clamping.
    SetPixelV(device, x, y, RGB(wrapped_channel(c.x), wrapped_channel(c.y), wrapped_channel(c.z)));
}

void ktgraphic_context_class::set_pixel_bytes(int32_t x, int32_t y, const uint8_t bgr[3])
{
    SetPixelV(device, x, y, RGB(bgr[2], bgr[1], bgr[0]));
}

void ktgraphic_context_class::add_pixel(int32_t x, int32_t y, const rgb& c)
{
    // Sums above 1 would wrap to dark through set_pixel's low 8 bits.
    set_pixel(x, y, clamped(get_pixel(x, y) + c));
}

void ktgraphic_context_class::add_pixel_bytes(int32_t x, int32_t y, const uint8_t bgr[3])
{
    constexpr float to_float = 1.0f / 255.0f;
    // The blue-green-red bytes become 0..1 channels in red-green-blue order before they are added.
    add_pixel(x, y, rgb{bgr[2] * to_float, bgr[1] * to_float, bgr[0] * to_float});
}

// Scopes

color_scope_class::color_scope_class(ktgraphic_context_class& context, const rgb& colour, bool exact, bool apply)
    : context_(context)
{
    // Without apply nothing is saved and applied_ stays false, so the destructor restores nothing.
    if (!apply)
        return;
    // Clamping first keeps device_colour's rounded channels within 0..255.
    const rgb c = clamped(colour);
    COLORREF d = device_colour(c);
    if (!exact)
        d = GetNearestColor(context.device, d);
    // The context's colour fields are saved before any of them changes.
    previous_colour_ = context.colour;
    previous_index_ = context.colour_index;
    previous_555_ = context.colour_555;
    std::memcpy(previous_bgra_, context.colour_bgra, 4);
    pen_ = CreatePen(PS_SOLID, 0, d);
    brush_ = CreateSolidBrush(d);
    previous_pen_ = SelectObject(context.device, pen_);
    previous_brush_ = SelectObject(context.device, brush_);
    previous_text_colour_ = SetTextColor(context.device, d);
    context.colour = c;
    // Only image contexts keep copies of the colour in pixel formats; other contexts leave those
    // fields as they are.
    if (context.offscreen)
        context.set_pixel_formats(c);
    applied_ = true;
}

color_scope_class::~color_scope_class()
{
    if (!applied_)
        return;
    ktgraphic_context_class& c = context_;
    // Pen and brush are selected back before the DeleteObject calls below, since selected objects
    // must not be deleted.
    SelectObject(c.device, previous_pen_);
    SelectObject(c.device, previous_brush_);
    SetTextColor(c.device, previous_text_colour_);
    c.colour = previous_colour_;
    c.colour_index = previous_index_;
    c.colour_555 = previous_555_;
    std::memcpy(c.colour_bgra, previous_bgra_, 4);
    // set_pixel_formats writes the same blue, green and red into colour_bgr and colour_bgra, so
    // the saved four bytes restore both.
    std::memcpy(c.colour_bgr, previous_bgra_, 3);
    DeleteObject(pen_);
    DeleteObject(brush_);
}

font_scope_class::font_scope_class(ktgraphic_context_class& context, int32_t kind) : context_(context)
{
    // A kind without a shared font leaves previous_ null, so the destructor selects nothing.
    if (gdi_object* font = shared_font(kind))
        previous_ = SelectObject(context.device, font);
}

font_scope_class::~font_scope_class()
{
    if (previous_)
        SelectObject(context_.device, previous_);
}

small_fonts_scope_class::small_fonts_scope_class(ktgraphic_context_class& context, int32_t size)
    : context_(context)
{
    // A positive height asks for the cell height; OUT_RASTER_PRECIS prefers a raster font of that
    // family.
    font_ = CreateFontA(size + 4, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_RASTER_PRECIS,
                        CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Small Fonts");
    if (font_)
        previous_ = SelectObject(context.device, font_);
}

small_fonts_scope_class::~small_fonts_scope_class()
{
    // The previous font is selected back before the scope's own font is deleted.
    if (previous_)
        SelectObject(context_.device, previous_);
    if (font_)
        DeleteObject(font_);
}

invert_mode_scope_class::invert_mode_scope_class(ktgraphic_context_class& context, bool active)
    : context_(context), active_(active)
{
    if (!active_)
        return;
    // Flushing before and after hands GDI's batched calls over under the mix mode they were issued
    // with.
    GdiFlush();
    previous_ = SetROP2(context.device, R2_NOT);
    GdiFlush();
}

invert_mode_scope_class::~invert_mode_scope_class()
{
    if (!active_)
        return;
    GdiFlush();
    SetROP2(context_.device, previous_);
    GdiFlush();
}

clip_scope_class::clip_scope_class(ktgraphic_context_class& context, const rectangle& r) : context_(context)
{
    lock_guard hold(&gdi_lock, "clip_scope_class", __LINE__);
    // GetClipRgn needs an existing region to copy the current clip into.
    saved_ = CreateRectRgn(0, 0, 0, 0);
    if (!saved_)
        throw zolve_error(414, "clip_scope_class", __LINE__);
    // GetClipRgn returns 1 when a clip region was copied, 0 when there is none and -1 on error.
    const int had = GetClipRgn(context.device, saved_);
    // On error no region is made, which leads to the 414 path below.
    HRGN region = had < 0 ? nullptr : CreateRectRgn(r.left, r.top, r.right, r.bottom);
    if (!region || SelectClipRgn(context.device, region) == ERROR) {
        if (region)
            DeleteObject(region);
        DeleteObject(saved_);
        throw zolve_error(414, "clip_scope_class", __LINE__);
    }
    // SelectClipRgn selects a copy, so the new region can be deleted at once; saved_ is kept for
    // the destructor.
    DeleteObject(region);
    had_clip_ = had == 1;
}

clip_scope_class::~clip_scope_class()
{
    lock_guard hold(&gdi_lock, "clip_scope_class", __LINE__);
    // A context that had no clip region gets none back (the saved region is
    // empty then and would hide everything).
    SelectClipRgn(context_.device, had_clip_ ? saved_ : nullptr);
    DeleteObject(saved_);
}

pattern_brush_scope_class::pattern_brush_scope_class(ktgraphic_context_class& context) : context_(context)
{
    // Without the brush nothing is selected and the destructor restores nothing.
    if (gdi_object* brush = pattern_brush(4))
        previous_ = SelectObject(context.device, brush);
}

pattern_brush_scope_class::~pattern_brush_scope_class()
{
    if (previous_)
        SelectObject(context_.device, previous_);
}

// Metafiles

ktmetafile_class::ktmetafile_class() : ktgraphic_context_class(without_device{})
{
    // A null file name records into memory, and a null reference context uses the screen.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    if (!dc)
        throw zolve_error(414, "ktmetafile_class", __LINE__);
    attach(dc);
}

ktmetafile_class::~ktmetafile_class()
{
    // close clears device, so the base destructor that follows finds no device and does nothing.
    if (!closed)
        DeleteEnhMetaFile(close());
}

enhanced_metafile* ktmetafile_class::close()
{
    // A second close returns null, so the picture reaches the caller only once.
    if (closed)
        return nullptr;
    HENHMETAFILE picture = CloseEnhMetaFile(device);
    // The device is cleared because CloseEnhMetaFile ends the recording context.
    device = nullptr;
    attached = 0;
    closed = 1;
    return picture;
}
