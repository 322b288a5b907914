#pragma once
// All 2-D drawing goes through a graphics context: a device context (a
// window's, an image's, a paint or printer context, a metafile) held with
// the drawing lock for the context's whole life, so that drawing from
// different threads never interleaves. The origin turns the caller's content
// coordinates into device coordinates. The scopes at the end select a colour,
// a font, inverting, a clip rectangle or the pattern brush and put back what
// they replaced, exceptions included.

#include <cstdint>

#include "foundation/lock_guard.h"
#include "foundation/rgb.h"

struct device_context;
struct gdi_object;
struct window_handle;
struct enhanced_metafile;
struct point;
struct rectangle;
class ktoffscreen_class;
class ktwindow_class;

class ktgraphic_context_class {
    // Entered before anything else is made, left after everything has ended.
    lock_guard lock_hold_;

public:
    // The host window's context, released at the end; content coordinates
    // (the origin is minus the window's scroll origin). 414 without one.
    explicit ktgraphic_context_class(ktwindow_class& window);
    // The image's own memory context; the image's depth, top row and stride
    // are kept for code that writes pixels directly. Origin 0.
    explicit ktgraphic_context_class(ktoffscreen_class& offscreen);
    // A paint or printer context, not deleted at the end; the origin is minus
    // `scroll` when given. No context is 414.
    explicit ktgraphic_context_class(device_context* dc, const point* scroll = nullptr);
    virtual ~ktgraphic_context_class();
    ktgraphic_context_class(const ktgraphic_context_class&) = delete;
    ktgraphic_context_class& operator=(const ktgraphic_context_class&) = delete;

    // Lines: the end pixel is drawn too.
    void move_to(int32_t x, int32_t y);
    void line_to(int32_t x, int32_t y);
    // At the drawing position on the baseline; the position moves past the text.
    void draw_text(const char* text);
    // One line, centred vertically; alignment 0 left, 1 centred, 2 right
    // (anything else is 414). A rectangle reaching past the drawable limit is
    // skipped whole.
    void draw_text_in_rect(const char* text, const rectangle& r, int32_t alignment);
    // Rectangles are cut to the drawable limit; empty ones draw nothing.
    void fill_rect(const rectangle& r);
    void invert_rect(const rectangle& r);
    void erase_rect(const rectangle& r);
    // A one-pixel outline inside the rectangle, with a check mark when asked.
    void frame_rect(const rectangle& r, bool check_mark = false);
    void frame_rect_with_brush(const rectangle& r, gdi_object* brush);
    void fill_ellipse(const rectangle& r);
    void draw_circle(const rectangle& r);
    // The black pixels of a black-and-white mask in the colour; the
    // destination under white pixels stays.
    void draw_masked(const ktoffscreen_class& mask, const rectangle& r, const rgb& colour);
    // Images: the whole image scaled into the rectangle; at a point at its
    // own size; zoomed in sixteenths with its origin.
    void draw_offscreen(const ktoffscreen_class& image, const rectangle& r);
    void draw_offscreen_at(const ktoffscreen_class& image, int32_t x, int32_t y);
    void draw_offscreen_zoomed(const ktoffscreen_class& image, int32_t zoom);
    // The source is in the image's coordinates (its origin applied). A
    // destination larger than the source goes through a 24-bit image of its size.
    void blit_offscreen(const ktoffscreen_class& image, const rectangle& from, const rectangle& to,
                        bool allow_drawdib);

    // Single pixels at device points (no origin): channels 0..1.
    rgb get_pixel(int32_t x, int32_t y) const;
    void set_pixel(int32_t x, int32_t y, const rgb& colour);
    void set_pixel_bytes(int32_t x, int32_t y, const uint8_t bgr[3]);
    void add_pixel(int32_t x, int32_t y, const rgb& colour);
    void add_pixel_bytes(int32_t x, int32_t y, const uint8_t bgr[3]);

    int32_t text_width(const char* text) const;
    int32_t text_height() const;
    // Whether any of the rectangle is inside the clip region.
    bool rect_visible(const rectangle& r) const;

    point origin() const;

    // For an image: its pixel format and the current colour in it.
    ktoffscreen_class* offscreen = nullptr;
    uint8_t* first_row = nullptr;  // top row (memory is bottom-up)
    int32_t row_stride = 0;
    uint16_t colour_index = 0;  // in the standard palette
    uint16_t colour_555 = 0;    // blue bits 0-4, green 5-9, red 10-14
    uint8_t colour_bgr[3] = {0, 0, 0};
    uint8_t colour_bgra[4] = {0, 0, 0, 255};
    int32_t bits_per_pixel = 0;

