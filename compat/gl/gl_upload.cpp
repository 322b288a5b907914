// Moves packed 32-bit BGRA pixels between memory and the colour buffer named by
// gl_colour_buffer_name, using glDrawPixels and glReadPixels. Each entry point pushes the
// attribute groups it changes, sets pixel transfer and pixel store to neutral values, does its one
// transfer, then pops so the program's own state returns. A pixel_surface with a positive stride
// is read as top row first and one with a negative stride as bottom row first; the code picks
// zoom, raster position, row length or Mesa's row inversion from that sign. The define must come
// before the GL headers so that glext.h declares prototypes such as glWindowPos2i and
// glBindFramebuffer.
#define GL_GLEXT_PROTOTYPES 1
#include "compat/gl/gl_upload.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace {

// Every state that changes what glDrawPixels writes, at its neutral value;
// the program's own values come back with the pops.
void neutral_transfer()
{
    // Colour maps off, scale 1 and bias 0 leave every component as it is stored.
    glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
    for (GLenum scale : {GL_RED_SCALE, GL_GREEN_SCALE, GL_BLUE_SCALE, GL_ALPHA_SCALE})
        glPixelTransferf(scale, 1.0f);
    for (GLenum bias : {GL_RED_BIAS, GL_GREEN_BIAS, GL_BLUE_BIAS, GL_ALPHA_BIAS})
        glPixelTransferf(bias, 0.0f);
}

// Takes the enum names so that pack and unpack share one reset. Row length 0 means rows are
// exactly width pixels long, and alignment 4 is always met by 4-byte pixels, so rows end up
// packed.
void packed_store(GLenum swap_bytes, GLenum lsb_first, GLenum row_length, GLenum skip_rows,
                  GLenum skip_pixels, GLenum alignment)
{
    glPixelStorei(swap_bytes, GL_FALSE);
    glPixelStorei(lsb_first, GL_FALSE);
    glPixelStorei(row_length, 0);
    glPixelStorei(skip_rows, 0);
    glPixelStorei(skip_pixels, 0);
    glPixelStorei(alignment, 4);
}

void packed_packing()
{
    packed_store(GL_PACK_SWAP_BYTES, GL_PACK_LSB_FIRST, GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS,
                 GL_PACK_SKIP_PIXELS, GL_PACK_ALIGNMENT);
    // Mesa's row inversion is reset so reads come bottom row first; only read_gl_pixels_into turns
    // it on, under its own push.
    glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
}

void packed_unpacking()
{
    packed_store(GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS,
                 GL_UNPACK_SKIP_PIXELS, GL_UNPACK_ALIGNMENT);
}

// Turns off every per-fragment test, blend, logic op, fog and texture, and opens all colour
// channels, so an upload lands unchanged. It then draws into the buffer compat has bound.
void neutral_pixel_state()
{
    for (GLenum capability :
         {GL_ALPHA_TEST, GL_BLEND, GL_COLOR_LOGIC_OP, GL_INDEX_LOGIC_OP, GL_DEPTH_TEST, GL_DITHER, GL_FOG,
          GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP})
        glDisable(capability);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDrawBuffer(gl_colour_buffer_name());
    neutral_transfer();
    packed_unpacking();
}

}  // namespace

