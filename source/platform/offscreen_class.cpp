/*
 * Implements the image type over ktoffscreen_class: construction, block reads of pixels, and the
 * depth and real-colour buffers a render keeps beside its pixels. Both buffers are row-major with
 * stride buffer_width and are indexed by image coordinates minus the origin. Each access is
 * bounded by buffer_width x buffer_height and by the block's length from block_size. write_samples
 * and read_samples move ray_sample values through the pixels and both buffers together. begin_gl
 * takes the global OpenGL lock and parks it in a thread-local list that end_gl pops, so the two
 * calls must pair on one thread.
 */
#include "platform/offscreen_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "compat/gl/buffer_gl_drawable.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"
#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "foundation/lock_guard.h"
#include "foundation/opengl_lock.h"
#include "foundation/ray_sample.h"

namespace {

// Held from begin_gl to end_gl on the thread that drew.
thread_local std::vector<std::unique_ptr<lock_guard>> opengl_holds;

// Mode 0 and any negative mode pass through unchanged; any positive mode throws 414.
int32_t checked_mode(int32_t mode)
{
    if (mode > 0)
        throw zolve_error(414, "source/offscreen", __LINE__);
    return mode;
}

}  // namespace

// Only the width is tested: 4001 passes and returns mode 0, while 4002 throws 943.
int32_t check_image_size(const point& size)
{
    if (size.x >= 4002)
        throw zolve_error(943, "source/offscreen", __LINE__, 0, "Image is too large.");
    return 0;
}

// The comma operator runs checked_mode before the base is built, so a positive mode throws before
// the base constructor runs; only w reaches the base. The buffer size starts as the image size.
offscreen_class::offscreen_class(int32_t w, int32_t h, int32_t depth, const palette_entry* palette, int32_t mode)
    : ktoffscreen_class((checked_mode(mode), w), h, depth, palette), buffer_width(width), buffer_height(height)
{}

// buffer_width and buffer_height keep their default of 0, so buffers allocated later hold no
// values.
offscreen_class::offscreen_class(unbuffered, const ktoffscreen_class& source) : ktoffscreen_class(source) {}

offscreen_class::offscreen_class(unbuffered, const void* packed_dib, size_t size, const void* bits,
                                 size_t bits_size)
    : ktoffscreen_class(packed_dib, size, bits, bits_size)
{}

offscreen_class::~offscreen_class()
{
    // The drawable is released before the context it was made current with is deleted.
    if (gl_context_) {
        gl_drawable_.reset();
        delete_gl_context(gl_context_);
    }
    block_free(depth_buffer);
    block_free(color_buffer);
}

offscreen_class* offscreen_class::copy_construct(const ktoffscreen_class& source)
{
    // The origin is set explicitly after construction.
    auto* copy = new offscreen_class(unbuffered{}, source);
    copy->origin_x = source.origin_x;
    copy->origin_y = source.origin_y;
    return copy;
}

offscreen_class* offscreen_class::construct_from_dib(const void* packed_dib, size_t size, const void* bits,
                                                     size_t bits_size)
{
    return new offscreen_class(unbuffered{}, packed_dib, size, bits, bits_size);
}

void offscreen_class::read_pixels(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t field) const
{
    if (w <= 0 || h <= 0)
        return;
    // Zeroing first leaves 0 in every pixel that read_block does not write. The 64-bit product
    // keeps w x h from overflowing int.
    std::fill(out, out + static_cast<int64_t>(w) * h, 0u);
    read_block(x, y, w, h, out, field);
}

void offscreen_class::read_row(int32_t y, void* buffer) const
{
    // The byte count rounds up: a width of 3 at 4 bits per pixel gives (12 + 7) / 8 = 2 bytes.
    std::memcpy(buffer, row_address(y), static_cast<size_t>((static_cast<int64_t>(width) * bits_per_pixel() + 7) / 8));
}

void offscreen_class::write_row(int32_t y, const void* buffer)
{
    std::memcpy(row_address(y), buffer, static_cast<size_t>((static_cast<int64_t>(width) * bits_per_pixel() + 7) / 8));
}

void offscreen_class::block_rows(int32_t y, int32_t field, int32_t& first, int32_t& step) const
{
    // Field 0 walks every row from field_row's row; fields 1 and 2 step over every other row.
    first = field_row(y, field);
    step = field == 0 ? 1 : 2;
}

