/*
 * Draws the figure's template pictures behind the panes, and the grey bands that frame the
 * rendered area in the perspective pane, with immediate-mode OpenGL. draw_view_pictures uses
 * either one whole-area picture, clipped pane by pane with the scissor, or one picture per pane.
 * draw_picture_in_rect centres each picture in its rectangle, crops it evenly when it is larger,
 * and copies its rows with glDrawPixels. draw_camera_frame greys the parts of the perspective pane
 * outside the output's shape, drawing arrow marks instead of a band whose width would be negative.
 */
#include "views/view_pictures.h"

#include <cmath>

#include "compat/gl/gl.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/scalar_functions.h"
#include "platform/gl_scopes.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

namespace {

// The figure's picture of each pane: 1 top, 0 side, 2 front, 3 perspective.
constexpr int32_t pane_picture[4] = {1, 0, 2, 3};
// The template_images slot for one picture over the whole pane area; when present it is used
// instead of the per-pane pictures.
constexpr int32_t whole_area_picture = 4;

// Halves away from zero.
// The perspective pane's own magnification of its camera (the scale that
// widens the fitted projection), not the lens zoom: the lens changes the
// pane and the image alike.
float camera_zoom(const figure_class& figure)
{
    // A camera joint's camera wins, then the current camera, and with no cameras the zoom is 1.
    if (figure.camera_joint)
        return figure.camera_joint->camera.scale_factor;
    return figure.cameras.count() > 0 ? figure.cameras.current_camera()->scale_factor : 1.0f;
}

void horizontal_run(int32_t left, int32_t right, int32_t y)
{
    // The half-pixel overhang makes a line between the pixel centres of left and right cover both
    // end pixels.
    glVertex2f(static_cast<float>(left) - 0.5f, static_cast<float>(y));
    glVertex2f(static_cast<float>(right) + 0.5f, static_cast<float>(y));
}

void vertical_run(int32_t x, int32_t top, int32_t bottom)
{
    glVertex2f(static_cast<float>(x), static_cast<float>(top) - 0.5f);
    glVertex2f(static_cast<float>(x), static_cast<float>(bottom) + 0.5f);
}

// The perspective pane's transform rectangle holds its last column and row:
// here with exclusive bounds.
rectangle frame_rect(const figure_class& figure)
{
    const rectangle& r = figure.panes.perspective_pixels;
    // Example: a transform rectangle 10, 20, 409, 319 gives 10, 20, 410, 320, which is 400 by 300
    // pixels.
    return {r.left, r.top, r.right + 1, r.bottom + 1};
}

}  // namespace

void fill_rect_quad(const rectangle& r)
{
    // Integer coordinates are pixel centres: the quad covers the pixels from
    // left to right - 1 and from top to bottom - 1.
    const float left = static_cast<float>(r.left) - 0.5f, right = static_cast<float>(r.right) - 0.5f;
    const float top = static_cast<float>(r.top) - 0.5f, bottom = static_cast<float>(r.bottom) - 0.5f;
    glBegin(GL_QUADS);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

void draw_picture_in_rect(const figure_class& figure, const rectangle& r, const offscreen_class& picture)
{
    // Nothing is drawn for an empty rectangle or a picture without size or pixel memory.
    if (r.is_empty() || picture.width <= 0 || picture.height <= 0 || !picture.has_pixel_memory())
        return;
    GLenum format;
    int32_t row_length;
    int32_t alignment = 1;
    switch (picture.bits_per_pixel()) {
    case 8:
        format = GL_LUMINANCE;
        row_length = picture.row_bytes();
        break;
    case 24:
        // Rows are padded to four bytes: a row length of row bytes / 3 would
        // shear every picture whose width x 3 is no multiple of 4.
        format = GL_BGR;
        row_length = picture.width;
        alignment = 4;
        break;
    case 32:
        format = GL_BGRA;
        // 32-bit rows hold whole pixels, so row bytes / 4 is the row length in pixels.
        row_length = picture.row_bytes() / 4;
        break;
    default: throw zolve_error(414, "figure3", 569);
    }
    const int32_t w = picture.width, h = picture.height, W = r.width(), H = r.height();
    int32_t x = r.left, y = r.top, skip_columns = 0, skip_rows = 0;
    // Each axis either centres a smaller picture or crops a larger one evenly: a picture 300 wide
    // in a rectangle 200 wide skips 50 columns and draws 200, while one 100 wide starts 50 pixels
    // in.
    if (w < W)
        x += (W - w) / 2;
    else
        skip_columns = (w - W) / 2;
    if (h < H)
        y += (H - h) / 2;
    else
        skip_rows = (h - H) / 2;
    const int32_t drawn_w = w - 2 * skip_columns, drawn_h = h - 2 * skip_rows;
    if (drawn_w <= 0 || drawn_h <= 0)
        return;

    // The pixel-store state set below is put back when saved goes out of scope.
    gl_client_attrib_scope saved(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_columns);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows);
    // The picture's bottom drawn row goes first, at its lower-left corner in
    // window coordinates; glBitmap moves there from a position that is valid.
    const int32_t client_height = figure.client_rect().height();
    // The block's bottom edge in window y counts up from the client bottom: client height 400, y
    // 50 and 100 drawn rows give 250.
    const int32_t window_x = x, window_y = client_height - (y + drawn_h);
    // An identity transform over a unit box puts raster position (0,0) at the viewport's
    // lower-left corner, and glBitmap's offset then moves by the window position less the viewport
    // origin.
    gl_projection_scope projection(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    gl_modelview_scope modelview(mat4_identity);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glRasterPos2f(0.0f, 0.0f);
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(window_x - viewport[0]), static_cast<GLfloat>(window_y - viewport[1]),
             nullptr);
    // The data handed to GL starts at the picture's bottom row, the first row GL draws.
    const uint8_t* bottom_row = picture.row_address(picture.origin_y + picture.height - 1);
    glDrawPixels(drawn_w, drawn_h, format, GL_UNSIGNED_BYTE, bottom_row);
}

