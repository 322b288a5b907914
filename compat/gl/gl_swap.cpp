// Copies a drawable's back buffer onto its front at swap time, either from the memory copy in
// `back` or, when the current context holds newer pixels in its renderbuffer, by reading them
// back. The swap areas are the hints the program added since its last swap. The whole back is
// copied when there are no hints or when a context left the back unswapped. clip_gl_swap_area
// turns a bottom-left OpenGL rectangle into top-down rows clipped to both buffers, and both copy
// paths use it. A counter records swaps and pixels read back.
#define GL_GLEXT_PROTOTYPES 1
#include "compat/gl/gl_swap.h"

#include "compat/gl/gl_binding.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_drawable.h"
#include "compat/gl/gl_upload.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstring>

gl_rect clip_gl_swap_area(int width, int height, const pixel_surface& front, const gl_rect& area)
{
    // Rows of the back counted from the top, clipped to both buffers.
    int left = std::max(area.x, 0);
    // For example, with a 100×80 back and area x 10, y 5, 20×30, the result is left 10, right 30,
    // top 80−35=45 and bottom 75 (given a front at least 30 wide and 75 high), giving {10, 45, 20,
    // 30}.
    int right = std::min({area.x + area.width, width, front.width});
    int top = std::max(height - (area.y + area.height), 0);
    int bottom = std::min({height - area.y, height, front.height});
    // An empty area, or one clipped away entirely, yields an all-zero rectangle, which callers
    // treat as nothing copied.
    if (left >= right || top >= bottom || area.width <= 0 || area.height <= 0)
        return {};
    return {left, top, right - left, bottom - top};
}

gl_rect copy_gl_back_to_front(const uint32_t* back, int width, int height, const pixel_surface& front,
                              const gl_rect& area)
{
    gl_rect part = clip_gl_swap_area(width, height, front, area);
    size_t bytes = static_cast<size_t>(part.width) * sizeof(uint32_t);
    for (int row = part.y; row < part.y + part.height; ++row) {
        // The back is stored bottom row first, so top-down row r is back row height−1−r.
        const uint32_t* source = back + static_cast<ptrdiff_t>(height - 1 - row) * width + part.x;
        uint32_t* target = front.row(row) + part.x;
        std::memcpy(target, source, bytes);
    }
    return part;
}

gl_rect read_gl_back_to_front(gl_context& context, const pixel_surface& front, const gl_rect& area)
{
    gl_targets& targets = context.targets;
    gl_rect part = clip_gl_swap_area(targets.width, targets.height, front, area);
    if (part.width <= 0)
        return part;
    GLuint attached = targets.attached;
    // The back texture is attached only for the read, and the previous attachment is restored
    // afterwards.
    if (attached != targets.back)
        attach_gl_colour_texture(targets.back);
    // Converts the top-down rows back to OpenGL's bottom-up y for the read.
    read_gl_pixels_into(part.x, targets.height - (part.y + part.height), part.width, part.height, front, part.x,
                        part.y);
    if (attached != targets.back)
        attach_gl_colour_texture(attached);
    return part;
}

bool swap_gl_buffers(gl_drawable& drawable)
{
    // A single-buffered drawable has nothing to swap, so the call succeeds.
    if (!drawable.double_buffered)
        return true;
    gl_context* context = current_gl_context();
    bool drawing_here = context != nullptr && context->drawable == &drawable;
    std::vector<gl_rect> areas;
    if (drawing_here) {
        settle_gl_buffer(*context);
        // The hints are taken, leaving the context's list empty for the next frame.
        areas.swap(context->swap_hints);
        context->swapped = true;
    }
    // Hints can miss pixels drawn by a context that left without swapping, so the whole back is
    // copied instead.
    if (drawable.back_unswapped)
        areas.clear();
    drawable.back_unswapped = false;
    if (drawable.back.empty())
        return true;  // nothing drawn yet
    pixel_surface front = drawable.front_pixels();
    if (front.pixels == nullptr)
        return false;
    if (areas.empty())
        areas.push_back({0, 0, drawable.back_width, drawable.back_height});
    // A window context reads only the areas out of its renderbuffer, where
    // the newest back pixels are; others copy from memory.
    bool from_renderbuffer = drawing_here && context->targets.framebuffer != 0 &&
                             context->targets.back_of == drawable.id && drawable.back_holder == context;
    if (!from_renderbuffer)
        save_back_pixels(drawable);
    gl_swap_counts& counts = gl_swap_counters();
    ++counts.swaps;
    for (const gl_rect& area : areas) {
        gl_rect copied = from_renderbuffer ? read_gl_back_to_front(*context, front, area)
                                           : copy_gl_back_to_front(drawable.back.data(), drawable.back_width,
                                                                   drawable.back_height, front, area);
        if (copied.width > 0) {
            if (from_renderbuffer)
                counts.pixels_read_back += static_cast<long long>(copied.width) * copied.height;
            drawable.front_presented(copied.x, copied.y, copied.width, copied.height);
        }
    }
    // A context drawing on the front must take what the swap put there.
    if (drawing_here && context->attached == gl_buffer::front) {
        forget_resident_pixels(*context, drawable, gl_buffer::front);
        attach_gl_buffer(*context, gl_buffer::front);
    }
    return true;
}

gl_swap_counts& gl_swap_counters()
{
    static gl_swap_counts counts;
    return counts;
}

void add_gl_swap_hint(int x, int y, int width, int height)
{
    gl_context* context = current_gl_context();
    // Hints are recorded only for a current context and a non-empty area; they are consumed by
    // that context's next swap.
    if (context != nullptr && width > 0 && height > 0)
        context->swap_hints.push_back({x, y, width, height});
}
