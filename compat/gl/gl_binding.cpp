// Binds a current context to one colour buffer of its drawable and keeps pixels consistent as it
// moves. Single-buffered contexts point OSMesa straight at the front memory or the drawable's back
// array and reload it only when the per-size resident record names other pixels; double-buffered
// contexts bind OSMesa to a one-pixel dummy and draw into a framebuffer with front and back
// textures. attach_gl_buffer picks the path, settle_gl_buffer copies a window front out or
// finishes drawing, and switch_gl_buffer settles before attaching. back_holder and back_version
// track which context has a window's newest back; read_held_back_pixels copies it into memory.
#define GL_GLEXT_PROTOTYPES 1
#include "compat/gl/gl_binding.h"

#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_upload.h"

#include <GL/glext.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// What window contexts bind OSMesa's own buffer to. They never draw on it
// (their framebuffer object is bound), so OSMesa never writes it.
uint32_t unused_window_pixel[1];

// Finds the record for a size, adding one with no drawable and buffer none on first sight, so a
// new size always counts as stale.
gl_context::resident_pixels& resident_entry(gl_context& context, int width, int height)
{
    for (auto& entry : context.resident)
        if (entry.width == width && entry.height == height)
            return entry;
    context.resident.push_back({width, height, 0, gl_buffer::none});
    return context.resident.back();
}

// The back comes from the drawable's own array as bottom-up rows, the front from the drawable.
pixel_surface buffer_pixels(gl_drawable& drawable, gl_buffer buffer)
{
    if (buffer == gl_buffer::back)
        return bottom_up_gl_pixels(drawable.back.data(), drawable.back_width, drawable.back_height);
    return drawable.front_pixels();
}

// OSMesa takes the first row in memory and the distance between rows.
bool bind_osmesa(gl_context& context, const pixel_surface& pixels)
{
    // With a negative stride, row height - 1 sits first in memory and OSMESA_Y_UP makes row 0 the
    // bottom; a stride of -640 gives a row length of 640.
    bool bottom_up = pixels.stride < 0;
    int row_pixels = bottom_up ? -pixels.stride : pixels.stride;
    uint32_t* first = bottom_up ? pixels.row(pixels.height - 1) : pixels.pixels;
    if (!OSMesaMakeCurrent(context.mesa, first, GL_UNSIGNED_BYTE, pixels.width, pixels.height))
        return false;
    OSMesaPixelStore(OSMESA_ROW_LENGTH, row_pixels);
    OSMesaPixelStore(OSMESA_Y_UP, bottom_up ? 1 : 0);
    return true;
}

// Double-buffered contexts draw into gl_targets; the others draw straight into memory.
bool uses_targets(const gl_context& context)
{
    return context.double_buffered;
}

bool bind_window_context(gl_context& context)
{
    return OSMesaMakeCurrent(context.mesa, unused_window_pixel, GL_UNSIGNED_BYTE, 1, 1);
}

void attach_colour(gl_targets& targets, GLuint texture)
{
    // Skips reattaching the texture already on the framebuffer; fit_gl_targets zeroes attached to
    // force it.
    if (targets.attached == texture)
        return;
    attach_gl_colour_texture(texture);
    targets.attached = texture;
}

GLint integer_state(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Colour buffers in the window surface's own byte order (blue first): a
// swap then reads them out with a plain copy. A texture, as a renderbuffer
// asked for RGBA8 stores red first. The program's binding and unpack
// buffer stay as they were.
void size_colour_texture(GLuint texture, int width, int height)
{
    // Both bindings are read first and put back after; a bound unpack buffer would make the null
    // data pointer an offset into it, so it is unbound while storage is allocated.
    const GLint bound = integer_state(GL_TEXTURE_BINDING_2D);
    const GLint unpack = integer_state(GL_PIXEL_UNPACK_BUFFER_BINDING);
    if (unpack != 0)
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (unpack != 0)
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(unpack));
}

// The back pixels of another drawable that only this context holds go to
// that drawable's memory before the renderbuffer takes new ones.
void give_back_other_pixels(gl_context& context, const gl_drawable& drawable)
{
    gl_targets& targets = context.targets;
    gl_drawable* other = targets.back_drawable;
    // Only when the texture holds another drawable's back and that drawable still exists; a dead
    // one's pointer is not touched.
    if (other != nullptr && targets.back_of != drawable.id && gl_drawable_alive(targets.back_of))
        read_held_back_pixels(context, *other);
}

