#pragma once
// A graphics context on a window's host, in the window's content
// coordinates; the host's device context is released at the end.

#include "compat/gdi/window_dc.h"
#include "foundation/point.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"

class window_context_class {
    struct host_dc {
        HWND window;
        HDC dc;
        explicit host_dc(HWND host) : window(host), dc(GetDC(host)) {}
        ~host_dc() { ReleaseDC(window, dc); }
    };
    host_dc host_;
    point scroll_;

public:
    explicit window_context_class(ktwindow_class* window)
        : host_(window->host_window()), scroll_(window->scroll_origin()), context(host_.dc, &scroll_)
    {
    }

    ktgraphic_context_class context;
};
