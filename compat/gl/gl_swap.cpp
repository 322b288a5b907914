#include "compat/gl/gl_swap.h"

#include "compat/gl/gl_binding.h"
#include "compat/gl/gl_context.h"
#include "compat/gl/gl_drawable.h"

#include <algorithm>
#include <cstring>

gl_rect copy_gl_back_to_front(const uint32_t* back, int width, int height, const pixel_surface& front,
                              const gl_rect& area)
{
    // Rows of the back counted from the top, clipped to both buffers.
    int left = std::max(area.x, 0);
    int right = std::min({area.x + area.width, width, front.width});
    int top = std::max(height - (area.y + area.height), 0);
    int bottom = std::min({height - area.y, height, front.height});
    if (left >= right || top >= bottom || area.width <= 0 || area.height <= 0)
        return {};
    size_t bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (int row = top; row < bottom; ++row) {
        const uint32_t* source = back + static_cast<ptrdiff_t>(height - 1 - row) * width + left;
        uint32_t* target = front.row(row) + left;
        std::memcpy(target, source, bytes);
    }
    return {left, top, right - left, bottom - top};
}

bool swap_gl_buffers(gl_drawable& drawable)
{
    if (!drawable.double_buffered)
        return true;
    gl_context* context = current_gl_context();
    bool drawing_here = context != nullptr && context->drawable == &drawable;
    std::vector<gl_rect> areas;
    if (drawing_here) {
        settle_gl_buffer(*context);
        areas.swap(context->swap_hints);
    }
    if (drawable.back.empty())
        return true;  // nothing drawn yet
    pixel_surface front = drawable.front_pixels();
    if (front.pixels == nullptr)
        return false;
    if (areas.empty())
        areas.push_back({0, 0, drawable.back_width, drawable.back_height});
    for (const gl_rect& area : areas) {
        gl_rect copied = copy_gl_back_to_front(drawable.back.data(), drawable.back_width,
                                               drawable.back_height, front, area);
        if (copied.width > 0)
            drawable.front_presented(copied.x, copied.y, copied.width, copied.height);
    }
    // A context drawing on the front must take what the swap put there.
    if (drawing_here && context->attached == gl_buffer::front) {
        forget_resident_pixels(*context, drawable, gl_buffer::front);
        attach_gl_buffer(*context, gl_buffer::front);
    }
    return true;
}

void add_gl_swap_hint(int x, int y, int width, int height)
{
    gl_context* context = current_gl_context();
    if (context != nullptr && width > 0 && height > 0)
        context->swap_hints.push_back({x, y, width, height});
}
