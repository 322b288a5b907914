// The buffer-naming calls of compat/gl/gl.h: the program's draw and read
// buffers are kept here, OSMesa's own always name its single buffer.
#include "compat/gl/gl.h"

#undef glDrawBuffer
#undef glReadBuffer
#undef glReadPixels
#undef glCopyPixels
#undef glFlush
#undef glFinish
#undef glPushAttrib
#undef glPopAttrib
#undef glPushClientAttrib
#undef glPopClientAttrib
#undef glGetIntegerv
#undef glNewList
#undef glBindTexture

#include "compat/gl/gl_binding.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_upload.h"

#include <vector>

namespace {

// Returns the current context only when it has a drawable; otherwise the routed calls pass
// straight to OpenGL.
gl_context* drawing_context()
{
    gl_context* context = current_gl_context();
    return context != nullptr && context->drawable != nullptr ? context : nullptr;
}

// These are the modes whose buffer this code picks; GL_NONE and any other value are not among
// them.
bool names_colour_buffer(GLenum mode)
{
    switch (mode) {
    case GL_FRONT:
    case GL_BACK:
    case GL_LEFT:
    case GL_FRONT_LEFT:
    case GL_BACK_LEFT:
    case GL_FRONT_AND_BACK: return true;
    default: return false;
    }
}

GLint attrib_depth(GLenum name = GL_ATTRIB_STACK_DEPTH)
{
    GLint depth = 0;
    glGetIntegerv(name, &depth);
    return depth;
}

// Attaches whichever buffer the program's draw buffer names, so that drawing lands in the buffer
// it chose.
void follow_draw_buffer(gl_context& context)
{
    switch_gl_buffer(context, named_gl_buffer(context, context.draw_buffer));
}

}  // namespace

void APIENTRY routed_glDrawBuffer(GLenum mode)
{
    gl_context* context = drawing_context();
    // Without a drawing context, or for a mode naming no colour buffer, OpenGL gets the mode
    // unchanged.
    if (context == nullptr || (mode != GL_NONE && !names_colour_buffer(mode))) {
        glDrawBuffer(mode);
        return;
    }
    // OSMesa is given the name of its single buffer, while the program's mode is recorded and
    // decides which buffer is attached.
    glDrawBuffer(mode == GL_NONE ? GL_NONE : gl_colour_buffer_name());
    context->draw_buffer = mode;
    follow_draw_buffer(*context);
}

void APIENTRY routed_glReadBuffer(GLenum mode)
{
    gl_context* context = drawing_context();
    // GL_FRONT_AND_BACK also goes to OpenGL unchanged, so OpenGL judges it.
    if (context == nullptr || !names_colour_buffer(mode) || mode == GL_FRONT_AND_BACK) {
        glReadBuffer(mode);
        return;
    }
    glReadBuffer(gl_colour_buffer_name());
    // The mode is only recorded here; the buffer switch happens when pixels are read.
    context->read_buffer = mode;
}

void APIENTRY routed_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                                  GLvoid* pixels)
{
    gl_context* context = drawing_context();
    gl_buffer source = context ? named_gl_buffer(*context, context->read_buffer) : gl_buffer::none;
    // When the read buffer is already attached, no switch is needed.
    if (context == nullptr || source == context->attached) {
        glReadPixels(x, y, width, height, format, type, pixels);
        return;
    }
    // Switches to the source, reads, then returns to the draw buffer's attachment, so that later
    // drawing is unaffected.
    switch_gl_buffer(*context, source);
    glReadPixels(x, y, width, height, format, type, pixels);
    follow_draw_buffer(*context);
}

void APIENTRY routed_glCopyPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum type)
{
    gl_context* context = drawing_context();
    gl_buffer source = context ? named_gl_buffer(*context, context->read_buffer) : gl_buffer::none;
    // Non-colour copies, copies within the attached buffer and empty areas go to OpenGL unchanged.
    if (context == nullptr || type != GL_COLOR || source == context->attached || width <= 0 || height <= 0) {
        glCopyPixels(x, y, width, height, type);
        return;
    }
    // From one buffer to the other: through memory, as OSMesa holds one.
    std::vector<uint32_t> copied(static_cast<size_t>(width) * static_cast<size_t>(height));
    // For example, with read buffer GL_FRONT and draw buffer GL_BACK, a 64×32 copy attaches the
    // front, reads 2048 pixels into memory, reattaches the back and draws them at the current
    // raster position.
    switch_gl_buffer(*context, source);
    read_gl_pixels_as_stored(x, y, width, height, copied.data());
    follow_draw_buffer(*context);
    draw_gl_pixels_at_raster(width, height, copied.data());
}

void APIENTRY routed_glFlush()
{
    gl_context* context = drawing_context();
    glFlush();
    // settle_gl_buffer runs here only while the front is attached; a back buffer is handled at
    // swap time.
    if (context != nullptr && context->attached == gl_buffer::front)
        settle_gl_buffer(*context);
}

