#pragma once
// The one image type: what the renderer draws into, pictures of surfaces and
// backgrounds, images read from files. Over its pixel store it carries the
// optional depth and real-colour buffers of a rendered image (one value per
// pixel, top row first, sized by the buffer size), a 74 x 74 thumbnail, the
// movie it shows and an OpenGL context. Images are shared by reference,
// never copied implicitly.

#include <cstdint>
#include <memory>

#include "foundation/point.h"
#include "foundation/rectangle.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/sized_block.h"
#include "platform/ktoffscreen_class.h"
#include "platform/movie_source.h"
#include "platform/offscreen_pixels.h"

class file_reference_class;
class stream_class;
class smudge_function_class;
struct gl_context;
class buffer_gl_drawable;
struct ray_sample;

class offscreen_class : public ktoffscreen_class {
public:
    static constexpr int32_t thumbnail_size = 74;

    // A new image, black; mode 0 is the only mode (anything above is 414).
    // The buffer size is the image size.
    explicit offscreen_class(int32_t width = 0, int32_t height = 0, int32_t bits_per_pixel = 32,
                             const palette_entry* palette = nullptr, int32_t mode = 0);
    ~offscreen_class() override;

    // Same size, depth, colour table, origin and pixels; buffer size 0 x 0.
    static offscreen_class* copy_construct(const ktoffscreen_class& source);
    // A packed DIB of `size` bytes (header, colour table, pixels behind it or
    // apart in `bits_size` bytes).
    static offscreen_class* construct_from_dib(const void* packed_dib, size_t size, const void* bits = nullptr,
                                               size_t bits_size = 0);
    // A BMP file from the stream's position (defined with the image files).
    static offscreen_class* construct_from_stream(stream_class& stream);

    rectangle bounds() const { return rectangle_from_size(width, height).moved(origin()); }
    point origin() const { return {origin_x, origin_y}; }
    void set_origin(const point& p)
    {
        origin_x = p.x;
        origin_y = p.y;
    }
    bool has_movie_source() const { return quicktime_source || avi_source; }

    // Single pixels (outside: ignored by writers, zero for readers).
    void blend_pixel(int32_t x, int32_t y, uint32_t pixel) { blend_pixel_under(x, y, pixel); }
    rgb get_color(int32_t x, int32_t y) const { return get_pixel_colour(x, y); }
    void set_color(int32_t x, int32_t y, const rgb& color) { set_pixel_colour(x, y, color); }
    // The sum is clamped and alpha becomes 255.
    void add_color(int32_t x, int32_t y, const rgb& color) { set_color(x, y, get_color(x, y) + color); }
    uint8_t* byte_address(int32_t x, int32_t y) const { return index_address(x, y); }