    device_context* device = nullptr;
    window_handle* host = nullptr;          // a window whose context is released at the end
    gdi_object* saved_object = nullptr;     // selected again at the end
    uint8_t attached = 0;
    int32_t pos_x = 0;
    int32_t pos_y = 0;
    rgb colour = {0, 0, 0};
    int32_t origin_x = 0;
    int32_t origin_y = 0;

protected:
    // For metafiles, which make their own device context.
    struct without_device {};
    explicit ktgraphic_context_class(without_device);
    // 414 for no context.
    void attach(device_context* dc);
    // The colour in the image's pixel formats.
    void set_pixel_formats(const rgb& c);
    // Step 1 of blit_offscreen, to a device rectangle.
    void blit_at_most_source_size(const ktoffscreen_class& image, const rectangle& from, const rectangle& to,
                                  bool allow_drawdib);
    friend class color_scope_class;
};

// Selects a solid pen and brush of the colour and the text colour; the
// previous ones and the context's colour come back at the end. Unless
// exact, the device's nearest colour is used. Without apply it does nothing.
class color_scope_class {
public:
    color_scope_class(ktgraphic_context_class& context, const rgb& colour, bool exact = false, bool apply = true);
    ~color_scope_class();
    color_scope_class(const color_scope_class&) = delete;
    color_scope_class& operator=(const color_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    bool applied_ = false;
    gdi_object* pen_ = nullptr;
    gdi_object* brush_ = nullptr;
    gdi_object* previous_pen_ = nullptr;
    gdi_object* previous_brush_ = nullptr;
    uint32_t previous_text_colour_ = 0;
    rgb previous_colour_;
    uint16_t previous_index_ = 0;
    uint16_t previous_555_ = 0;
    uint8_t previous_bgra_[4] = {};
};

// One of the four shared fonts (0 small, 1 monospace, 2 Arial, 3 messages);
// other kinds select nothing.
class font_scope_class {
public:
    font_scope_class(ktgraphic_context_class& context, int32_t kind);
    ~font_scope_class();
    font_scope_class(const font_scope_class&) = delete;
    font_scope_class& operator=(const font_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    gdi_object* previous_ = nullptr;
};

// A "Small Fonts" font of cell height size + 4, deleted at the end.
class small_fonts_scope_class {
public:
    small_fonts_scope_class(ktgraphic_context_class& context, int32_t size);
    ~small_fonts_scope_class();
    small_fonts_scope_class(const small_fonts_scope_class&) = delete;
    small_fonts_scope_class& operator=(const small_fonts_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    gdi_object* font_ = nullptr;
    gdi_object* previous_ = nullptr;
};

// Drawing inverts the destination while active.
class invert_mode_scope_class {
public:
    explicit invert_mode_scope_class(ktgraphic_context_class& context, bool active = true);
    ~invert_mode_scope_class();
    invert_mode_scope_class(const invert_mode_scope_class&) = delete;
    invert_mode_scope_class& operator=(const invert_mode_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    bool active_;
    int previous_ = 0;
};

// Drawing kept inside the rectangle (device coordinates); the previous clip
// comes back at the end. A failing region call is 414.
class clip_scope_class {
public:
    clip_scope_class(ktgraphic_context_class& context, const rectangle& r);
    ~clip_scope_class();
    clip_scope_class(const clip_scope_class&) = delete;
    clip_scope_class& operator=(const clip_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    gdi_object* saved_ = nullptr;
    bool had_clip_ = false;
};

// The browser's pattern (the fifth pattern brush) as the brush.
class pattern_brush_scope_class {
public:
    explicit pattern_brush_scope_class(ktgraphic_context_class& context);
    ~pattern_brush_scope_class();
    pattern_brush_scope_class(const pattern_brush_scope_class&) = delete;
    pattern_brush_scope_class& operator=(const pattern_brush_scope_class&) = delete;

private:
    ktgraphic_context_class& context_;
    gdi_object* previous_ = nullptr;
};

// A context recording an enhanced metafile (414 when none can be made).
class ktmetafile_class : public ktgraphic_context_class {
public:
    ktmetafile_class();
    ~ktmetafile_class() override;
    // Ends the recording; the picture then belongs to the caller.
    enhanced_metafile* close();

    uint8_t closed = 0;
};

// The shared drawing resources, made at start-up and deleted at exit.
// Fonts by kind: 0 small (strings 1003, 1004), 1 monospace (1005, 1006),
// 2 "Arial" at the small height, 3 the message font.
void create_shared_fonts();
void delete_shared_fonts();
gdi_object* shared_font(int32_t kind);
// Brushes of the 8 x 8 bitmaps 147, 148, 149, 150 (the blinking mark's four
// phases) and 230 (the browser's pattern).
void create_pattern_brushes();
void delete_pattern_brushes();
gdi_object* pattern_brush(int32_t index);
// Images are drawn through the DrawDib path while it is open (the
// preference); both paths draw through the graphics layer here.
void open_drawdib();
void close_drawdib();
bool drawdib_is_open();