void APIENTRY routed_glFinish()
{
    // Unlike glFlush, this settles whichever buffer is attached.
    gl_context* context = drawing_context();
    if (context != nullptr)
        settle_gl_buffer(*context);
    // A window's back stays in its renderbuffer, but the drawing is done
    // when this returns (once done, it costs nothing again).
    glFinish();
}

void APIENTRY routed_glPushAttrib(GLbitfield mask)
{
    gl_context* context = drawing_context();
    if (context == nullptr) {
        glPushAttrib(mask);
        return;
    }
    // Records the program's draw and read buffers, and for GL_CURRENT_BIT the current colour, so
    // the matching pop can restore them.
    gl_context::saved_buffers saved{mask, context->draw_buffer, context->read_buffer, {}};
    if (mask & GL_CURRENT_BIT)
        glGetFloatv(GL_CURRENT_COLOR, saved.colour);
    GLint before = attrib_depth();
    glPushAttrib(mask);
    // A record is kept only if the push really deepened the stack, so a push that overflowed
    // leaves the two stacks in step.
    if (attrib_depth() > before)
        context->attrib_stack.push_back(saved);
}

void APIENTRY routed_glPopAttrib()
{
    gl_context* context = drawing_context();
    if (context == nullptr) {
        glPopAttrib();
        return;
    }
    // The bottom entry is the context's own starting state.
    GLint before = attrib_depth();
    // At depth 1 only the baseline is left, so the pop is ignored to keep the program from
    // removing it.
    if (before <= 1)
        return;
    glPopAttrib();
    // There is nothing to restore when the pop did not shrink the stack or no record was kept.
    if (attrib_depth() >= before || context->attrib_stack.empty())
        return;
    gl_context::saved_buffers saved = context->attrib_stack.back();
    context->attrib_stack.pop_back();
    // A second pop in a row can leave the colour of the first (Mesa 22).
    if (saved.mask & GL_CURRENT_BIT)
        glColor4fv(saved.colour);
    // The read buffer belongs to pixel-mode state and the draw buffer to colour-buffer state, so
    // each returns only with its bit.
    if (saved.mask & GL_PIXEL_MODE_BIT)
        context->read_buffer = saved.read_buffer;
    if (saved.mask & GL_COLOR_BUFFER_BIT) {
        context->draw_buffer = saved.draw_buffer;
        follow_draw_buffer(*context);
    }
}

void APIENTRY routed_glPushClientAttrib(GLbitfield mask)
{
    glPushClientAttrib(mask);
}

void APIENTRY routed_glPopClientAttrib()
{
    // Applies the same guard to the client stack's baseline entry.
    if (drawing_context() != nullptr && attrib_depth(GL_CLIENT_ATTRIB_STACK_DEPTH) <= 1)
        return;
    glPopClientAttrib();
}

void APIENTRY routed_glGetIntegerv(GLenum name, GLint* values)
{
    // OpenGL answers first. For buffer names and double buffering, the program's view then
    // replaces OSMesa's, and the stack depths hide the reserved entries.
    glGetIntegerv(name, values);
    gl_context* context = current_gl_context();
    if (context == nullptr)
        return;
    switch (name) {
    case GL_DRAW_BUFFER: values[0] = static_cast<GLint>(context->draw_buffer); break;
    case GL_READ_BUFFER: values[0] = static_cast<GLint>(context->read_buffer); break;
    case GL_DOUBLEBUFFER: values[0] = context->double_buffered ? 1 : 0; break;
    // One entry of each stack holds the starting state; one more is left
    // for loading pixels.
    case GL_ATTRIB_STACK_DEPTH:
    case GL_CLIENT_ATTRIB_STACK_DEPTH: values[0] -= 1; break;
    case GL_MAX_ATTRIB_STACK_DEPTH:
    // For example, if OpenGL reports a maximum of 16, the program sees 14.
    case GL_MAX_CLIENT_ATTRIB_STACK_DEPTH: values[0] -= 2; break;
    default: break;
    }
}

void APIENTRY routed_glNewList(GLuint list, GLenum mode)
{
    glNewList(list, mode);
    gl_context* context = current_gl_context();
    // Tracks the highest list name used, so that reset_gl_state can delete lists 1 through it.
    if (context != nullptr && list > context->highest_list)
        context->highest_list = list;
}

void APIENTRY routed_glBindTexture(GLenum target, GLuint texture)
{
    glBindTexture(target, texture);
    gl_context* context = current_gl_context();
    // Tracks the highest texture name bound, so that reset_gl_state can delete names 1 through it,
    // keeping the window's targets.
    if (context != nullptr && texture > context->highest_texture)
        context->highest_texture = texture;
}