void offscreen_class::write_samples(int32_t x, int32_t y, int32_t w, int32_t h, const ray_sample& sample,
                                    int32_t field)
{
    // The sample is converted once, with channels passed to make_pixel as blue, green, red, alpha,
    // the order read_samples unpacks.
    const uint32_t pixel = make_pixel(color_channel_byte(sample.blue), color_channel_byte(sample.green),
                                      color_channel_byte(sample.red), color_channel_byte(sample.alpha));
    fill_block(x, y, w, h, pixel, field);
    // Without either buffer, only the pixels change.
    if (!depth_buffer && !color_buffer)
        return;
    // The pixels that took the colour: the block cut to the image.
    const int32_t left = std::max(x - origin_x, 0);
    // The cut is computed in 64 bits so x + w cannot overflow. With origin_x 0, x -2, w 5 and
    // width 10, left is 0 and right is 3, so columns 0 to 2 are written.
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t(x) - origin_x + w, width));
    int32_t row, step;
    block_rows(y - origin_y, field, row, step);
    // These are the lengths of the blocks as allocated; any index at or past them is skipped
    // below.
    const uint32_t depths = block_size(depth_buffer) / sizeof(float);
    const uint32_t colours = block_size(color_buffer) / sizeof(rgb);
    // The loop stops at the image height. A row outside the buffer height is skipped but still
    // counts toward h.
    for (int32_t i = 0; i < h && row < height; ++i, row += step) {
        if (row < 0 || row >= buffer_height)
            continue;
        for (int32_t col = left; col < right && col < buffer_width; ++col) {
            const int64_t index = static_cast<int64_t>(row) * buffer_width + col;
            if (index < depths)
                static_cast<float*>(depth_buffer)[index] = sample.depth;
            if (index < colours)
                static_cast<rgb*>(color_buffer)[index] = rgb(sample.real_red, sample.real_green, sample.real_blue);
        }
    }
}

void offscreen_class::read_samples(int32_t x, int32_t y, int32_t w, int32_t h, ray_sample* out,
                                   int32_t field) const
{
    if (w <= 0 || h <= 0)
        return;
    // The size_t product keeps a large block from overflowing int.
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // A ray-tracing tile's 9 x 9 samples are read on the stack: the workers
    // read them under the image lock, where an allocation would keep the
    // others waiting.
    constexpr size_t on_stack = 128;
    uint32_t pixel_room[on_stack];
    float depth_room[on_stack];
    rgb colour_room[on_stack];
    std::vector<uint32_t> more_pixels;
    std::vector<float> more_depths;
    std::vector<rgb> more_colours;
    uint32_t* pixels = pixel_room;
    float* depths = depth_room;
    rgb* colours = colour_room;
    // Blocks of more than 128 values use the vectors. A depth or colour vector stays empty when
    // its buffer is absent, because it is never read then.
    if (n > on_stack) {
        more_pixels.resize(n);
        pixels = more_pixels.data();
        more_depths.resize(depth_buffer ? n : 0);
        depths = more_depths.data();
        more_colours.resize(color_buffer ? n : 0);
        colours = more_colours.data();
    }
    read_pixels(x, y, w, h, pixels, field);
    if (depth_buffer)
        read_depths(x, y, w, h, depths, field);
    if (color_buffer)
        read_real_colors(x, y, w, h, colours, field);
    for (size_t i = 0; i < n; ++i) {
        ray_sample& s = out[i];
        const uint32_t p = pixels[i];
        // Each byte is scaled by 1/255: 255 gives 1.0 and 128 gives about 0.502.
        s.blue = float(p & 0xFF) * byte_to_float;
        s.green = float(p >> 8 & 0xFF) * byte_to_float;
        s.red = float(p >> 16 & 0xFF) * byte_to_float;
        s.alpha = float(p >> 24) * byte_to_float;
        // Without a depth buffer the depth reads as 1.0, the same value read_depths leaves outside
        // the buffer.
        s.depth = depth_buffer ? depths[i] : 1.0f;
        if (color_buffer) {
            s.real_red = colours[i].x;
            s.real_green = colours[i].y;
            s.real_blue = colours[i].z;
        } else {
            // Without a colour buffer, the real colour is the byte-rounded pixel colour.
            s.real_red = s.red;
            s.real_green = s.green;
            s.real_blue = s.blue;
        }
    }
}

namespace {

// Copies the values of a buffer (row-major, stride buffer width) over the
// block's rows, leaving the parts outside the buffer as they were.
template <typename value>
void read_buffer_block(const void* buffer, int32_t buffer_width, int32_t buffer_height, int32_t x, int32_t first_row,
                       int32_t step, int32_t w, int32_t h, value* out)
{
    // Reading a buffer that was never allocated throws 414.
    if (!buffer)
        throw zolve_error(414, "source/offscreen", __LINE__);
    // The block's actual length bounds every index, alongside the buffer_width test below.
    const int64_t count = block_size(buffer) / sizeof(value);
    const value* values = static_cast<const value*>(buffer);
    int32_t row = first_row;
    for (int32_t i = 0; i < h && row < buffer_height; ++i, row += step) {
        // Rows above the buffer keep their place in out and leave the caller's defaults there.
        if (row < 0)
            continue;
        for (int32_t col = 0; col < w; ++col) {
            const int64_t bx = int64_t(x) + col;
            const int64_t index = int64_t(row) * buffer_width + bx;
            // Columns left or right of the buffer, or indices past its length, leave the caller's
            // default in out.
            if (bx >= 0 && bx < buffer_width && index < count)
                out[int64_t(i) * w + col] = values[index];
        }
    }
}

}  // namespace