    // Blocks: (x, y) the top-left pixel; rows by field (0 all, 1 even, 2 odd).
    void fill_block(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t pixel, int32_t field)
    {
        fill_rows(x, y, w, h, pixel, field);
    }
    void put_pixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels)
    {
        write_block(x, y, w, h, pixels);
    }
    // Pixels outside the image read as 0.
    void read_pixels(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* out, int32_t field) const;
    // The bytes of image row y (width x bytes a pixel).
    void read_row(int32_t y, void* buffer) const;
    void write_row(int32_t y, const void* buffer);

    // The sample's colour converted once into every pixel of the block; its
    // depth and real colour into the buffers there are, over the block cut to
    // the image.
    void write_samples(int32_t x, int32_t y, int32_t w, int32_t h, const ray_sample& sample, int32_t field);
    void read_samples(int32_t x, int32_t y, int32_t w, int32_t h, ray_sample* out, int32_t field) const;
    // 1.0 (black for colours) where the block leaves the buffer; 414 without one.
    void read_depths(int32_t x, int32_t y, int32_t w, int32_t h, float* out, int32_t field) const;
    void read_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, rgb* out, int32_t field) const;
    // Top row first, no field; the block is cut at every edge of the image.
    void write_depths(int32_t x, int32_t y, int32_t w, int32_t h, const float* values);
    void write_real_colors(int32_t x, int32_t y, int32_t w, int32_t h, const rgb* values);

    // Depth and real-colour buffers for buffer width x buffer height pixels.
    void allocate_depth_buffer();  // every value the quiet NaN ("no depth")
    void allocate_color_buffer();  // black
    bool has_depth_buffer() const { return depth_buffer != nullptr; }
    bool has_color_buffer() const { return color_buffer != nullptr; }
    // 414 outside the buffer size or beyond the buffer's length.
    float* depth_at(int32_t x, int32_t y) const;
    rgb* real_color_at(int32_t x, int32_t y) const;
    float get_depth(int32_t x, int32_t y) const { return *depth_at(x, y); }
    void set_depth(int32_t x, int32_t y, float depth) { *depth_at(x, y) = depth; }
    rgb get_real_color(int32_t x, int32_t y) const { return *real_color_at(x, y); }
    void set_real_color(int32_t x, int32_t y, const rgb& color) { *real_color_at(x, y) = color; }

    // Copies and pictures.
    void copy_rect_from(const ktoffscreen_class& source, const rectangle& from, const rectangle& to)
    {
        blit_from(source, from, to);
    }
    void copy_from(const ktoffscreen_class& source) { draw_from(source); }
    // A new image of the size (this depth), the buffers copied when asked
    // (the size must not pass the buffer size then), the pixels stretched in.
    offscreen_class* copy_resized(const point& size, bool copy_depths, bool copy_real_colors) const;
    // Replaces the thumbnail by a 74 x 74, 32-bit reduction of the whole image.
    void make_thumbnail();
    offscreen_class* thumbnail() const { return thumbnail_.get(); }

    // OpenGL draws on the 32-bit pixels between these two, under the global
    // OpenGL lock (held on return from begin_gl); a context that cannot be
    // made current is 414, the lock left first.
    void begin_gl();
    void end_gl();

    // A movie-backed image takes its pixels from a frame of the movie.
    bool is_movie() const { return movie != nullptr; }
    void load_movie_frame(int32_t frame) { movie->load_frame(*this, frame); }
    void browse_for_movie() { movie->browse(); }
    std::unique_ptr<movie_source> movie;

    // Fills the ellipse of centre (cx, cy) and radii (rx, ry) with the
    // function, added to the pixels or put behind them (composite), once a
    // pixel or supersampled (defined with the image files).
    void smudge(float cx, float cy, float rx, float ry, smudge_function_class& function, bool supersample,
                bool composite);

    // Whether the renderer has filled the image.
    void mark_filled(bool filled = true) { filled_ = filled; }
    bool is_filled() const { return filled_; }

    std::unique_ptr<file_reference_class> quicktime_source;
    std::unique_ptr<file_reference_class> avi_source;
    int32_t buffer_width = 0;
    int32_t buffer_height = 0;
    sized_block depth_buffer = nullptr;  // float per pixel
    sized_block color_buffer = nullptr;  // rgb per pixel
    int32_t scale = 16;                  // sixteenths: 16 is one screen pixel per image pixel

private:
    // The images made from other sources have buffer size 0 x 0.
    struct unbuffered {};
    offscreen_class(unbuffered, const ktoffscreen_class& source);
    offscreen_class(unbuffered, const void* packed_dib, size_t size, const void* bits, size_t bits_size);

    void fill_resized(offscreen_class& image, bool copy_depths, bool copy_real_colors) const;
    // The value of pixel (x, y) in a buffer; 414 outside the buffer size or its length.
    template <typename value> value* buffer_value_at(sized_block buffer, int32_t x, int32_t y) const;
    // A block of values, top row first, cut at the image's right and bottom edges.
    template <typename value, typename address>
    void write_buffer_block(int32_t x, int32_t y, int32_t w, int32_t h, const value* values, address at);
    // The first image row and the row step of a block in a field.
    void block_rows(int32_t y, int32_t field, int32_t& first, int32_t& step) const;

    shared_pointer_template<offscreen_class> thumbnail_;
    gl_context* gl_context_ = nullptr;
    std::unique_ptr<buffer_gl_drawable> gl_drawable_;
    bool filled_ = false;
};

// The mode for a new image of this size: 0 while the width is below 4002,
// else 943 "Image is too large.".
int32_t check_image_size(const point& size);