void upload_gl_pixels(const pixel_surface& source)
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Selection and feedback modes draw nothing, and an empty or negative size has nothing to
    // draw; both return before anything is pushed.
    if (mode != GL_RENDER || source.width <= 0 || source.height <= 0)
        return;
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Every attribute group is pushed because neutral_pixel_state touches many of them; the two
    // pops below must match these pushes.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    neutral_pixel_state();
    // Rows go up from the first one in memory: a bottom-up buffer as it is,
    // a top-down one mirrored by a negative zoom from the top edge.
    if (source.stride < 0) {
        const uint32_t* bottom = source.row(source.height - 1);
        // The bottom row is lowest in memory, and -stride is the positive distance between rows
        // going up.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, -source.stride);
        glPixelZoom(1.0f, 1.0f);
        glWindowPos2i(0, 0);
        glDrawPixels(source.width, source.height, GL_BGRA, GL_UNSIGNED_BYTE, bottom);
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, source.stride);
        // Zoom -1 from window row `height` puts the first row in memory at the top. For example,
        // with height 48 the first row is drawn just under y 48 and the last just above y 0.
        glPixelZoom(1.0f, -1.0f);
        glWindowPos2i(0, source.height);
        glDrawPixels(source.width, source.height, GL_BGRA, GL_UNSIGNED_BYTE, source.pixels);
    }
    glPopClientAttrib();
    glPopAttrib();
    glColor4fv(colour);  // not always restored by the pop (Mesa 22)
}

pixel_surface bottom_up_gl_pixels(uint32_t* pixels, int width, int height)
{
    pixel_surface view;
    view.width = width;
    view.height = height;
    view.stride = -width;
    // Points at the last row in memory, which is the top row of the image. For example, width 4
    // and height 3 give pixels + 8 with stride -4; height 0 keeps the start.
    view.pixels = pixels + static_cast<ptrdiff_t>(height > 0 ? height - 1 : 0) * width;
    return view;
}

void read_gl_pixels_as_stored(int x, int y, int width, int height, uint32_t* out)
{
    // Pixel mode holds the transfer state and the read buffer, which are both changed below.
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    neutral_transfer();
    glReadBuffer(gl_colour_buffer_name());
    packed_packing();
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, out);
    glPopClientAttrib();
    glPopAttrib();
}

GLenum gl_colour_buffer_name()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // A bound framebuffer object means a window context drawing into its attachment; 0 means
    // OSMesa's own buffer, its front.
    return framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_FRONT;
}

void read_gl_pixels_into(int x, int y, int width, int height, const pixel_surface& target, int target_x,
                         int target_top)
{
    // An empty rectangle returns before any state is touched.
    if (width <= 0 || height <= 0)
        return;
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    neutral_transfer();
    glReadBuffer(gl_colour_buffer_name());
    packed_packing();
    // Both colour buffers store blue first, as the target does: a plain copy
    // of each row. OpenGL writes the bottom row first: a top-down target
    // takes the rows inverted, from its top row; a bottom-up one as they come.
    bool top_down = target.stride > 0;
    // A top-down target gets Mesa's inverted rows from its top row onward. A bottom-up target gets
    // rows as they come, starting from the bottom row of the rectangle, its lowest address; for
    // example, target_top 10 and height 5 start at row 14.
    uint32_t* first = top_down ? target.row(target_top) : target.row(target_top + height - 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, top_down ? target.stride : -target.stride);
    glPixelStorei(GL_PACK_INVERT_MESA, top_down ? GL_TRUE : GL_FALSE);
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, first + target_x);
    glPopClientAttrib();
    glPopAttrib();
}

void draw_gl_pixels_at_raster(int width, int height, const uint32_t* pixels)
{
    // Only pixel store is pushed, so the program's transfer, zoom and raster position still apply.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    packed_unpacking();
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
}

void draw_covered_gl_pixels(int x, int y, int width, int height, int row_length, const uint32_t* pixels)
{
    if (width <= 0 || height <= 0)
        return;
    // Colour-buffer bits hold the alpha test and current bits hold the raster position, which
    // glWindowPos2i moves. Scissor is left on so the caller's clipping applies.
    glPushAttrib(GL_PIXEL_MODE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    neutral_transfer();
    glPixelZoom(1.0f, 1.0f);
    packed_unpacking();
    // Rows are row_length pixels apart, which lets this draw a sub-rectangle of a wider buffer.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glEnable(GL_ALPHA_TEST);
    // Fragments with alpha 0 fail the test and leave the buffer as it was.
    glAlphaFunc(GL_GREATER, 0.0f);
    glWindowPos2i(x, y);
    glDrawPixels(width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    glPopAttrib();
}