void offscreen_class::read_depths(int32_t x, int32_t y, int32_t w, int32_t h, float* out, int32_t field) const
{
    if (w <= 0 || h <= 0)
        return;
    // Every cell is set to 1.0 first, so cells the buffer does not cover keep that value.
    std::fill(out, out + int64_t(w) * h, 1.0f);
    int32_t row, step;
    block_rows(y - origin_y, field, row, step);
    // The column and the row are shifted into buffer coordinates by the origin.
    read_buffer_block(depth_buffer, buffer_width, buffer_height, x - origin_x, row, step, w, h, out);
}

void offscreen_class::read_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, rgb* out, int32_t field) const
{
    if (w <= 0 || h <= 0)
        return;
    std::fill(out, out + int64_t(w) * h, rgb());
    int32_t row, step;
    block_rows(y - origin_y, field, row, step);
    read_buffer_block(color_buffer, buffer_width, buffer_height, x - origin_x, row, step, w, h, out);
}

void offscreen_class::write_depths(int32_t x, int32_t y, int32_t w, int32_t h, const float* values)
{
    // depth_at throws 414 for a position outside the buffer size, so such a block stops at that
    // cell after writing the cells before it.
    write_buffer_block(x, y, w, h, values, [this](int32_t px, int32_t py) { return depth_at(px, py); });
}

void offscreen_class::write_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, const rgb* values)
{
    write_buffer_block(x, y, w, h, values, [this](int32_t px, int32_t py) { return real_color_at(px, py); });
}

template <typename value, typename address>
void offscreen_class::write_buffer_block(int32_t x, int32_t y, int32_t w, int32_t h, const value* values,
                                         address at)
{
    // Cut at every edge of the image: a block starting left of or above it
    // writes only what lies inside.
    const int64_t first_col = std::max<int64_t>(0, int64_t(origin_x) - x);
    // first_col and first_row skip the part of the block left of or above the image.
    const int64_t first_row = std::max<int64_t>(0, int64_t(origin_y) - y);
    // With origin_x 0, x -3, w 8 and width 4, first_col is 3 and cut_w is 7, so block columns 3 to
    // 6 land on image x 0 to 3.
    const int64_t cut_w = std::min<int64_t>(w, int64_t(width) + origin_x - x);
    const int64_t cut_h = std::min<int64_t>(h, int64_t(height) + origin_y - y);
    // values is indexed with stride w, the uncut block width, so the cut does not change the
    // source layout.
    for (int64_t row = first_row; row < cut_h; ++row)
        for (int64_t col = first_col; col < cut_w; ++col)
            *at(int32_t(x + col), int32_t(y + row)) = values[row * w + col];
}

namespace {

// A new buffer of n values, each `fill`, in place of the old one.
template <typename value> void renew_buffer(sized_block& buffer, size_t n, const value& fill)
{
    // The old buffer is freed and the pointer cleared before allocating, so a failed allocation
    // (415) leaves the image with no buffer.
    block_free(buffer);
    buffer = nullptr;
    buffer = block_alloc(n * sizeof(value));
    if (!buffer)
        throw zolve_error(415, "source/offscreen", __LINE__);
    std::fill_n(static_cast<value*>(buffer), n, fill);
}

}  // namespace

void offscreen_class::allocate_depth_buffer()
{
    // Each value starts as NaN, which marks "no depth" for every pixel.
    renew_buffer(depth_buffer, static_cast<size_t>(buffer_width) * static_cast<size_t>(buffer_height),
                 std::numeric_limits<float>::quiet_NaN());
}

void offscreen_class::allocate_color_buffer()
{
    renew_buffer(color_buffer, static_cast<size_t>(buffer_width) * static_cast<size_t>(buffer_height), rgb());
}

template <typename value> value* offscreen_class::buffer_value_at(sized_block buffer, int32_t x, int32_t y) const
{
    // Image coordinates become buffer coordinates, then are checked against both the buffer size
    // and the block's length.
    x -= origin_x;
    y -= origin_y;
    const int64_t index = int64_t(y) * buffer_width + x;
    if (x < 0 || y < 0 || x >= buffer_width || y >= buffer_height ||
        index >= int64_t(block_size(buffer) / sizeof(value)))
        throw zolve_error(414, "source/offscreen", __LINE__);
    return static_cast<value*>(buffer) + index;
}

