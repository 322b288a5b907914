#pragma once
// Drawing of the standard controls into their window's surface, in client
// coordinates. Shapes only: captions and item texts need the GDI text layer.

#include <cstdint>

#include "compat/win_rect.h"

class control_paint {
public:
    // Takes the control's update area (as BeginPaint does); the destructor
    // marks the client area to be shown.
    explicit control_paint(HWND control);
    ~control_paint();
    control_paint(const control_paint&) = delete;
    control_paint& operator=(const control_paint&) = delete;

    RECT client() const { return client_; }
    void fill(const RECT& rect, uint32_t colour) const;
    void frame(const RECT& rect, uint32_t colour) const;
    void raised(const RECT& rect) const;
    void sunken(const RECT& rect) const;
    // An inset white field with a sunken border (edits, lists, check boxes).
    void field(const RECT& rect) const;
    void arrow(const RECT& rect, int direction) const;
    // Text in the dialog font (DT_ format bits), grey for a disabled control.
    void text(const RECT& rect, const char* text, int length, UINT format, bool grey = false,
              uint32_t colour = 0) const;

private:
    RECT to_surface(const RECT& rect) const;
    HWND control_;
    RECT client_;
    LONG offset_x_ = 0;
    LONG offset_y_ = 0;
};

// Width and height in pixels of text in the control's font (the dialog font
// unless the program gave it another).
int control_text_width(HWND control, const char* text, int length);
int control_text_height(HWND control);

constexpr uint32_t field_colour_pixel = 0x00FFFFFF;
constexpr uint32_t selection_colour_pixel = 0x00000080;  // navy: pixels are 0x00RRGGBB
constexpr uint32_t progress_colour_pixel = 0x00000080;
