#include "compat/gl/gl_drawable.h"

#include "compat/gl/gl_context.h"

#include <atomic>

namespace {
std::atomic<uint64_t> next_drawable_id{1};
}

gl_drawable::gl_drawable(bool double_buffered)
    : id(next_drawable_id.fetch_add(1)), double_buffered(double_buffered)
{}

gl_drawable::~gl_drawable()
{
    forget_gl_drawable(this, false);
}

void gl_drawable::fit_back_to_front(int width, int height)
{
    if (width == back_width && height == back_height)
        return;
    back.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    back_width = width;
    back_height = height;
    back_valid = false;
}
