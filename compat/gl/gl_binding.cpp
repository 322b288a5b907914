#include "compat/gl/gl_binding.h"

#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_upload.h"

#include <GL/osmesa.h>

#include <cstddef>

namespace {

gl_context::resident_pixels& resident_entry(gl_context& context, int width, int height)
{
    for (auto& entry : context.resident)
        if (entry.width == width && entry.height == height)
            return entry;
    context.resident.push_back({width, height, 0, gl_buffer::none});
    return context.resident.back();
}

pixel_surface buffer_pixels(gl_drawable& drawable, gl_buffer buffer)
{
    if (buffer == gl_buffer::back)
        return bottom_up_gl_pixels(drawable.back.data(), drawable.back_width, drawable.back_height);
    return drawable.front_pixels();
}

// OSMesa takes the first row in memory and the distance between rows.
bool bind_osmesa(gl_context& context, const pixel_surface& pixels)
{
    bool bottom_up = pixels.stride < 0;
    int row_pixels = bottom_up ? -pixels.stride : pixels.stride;
    uint32_t* first = bottom_up ? pixels.row(pixels.height - 1) : pixels.pixels;
    if (!OSMesaMakeCurrent(context.mesa, first, GL_UNSIGNED_BYTE, pixels.width, pixels.height))
        return false;
    OSMesaPixelStore(OSMESA_ROW_LENGTH, row_pixels);
    OSMesaPixelStore(OSMESA_Y_UP, bottom_up ? 1 : 0);
    return true;
}

}  // namespace

gl_buffer named_gl_buffer(const gl_context& context, GLenum mode)
{
    switch (mode) {
    case GL_NONE: return gl_buffer::none;
    case GL_BACK:
    case GL_BACK_LEFT:
    case GL_BACK_RIGHT:
        // A single-buffered format has only the front, as there.
        return context.double_buffered ? gl_buffer::back : gl_buffer::front;
    default: return gl_buffer::front;
    }
}

bool attach_gl_buffer(gl_context& context, gl_buffer buffer)
{
    gl_drawable& drawable = *context.drawable;
    if (buffer == gl_buffer::none)
        buffer = context.attached != gl_buffer::none ? context.attached
                 : drawable.double_buffered          ? gl_buffer::back
                                                     : gl_buffer::front;
    if (buffer == gl_buffer::back && !drawable.double_buffered)
        buffer = gl_buffer::front;
    pixel_surface front = drawable.front_pixels();
    if (front.pixels == nullptr || front.width <= 0 || front.height <= 0)
        return false;
    if (drawable.double_buffered)
        drawable.fit_back_to_front(front.width, front.height);
    pixel_surface pixels = buffer == gl_buffer::back ? buffer_pixels(drawable, buffer) : front;
    if (!bind_osmesa(context, pixels))
        return false;
    context.attached = buffer;

    auto& entry = resident_entry(context, pixels.width, pixels.height);
    bool stale = entry.drawable_id != drawable.id || entry.buffer != buffer;
    if (buffer == gl_buffer::front && drawable.take_front_changed())
        stale = true;
    if (stale && (buffer == gl_buffer::front || drawable.back_valid))
        upload_gl_pixels(pixels);
    entry.drawable_id = drawable.id;
    entry.buffer = buffer;
    return true;
}

void settle_gl_buffer(gl_context& context)
{
    if (context.attached == gl_buffer::none || context.drawable == nullptr)
        return;
    glFinish();
    gl_drawable& drawable = *context.drawable;
    if (context.attached == gl_buffer::back) {
        drawable.back_valid = true;
    } else {
        pixel_surface front = drawable.front_pixels();
        drawable.front_presented(0, 0, front.width, front.height);
    }
}

void switch_gl_buffer(gl_context& context, gl_buffer buffer)
{
    if (buffer == gl_buffer::back && !context.double_buffered)
        buffer = gl_buffer::front;
    if (buffer == gl_buffer::none || buffer == context.attached)
        return;
    settle_gl_buffer(context);
    attach_gl_buffer(context, buffer);
}

void forget_resident_pixels(gl_context& context, const gl_drawable& drawable, gl_buffer buffer)
{
    for (auto& entry : context.resident)
        if (entry.drawable_id == drawable.id && entry.buffer == buffer)
            entry.buffer = gl_buffer::none;
}
