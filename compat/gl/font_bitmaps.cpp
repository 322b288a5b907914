// wglUseFontBitmapsA: the painter's glyphs (one-bit ink) as OpenGL bitmaps.

#include "compat/gdi/device_context.h"
#include "compat/gdi/glyph_strike.h"
#include "compat/gdi/text_layout.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_errors.h"
#include "compat/gl/wgl.h"

#include <vector>

namespace {

// Rows bottom first, most significant bit leftmost, rows whole bytes.
std::vector<GLubyte> glyph_bits(const glyph_image& glyph)
{
    // Rows are padded to whole bytes, matching the unpack alignment of 1 the caller sets: a
    // 10-pixel-wide glyph takes (10 + 7) / 8 = 2 bytes per row.
    int row_bytes = (glyph.width + 7) / 8;
    std::vector<GLubyte> bits(static_cast<size_t>(row_bytes) * glyph.height, 0);
    for (const glyph_ink_run& run : glyph.runs) {
        if (run.row < 0 || run.row >= glyph.height)
            continue;
        // Glyph rows count from the top and OpenGL's from the bottom: run row 0 of a 12-row glyph
        // lands in buffer row 11.
        GLubyte* row = &bits[static_cast<size_t>(glyph.height - 1 - run.row) * row_bytes];
        // Runs are clipped to [0, width); pixel x sets bit 7 - x % 8 of byte x / 8, so x = 10 sets
        // 0x20 in byte 1.
        for (int x = run.left < 0 ? 0 : run.left; x < run.right && x < glyph.width; ++x)
            row[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
    }
    return bits;
}

// The raster position is the pen on the baseline: the bitmap's bottom-left
// corner lies left of it and below the baseline by the ink below it.
void compile_glyph(GLuint list, const glyph_image& glyph)
{
    std::vector<GLubyte> bits = glyph_bits(glyph);
    glNewList(list, GL_COMPILE);
    // An empty glyph passes null bits, which draws nothing but still moves the raster position by
    // its advance.
    glBitmap(glyph.width, glyph.height, static_cast<GLfloat>(-glyph.left),
             static_cast<GLfloat>(glyph.height - glyph.top), static_cast<GLfloat>(glyph.advance), 0.0f,
             bits.empty() ? nullptr : bits.data());
    glEndList();
}

}  // namespace

BOOL wglUseFontBitmapsA(HDC handle, DWORD first, DWORD count, DWORD list_base)
{
    device_context* dc = drawing_context(handle);
    const glyph_strike* strike = dc ? context_strike(*dc) : nullptr;
    // Lists compile into the current context, so a missing context fails, as does a context with
    // no font strike.
    if (strike == nullptr || current_gl_context() == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The program's unpack state is saved and set to MSB-first, unswapped, unskipped, byte-aligned
    // rows so glBitmap reads glyph_bits' layout; the pop restores it.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_context* context = current_gl_context();
    // Records the highest list name for a reused context's reset: base 1000 and count 256 give
    // 1255.
    if (count > 0 && list_base + count - 1 > context->highest_list)
        context->highest_list = list_base + count - 1;
    static const glyph_image no_glyph;
    for (DWORD i = 0; i < count; ++i) {
        DWORD character = first + i;
        // Characters above 255 compile an empty glyph_image, so every list name in the range is
        // still defined.
        compile_glyph(list_base + i,
                      character < 256 ? strike->glyph(static_cast<unsigned char>(character)) : no_glyph);
    }
    glPopClientAttrib();
    return TRUE;
}
