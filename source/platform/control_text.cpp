/*
 * Measures and draws control text in the shared fonts. Measuring needs a device context even when
 * no paint is running, so measuring_context takes one from the window's host. With a null HWND,
 * GetDC returns the screen's context. The context is released on destruction, and font_scope_class
 * keeps the font selected only for the call. The drawing helpers switch to a transparent
 * background so text paints no box over the control, then restore the previous mode.
 */
#include "platform/control_text.h"

#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"

namespace {

// A context on the window's host, or on the screen.
class measuring_context {
public:
    // The members are initialised in declaration order (host_, dc_, then context), so context is
    // built on the context GetDC has just returned.
    explicit measuring_context(ktwindow_class* window)
        : host_(window && window->has_host_window() ? window->host_window() : nullptr), dc_(GetDC(host_)),
          context(dc_)
    {}
    // ReleaseDC is given the same HWND that was passed to GetDC.
    ~measuring_context() { ReleaseDC(host_, dc_); }
    measuring_context(const measuring_context&) = delete;
    measuring_context& operator=(const measuring_context&) = delete;

private:
    HWND host_;
    HDC dc_;

public:
    ktgraphic_context_class context;
};

}  // namespace

int32_t control_text_width(ktwindow_class* window, int32_t font_kind, const char* text)
{
    // Null or empty text measures 0 without taking a device context.
    if (!text || !*text)
        return 0;
    measuring_context measuring(window);
    font_scope_class font(measuring.context, font_kind);
    return measuring.context.text_width(text);
}

int32_t control_text_height(ktwindow_class* window, int32_t font_kind)
{
    measuring_context measuring(window);
    font_scope_class font(measuring.context, font_kind);
    return measuring.context.text_height();
}

void draw_control_text(ktgraphic_context_class* context, int32_t font_kind, const char* text,
                       const rectangle& r, int32_t alignment)
{
    if (!text || !*text)
        return;
    font_scope_class font(*context, font_kind);
    // The previous background mode is saved so it can be restored after drawing.
    const int previous = SetBkMode(context->device, TRANSPARENT);
    context->draw_text_in_rect(text, r, alignment);
    SetBkMode(context->device, previous);
}

void draw_control_text_at(ktgraphic_context_class* context, int32_t font_kind, const char* text, int32_t x,
                          int32_t y)
{
    if (!text || !*text)
        return;
    font_scope_class font(*context, font_kind);
    const int previous = SetBkMode(context->device, TRANSPARENT);
    context->move_to(x, y);
    context->draw_text(text);
    SetBkMode(context->device, previous);
}

point control_point_on_screen(ktwindow_class* window, int32_t x, int32_t y)
{
    // Without a window, the point is returned unchanged.
    return window ? window->content_to_screen(point{x, y}) : point{x, y};
}
