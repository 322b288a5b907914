/*
 * Drawing helpers built on ktgraphic_context_class. Each one sets its colour through
 * color_scope_class for a single fill, frame or line. draw_offscreen describes an offscreen
 * picture with a GDI bitmap header and stretches it into place with StretchDIBits.
 * draw_masked_picture instead tests and sets pixels one by one.
 */
#include "platform/control_drawing.h"

#include "compat/gdi/gdi.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/control_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/system_colors.h"

void draw_3d_frame(ktgraphic_context_class* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   bool sunken)
{
    {
        // The bottom and right edges are drawn first, inside their own colour scope. Right and
        // bottom are exclusive, so with left 0 and right 10 the right edge is at x = 9.
        color_scope_class colour(*context, sunken ? highlight_color : shadow_color);
        context->move_to(left, bottom - 1);
        context->line_to(right - 1, bottom - 1);
        context->line_to(right - 1, top);
    }
    color_scope_class colour(*context, sunken ? shadow_color : highlight_color);
    context->move_to(left, bottom - 1);
    context->line_to(left, top);
    context->line_to(right - 1, top);
}

void fill_3d_box(ktgraphic_context_class* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool sunken)
{
    // The face is filled first, so the frame is drawn on top of it.
    fill_rect_in(context, rectangle{left, top, right, bottom}, face_color);
    draw_3d_frame(context, left, top, right, bottom, sunken);
}

const rgb& text_color_of(const control_class& control)
{
    return control.enabled ? text_color : gray_text_color;
}

void fill_rect_in(ktgraphic_context_class* context, const rectangle& r, const rgb& colour)
{
    color_scope_class scope(*context, colour);
    context->fill_rect(r);
}

void frame_rect_in(ktgraphic_context_class* context, const rectangle& r, const rgb& colour)
{
    color_scope_class scope(*context, colour);
    context->frame_rect(r);
}

void line_in(ktgraphic_context_class* context, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
             const rgb& colour)
{
    color_scope_class scope(*context, colour);
    context->move_to(x0, y0);
    context->line_to(x1, y1);
}

void draw_offscreen(ktgraphic_context_class* context, const ktoffscreen_class& picture, const rectangle& to)
{
    // An empty picture or an empty target draws nothing.
    if (!picture.has_pixel_memory() || picture.width <= 0 || picture.height <= 0 || to.is_empty())
        return;
    // The header is followed directly by a 256-entry colour table, the layout BITMAPINFO expects
    // for palette pictures.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = picture.width;
    // A positive height describes a bottom-up DIB, so the bits pointer starts at the picture's
    // last row, height - 1 shifted by origin_y.
    info.header.biHeight = picture.height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(picture.bits_per_pixel());
    // Palettes of 8 bits or fewer are copied into blue, green, red order; entries past the palette
    // stay zero.
    if (picture.bits_per_pixel() <= 8) {
        const auto table = picture.palette();
        info.header.biClrUsed = 256;
        for (size_t i = 0; i < 256 && i < table.size(); ++i)
            info.colours[i] = RGBQUAD{table[i].blue, table[i].green, table[i].red, 0};
    }
    // to is given in content coordinates; adding the context origin turns it into device
    // coordinates.
    const point origin = context->origin();
    const uint8_t* bits = picture.row_address(picture.height - 1 + picture.origin_y);
    // HALFTONE mode averages source pixels when the picture is shrunk.
    SetStretchBltMode(context->device, HALFTONE);
    StretchDIBits(context->device, to.left + origin.x, to.top + origin.y, to.width(), to.height(), 0, 0,
                  picture.width, picture.height, bits, reinterpret_cast<const BITMAPINFO*>(&info),
                  DIB_RGB_COLORS, SRCCOPY);
}

void draw_masked_picture(ktgraphic_context_class* context, const ktoffscreen_class& picture, int32_t x,
                         int32_t y, const rgb& colour)
{
    const point origin = context->origin();
    for (int32_t j = 0; j < picture.height; ++j)
        for (int32_t i = 0; i < picture.width; ++i) {
            const rgb c = picture.get_pixel_colour(i + picture.origin_x, j + picture.origin_y);
            // A pixel counts as dark when its channel sum is under 1.5. Mid grey (0.5 each) sums
            // to exactly 1.5, so it is light and is skipped.
            if (c.x + c.y + c.z < 1.5f)
                context->set_pixel(x + i + origin.x, y + j + origin.y, colour);
        }
}