float* offscreen_class::depth_at(int32_t x, int32_t y) const
{
    return buffer_value_at<float>(depth_buffer, x, y);
}

rgb* offscreen_class::real_color_at(int32_t x, int32_t y) const
{
    return buffer_value_at<rgb>(color_buffer, x, y);
}

offscreen_class* offscreen_class::copy_resized(const point& new_size, bool copy_depths, bool copy_real_colors) const
{
    // A buffer is copied only when it is both asked for and present.
    const bool depths = copy_depths && depth_buffer;
    const bool colours = copy_real_colors && color_buffer;
    // Rows of the new buffers come from rows of these: a larger size would
    // read past them.
    if ((depths || colours) && (new_size.x > buffer_width || new_size.y > buffer_height))
        throw zolve_error(414, "source/offscreen", __LINE__);
    // The main constructor sets the new image's buffer size to new_size, so its buffers are
    // allocated at that size.
    auto* image = new offscreen_class(new_size.x, new_size.y, bits_per_pixel());
    // If fill_resized throws (415 from an allocation, for example), the new image is deleted
    // before the rethrow.
    try {
        fill_resized(*image, depths, colours);
    } catch (...) {
        delete image;
        throw;
    }
    return image;
}

void offscreen_class::fill_resized(offscreen_class& image_ref, bool depths, bool colours) const
{
    offscreen_class* image = &image_ref;
    const point new_size = image->size();
    if (depths) {
        image->allocate_depth_buffer();
        // Row i takes the first new_size.x values of source row i (stride buffer_width in the
        // source, new_size.x in the copy), so the buffers are cropped from the top left, not
        // scaled.
        for (int32_t i = 0; i < new_size.y; ++i)
            std::memcpy(static_cast<float*>(image->depth_buffer) + int64_t(i) * new_size.x,
                        static_cast<const float*>(depth_buffer) + int64_t(i) * buffer_width,
                        static_cast<size_t>(new_size.x) * sizeof(float));
    }
    if (colours) {
        image->allocate_color_buffer();
        for (int32_t i = 0; i < new_size.y; ++i)
            std::memcpy(static_cast<rgb*>(image->color_buffer) + int64_t(i) * new_size.x,
                        static_cast<const rgb*>(color_buffer) + int64_t(i) * buffer_width,
                        static_cast<size_t>(new_size.x) * sizeof(rgb));
    }
    // The pixels are drawn in only after the buffers are filled.
    image->copy_from(*this);
}

void offscreen_class::make_thumbnail()
{
    // The reduction comes from copy_from drawing the whole image into a 74 x 74 image.
    auto* small = new offscreen_class(thumbnail_size, thumbnail_size, 32);
    thumbnail_.assign(small);
    small->copy_from(*this);
}

void offscreen_class::begin_gl()
{
    // The lock is taken first and stored per thread, so end_gl on this thread releases it.
    opengl_holds.push_back(std::make_unique<lock_guard>(&opengl_lock, "offscreen_class", __LINE__));
    try {
        // Only 32-bit images that have pixel memory can be drawn by OpenGL.
        if (bits_per_pixel() != 32 || !has_pixel_memory())
            throw zolve_error(414, "source/offscreen", __LINE__);
        // The context and the drawable are made once and reused by later begin_gl calls until the
        // destructor frees them.
        if (!gl_context_) {
            gl_context_ = create_gl_context(gl_bitmap_pixel_format);
            if (!gl_context_)
                throw zolve_error(414, "source/offscreen", __LINE__);
        }
        if (!gl_drawable_) {
            pixel_surface pixels;
            pixels.width = width;
            pixels.height = height;
            // The negative stride steps rows backwards in memory from the row at origin_y.
            pixels.stride = -(row_bytes() / 4);
            pixels.pixels = reinterpret_cast<uint32_t*>(row_address(origin_y));
            gl_drawable_ = std::make_unique<buffer_gl_drawable>(pixels, false);
            gl_drawable_->pixel_format = gl_bitmap_pixel_format;
        }
        // The pixels may have been written since OpenGL last saw them.
        gl_drawable_->front_changed = true;
        if (!make_gl_context_current(gl_drawable_.get(), gl_context_))
            throw zolve_error(414, "source/offscreen", __LINE__);
    } catch (...) {
        // Kept, the lock would stop every later OpenGL use.
        opengl_holds.pop_back();
        throw;
    }
}

void offscreen_class::end_gl()
{
    // glFinish waits until the drawing has reached the pixels before the context is released.
    glFlush();
    glFinish();
    make_gl_context_current(nullptr, nullptr);
    // When the list is empty, as after an unpaired end_gl, nothing is popped.
    if (!opengl_holds.empty())
        opengl_holds.pop_back();
}