void draw_view_pictures(figure_class& figure, int32_t pane_mask)
{
    // Nothing is drawn while the template option is off.
    if (!figure.settings.show_template)
        return;
    const rectangle client = figure.client_rect();
    if (const offscreen_class* whole = figure.template_images[whole_area_picture].get()) {
        const rectangle area = figure.pane_rect(4);
        // A mask of -1 draws the whole picture once, unclipped; any other mask draws it once per
        // chosen pane, clipped by the scissor to that pane, so the picture keeps its place over
        // the whole area.
        if (pane_mask == -1) {
            draw_picture_in_rect(figure, area, *whole);
            return;
        }
        gl_enable_scope scissor_test(GL_SCISSOR_TEST);
        for (int32_t pane = 0; pane < 4; ++pane) {
            if (!(pane_mask & (1 << pane)))
                continue;
            const rectangle r = figure.pane_rect(pane);
            // The scissor takes window coordinates with y up, so the pane's bottom is measured
            // from the client bottom.
            gl_scissor_scope scissor(r.left - client.left, client.bottom - r.bottom, r.width(), r.height());
            draw_picture_in_rect(figure, area, *whole);
        }
        return;
    }
    // Without a whole-area picture, each pane in the mask shows its own picture, found through
    // pane_picture, when it has one.
    for (int32_t pane = 0; pane < 4; ++pane)
        if (pane_mask & (1 << pane))
            if (const offscreen_class* picture = figure.template_images[pane_picture[pane]].get())
                draw_picture_in_rect(figure, figure.pane_rect(pane), *picture);
}

void draw_frame_arrows_vertical(figure_class& figure)
{
    const rectangle p = frame_rect(figure);
    // The two arrows need eight rows each, so the pane must be more than 16 rows tall.
    if (p.height() <= 16)
        return;
    const int32_t middle = (p.left + p.right - 1) / 2;
    glBegin(GL_LINES);
    for (int32_t i = 0; i < 8; ++i) {
        // Run i is 2i+1 pixels wide, so the runs form triangles whose points touch the top and
        // bottom edges at the middle column.
        horizontal_run(middle - i, middle + i, p.top + i);
        horizontal_run(middle - i, middle + i, p.bottom - 1 - i);
    }
    glEnd();
}

void draw_frame_arrows_horizontal(figure_class& figure)
{
    const rectangle p = frame_rect(figure);
    if (p.width() <= 16)
        return;
    const int32_t middle = (p.top + p.bottom - 1) / 2;
    glBegin(GL_LINES);
    for (int32_t i = 0; i < 8; ++i) {
        vertical_run(p.left + i, middle - i, middle + i);
        vertical_run(p.right - 1 - i, middle - i, middle + i);
    }
    glEnd();
}

void draw_camera_frame(figure_class& figure)
{
    const rectangle p = frame_rect(figure);
    if (p.is_empty())
        return;
    const float H = static_cast<float>(p.height()), W = static_cast<float>(p.width());
    const rendering_settings_record& settings = figure.current_rendering_settings();
    const float C = static_cast<float>(settings.width);
    // The output height is scaled by the pixel ratio, so D / C is the output's shape as displayed.
    const float D = static_cast<float>(settings.height) * settings.pixel_ratio;
    const float E = camera_zoom(figure);
    // A zero, negative or NaN output size draws nothing.
    if (!(C > 0.0f) || !(D > 0.0f))
        return;

    gl_color_scope colour;
    gl_enable_scope blending(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.5f, 0.5f, 0.5f, 0.3f);
    // top and bottom start at the full pane and shrink to the inner edges of the row bands, so
    // columns drawn after the rows fill only between them.
    int32_t top = p.top, bottom = p.bottom;  // between the row bands
    auto rows = [&](int32_t m) {
        // A negative band means the framed area would be taller than the pane, so arrows are drawn
        // instead.
        if (m < 0) {
            draw_frame_arrows_vertical(figure);
            return;
        }
        fill_rect_quad({p.left, p.top, p.right, p.top + m});
        fill_rect_quad({p.left, p.bottom - m, p.right, p.bottom});
        top = p.top + m;
        bottom = p.bottom - m;
    };
    auto columns = [&](int32_t n) {
        if (n < 0) {
            draw_frame_arrows_horizontal(figure);
            return;
        }
        fill_rect_quad({p.left, top, p.left + n, bottom});
        fill_rect_quad({p.right - n, top, p.right, bottom});
    };
    // A pane taller than the output's shape fits the frame to the pane width. For a pane 400 by
    // 300 and an output of 640 by 360 with zoom 1, the rows get (300 - 225) / 2 = 37.5, rounded to
    // 38, and the columns 0; zoom 0.5 gives columns 100 and rows 94.
    if (H / W > D / C) {
        rows(round_half_away((H - E * W * D / C) / 2.0f));
        columns(round_half_away((W - E * W) / 2.0f));
    } else {
        // The column bands take the full height here: drawn before the rows.
        columns(round_half_away((W - E * H * C / D) / 2.0f));
        rows(round_half_away((H - E * H) / 2.0f));
    }
}
