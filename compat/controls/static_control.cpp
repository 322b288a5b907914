/*
 * Runs the static control. It reads the style on each message, lets clicks pass through unless
 * SS_NOTIFY is set, and paints either a frame or the window text over the face colour.
 */
#include "compat/controls/static_control.h"

#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi_types.h"
#include "compat/surface_paint.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"

LRESULT static_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST:
        // Clicks fall through to what lies below, unless the program asked for them.
        return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_SETTEXT: {
        // The default procedure stores the text first; the whole control is then invalidated so
        // the new text is painted.
        LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    // Enabling or disabling redraws, since disabled text is drawn greyed.
    case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_PAINT: {
        control_paint painter(window);
        DWORD type = style & SS_TYPEMASK;
        painter.fill(painter.client(), face_colour_pixel);
        // Black frames use the dark colour, grey and etched ones the shadow colour. Other types
        // past SS_RIGHT get only the face fill.
        if (type == SS_BLACKFRAME)
            painter.frame(painter.client(), dark_colour_pixel);
        else if (type == SS_GRAYFRAME || type == SS_ETCHEDFRAME)
            painter.frame(painter.client(), shadow_colour_pixel);
        else if (type <= SS_RIGHT) {
            char text[512];
            // Text past 511 characters is cut off by the 512-byte buffer.
            int length = GetWindowTextA(window, text, sizeof text);
            UINT align = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
            painter.text(painter.client(), text, length,
                         align | DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0),
                         !IsWindowEnabled(window));
        }
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