bool attach_window_buffer(gl_context& context, gl_drawable& drawable, gl_buffer buffer, const pixel_surface& front)
{
    // Another context's newer back pixels come through memory.
    if (buffer == gl_buffer::back && drawable.back_holder != nullptr && drawable.back_holder != &context)
        save_back_pixels(drawable);
    // OSMesa must be current before any OpenGL call below.
    if (!bind_window_context(context))
        return false;
    gl_targets& targets = context.targets;
    give_back_other_pixels(context, drawable);
    // A new size loses the textures' contents; fit_gl_targets then clears front_of and back_of, so
    // the checks below reload.
    if (!fit_gl_targets(targets, front.width, front.height))
        return false;
    context.attached = buffer;
    // Keeps the record of which drawable this context drew on, and at which size, current.
    auto& entry = resident_entry(context, front.width, front.height);
    entry.drawable_id = drawable.id;
    entry.buffer = buffer;

    if (buffer == gl_buffer::front) {
        // The front texture gets storage lazily, once per size.
        if (!targets.front_sized) {
            size_colour_texture(targets.front, targets.width, targets.height);
            targets.front_sized = true;
        }
        attach_colour(targets, targets.front);
        // Reload when the texture holds another drawable's front or something besides OpenGL drew
        // on this one; take_front_changed is called even when already stale so its flag is
        // cleared.
        bool stale = targets.front_of != drawable.id;
        if (drawable.take_front_changed())
            stale = true;
        if (stale) {
            upload_gl_pixels(front);
            gl_swap_counters().pixels_read_from_window += static_cast<long long>(front.width) * front.height;
        }
        targets.front_of = drawable.id;
        return true;
    }
    attach_colour(targets, targets.back);
    // The back is current when it belongs to this drawable and either this context still holds it,
    // or nobody does and the drawable's memory is still at the version this texture holds: texture
    // at 3 and drawable at 3 means no upload.
    bool current = targets.back_of == drawable.id &&
                   (drawable.back_holder == &context ||
                    (drawable.back_holder == nullptr && targets.back_version == drawable.back_version));
    // A back never drawn (back_valid false) is not uploaded.
    if (!current && drawable.back_valid)
        upload_gl_pixels(buffer_pixels(drawable, gl_buffer::back));
    // Whatever is drawn from here on is newer than the drawable's memory.
    if (drawable.back_holder != &context) {
        drawable.back_holder = &context;
        // Taking over at version 4 makes both 5; if another context later takes over, the drawable
        // moves to 6 and this texture, still at 5, reloads next time.
        targets.back_version = ++drawable.back_version;
    }
    targets.back_of = drawable.id;
    targets.back_drawable = &drawable;
    drawable.back_valid = true;
    return true;
}

}  // namespace

bool fit_gl_targets(gl_targets& targets, int width, int height)
{
    // A framebuffer name of 0 means nothing is made yet; all objects are generated together once.
    if (targets.framebuffer == 0) {
        glGenFramebuffers(1, &targets.framebuffer);
        GLuint colours[2];
        glGenTextures(2, colours);
        targets.front = colours[0];
        targets.back = colours[1];
        glGenRenderbuffers(1, &targets.depth_stencil);
    }
    // Bound on every call, so callers can rely on it even when the size is unchanged.
    glBindFramebuffer(GL_FRAMEBUFFER, targets.framebuffer);
    if (targets.width == width && targets.height == height)
        return true;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Too large fails before anything is reallocated, leaving the old storage and tracking fields
    // as they were.
    if (width > largest || height > largest)
        return false;
    // The front is sized when first drawn on: most windows never are.
    size_colour_texture(targets.back, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, targets.depth_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targets.depth_stencil);
    // Zeroing attached forces attach_colour to put the back on again.
    targets.attached = 0;
    attach_colour(targets, targets.back);
    targets.width = width;
    targets.height = height;
    // Fresh storage holds no one's pixels: the front needs storage, and both owner ids and
    // back_drawable are cleared, so the next attach uploads.
    targets.front_sized = false;
    targets.front_of = 0;
    targets.back_of = 0;
    targets.back_drawable = nullptr;
    return true;
}

void attach_gl_colour_texture(GLuint texture)
{
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

gl_buffer named_gl_buffer(const gl_context& context, GLenum mode)
{
    switch (mode) {
    case GL_NONE: return gl_buffer::none;
    case GL_BACK:
    case GL_BACK_LEFT:
    case GL_BACK_RIGHT:
        // A single-buffered format has only the front, as there.
        return context.double_buffered ? gl_buffer::back : gl_buffer::front;
    // Every other mode, GL_FRONT_AND_BACK and aux buffers included, means the front.
    default: return gl_buffer::front;
    }
}

bool attach_gl_buffer(gl_context& context, gl_buffer buffer)
{
    gl_drawable& drawable = *context.drawable;
    // With no buffer asked, keep the attached one; otherwise the back for a double-buffered
    // drawable, else the front.
    if (buffer == gl_buffer::none)
        buffer = context.attached != gl_buffer::none ? context.attached
                 : drawable.double_buffered          ? gl_buffer::back
                                                     : gl_buffer::front;
    if (buffer == gl_buffer::back && !drawable.double_buffered)
        buffer = gl_buffer::front;
    pixel_surface front = drawable.front_pixels();
    // A drawable with no pixels or an empty size cannot be bound.
    if (front.pixels == nullptr || front.width <= 0 || front.height <= 0)
        return false;
    // The back array is made the front's size before either path reads it.
    if (drawable.double_buffered)
        drawable.fit_back_to_front(front.width, front.height);
    if (uses_targets(context))
        return attach_window_buffer(context, drawable, buffer, front);

    pixel_surface pixels = buffer == gl_buffer::back ? buffer_pixels(drawable, buffer) : front;
    if (!bind_osmesa(context, pixels))
        return false;
    context.attached = buffer;

    auto& entry = resident_entry(context, pixels.width, pixels.height);
    // Stale when the colour buffer at this size last held another drawable or the other buffer, so
    // a context moving between two same-sized bitmaps reloads on each move.
    bool stale = entry.drawable_id != drawable.id || entry.buffer != buffer;
    if (buffer == gl_buffer::front && drawable.take_front_changed())
        stale = true;
    // A stale front is always loaded; a stale back only once drawn on.
    if (stale && (buffer == gl_buffer::front || drawable.back_valid)) {
        upload_gl_pixels(pixels);
        if (buffer == gl_buffer::front)
            gl_swap_counters().pixels_read_from_window += static_cast<long long>(pixels.width) * pixels.height;
    }
    entry.drawable_id = drawable.id;
    entry.buffer = buffer;
    return true;
}

void settle_gl_buffer(gl_context& context)
{
    // Nothing is attached, or no drawable: nothing to settle.
    if (context.attached == gl_buffer::none || context.drawable == nullptr)
        return;
    gl_drawable& drawable = *context.drawable;
    if (uses_targets(context)) {
        if (context.attached == gl_buffer::back)
            return;  // stays in the renderbuffer
        pixel_surface front = drawable.front_pixels();
        // Copies the overlap: an 800x600 front with 1024x768 targets reads 800x600 starting at y =
        // 768 - 600 = 168, the texture's top rows.
        int width = std::min(front.width, context.targets.width);
        int height = std::min(front.height, context.targets.height);
        if (front.pixels == nullptr || width <= 0 || height <= 0)
            return;
        read_gl_pixels_into(0, context.targets.height - height, width, height, front, 0, 0);
        drawable.front_presented(0, 0, width, height);
        return;
    }
    // glFinish completes OSMesa's writes to the bound memory before it is reported as written.
    glFinish();
    if (context.attached == gl_buffer::back) {
        // back_valid lets later attaches load these pixels.
        drawable.back_valid = true;
    } else {
        pixel_surface front = drawable.front_pixels();
        drawable.front_presented(0, 0, front.width, front.height);
    }
}

void switch_gl_buffer(gl_context& context, gl_buffer buffer)
{
    // A single-buffered context has no back; asking for it means the front, as in named_gl_buffer.
    if (buffer == gl_buffer::back && !context.double_buffered)
        buffer = gl_buffer::front;
    // Repeating the attached buffer, or naming none, does nothing.
    if (buffer == gl_buffer::none || buffer == context.attached)
        return;
    // Settling first puts the current buffer's pixels into memory before OSMesa moves.
    settle_gl_buffer(context);
    attach_gl_buffer(context, buffer);
}

void forget_resident_pixels(gl_context& context, const gl_drawable& drawable, gl_buffer buffer)
{
    // The next attach of that buffer then uploads; each entry keeps its size and drawable id.
    if (buffer == gl_buffer::front && context.targets.front_of == drawable.id)
        context.targets.front_of = 0;
    for (auto& entry : context.resident)
        if (entry.drawable_id == drawable.id && entry.buffer == buffer)
            entry.buffer = gl_buffer::none;
}

void rebind_gl_context(gl_context& context)
{
    // Window contexts only rebind the dummy pixel; the framebuffer binding is part of the OpenGL
    // context's own state.
    if (uses_targets(context)) {
        bind_window_context(context);
        return;
    }
    if (context.drawable == nullptr || context.attached == gl_buffer::none)
        return;
    bind_osmesa(context, buffer_pixels(*context.drawable, context.attached));
}

void read_held_back_pixels(gl_context& holder, gl_drawable& drawable)
{
    gl_targets& targets = holder.targets;
    // Copies only while this context holds the drawable's back in its texture at the drawable's
    // size; otherwise the hold alone is given up.
    if (drawable.back_holder == &holder && targets.back_of == drawable.id &&
        drawable.back_width == targets.width && drawable.back_height == targets.height) {
        // The attached texture is put back afterwards, so a front attachment in use stays.
        GLuint attached = targets.attached;
        attach_colour(targets, targets.back);
        read_gl_pixels_into(0, 0, targets.width, targets.height,
                            bottom_up_gl_pixels(drawable.back.data(), drawable.back_width, drawable.back_height), 0, 0);
        attach_colour(targets, attached);
    }
    // The drawable's memory is now the newest copy, held by no context.
    if (drawable.back_holder == &holder)
        drawable.back_holder = nullptr;
}
